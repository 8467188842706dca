/*
 * Keeps the settings of a dissolve and turns them into the multiply-add factors of two noise
 * ramps. Each setter works the factors out again, and the apply methods just write the stored
 * result. A particle material takes a shortcut that fades its alpha; other materials get the
 * keyword and the full set of properties.
 */
#include "render/actor/character/char_dissolve_ctrl.h"

namespace velk {

void CharDissolveCtrl::ResetData() {
    m_DissolveData = DissolveData();
    m_MulAdd = CalculateDissolveMulAdd();
}

// The process is stored as given and clamped only inside the calculation, so `GetProcess` can
// return a value outside 0..1.
void CharDissolveCtrl::SetProcess(float process) {
    m_DissolveData.process = process;
    m_MulAdd = CalculateDissolveMulAdd();
}

void CharDissolveCtrl::GetData(float& process, Ref<Texture>& tex, Color& colorBase, Color& colorEmission,
                               Vector2& posUvTilling, float& fadeRange, float& burnOffset, float& burnRange) const {
    const DissolveData& data = m_DissolveData;
    process = data.process;
    tex = data.tex;
    colorBase = data.colorBase;
    colorEmission = data.colorEmission;
    posUvTilling = data.posUvTilling;
    fadeRange = data.fadeRange;
    burnOffset = data.burnOffset;
    burnRange = data.burnRange;
}

void CharDissolveCtrl::SetData(Ref<Texture> tex, float process, Color colorBase, Color colorEmission,
                               Vector2 posUvTilling, float fadeRange, float burnOffset, float burnRange) {
    m_DissolveData = {process,      std::move(tex), colorBase,  colorEmission,
                      posUvTilling, fadeRange,      burnOffset, burnRange};
    m_MulAdd = CalculateDissolveMulAdd();
}

// With the default ranges, reach is max(0.03, 0.03 + 0.1) = 0.13. At process 0.5 the front is
// 0.565, so the fade ramp starts at noise 0.435 and the burn ramp at 0.565. At process 1 the fade
// ramp starts at 1, the top of a 0..1 noise, which leaves nothing visible.
Vector4 CharDissolveCtrl::CalculateDissolveMulAdd() const {
    const float fade = m_DissolveData.SafeFadeRange();
    const float burn = m_DissolveData.SafeBurnRange();
    const float reach = std::max(fade, burn + m_DissolveData.SafeBurnOffset());
    // The front moves from 0 to reach + 1 as the process goes from 0 to 1.
    const float front = (reach + 1) * Math::Clamp01(m_DissolveData.process);
    Vector4 result;
    CalculateStartRangeToMulAdd(front - reach, fade, result.x, result.z, 0.0001f);
    // The negative range makes this ramp fall as the noise rises, down to zero at the front.
    CalculateStartRangeToMulAdd(front, -burn, result.y, result.w, 0.0001f);
    return result;
}

void CharDissolveCtrl::ApplyParams(PropertyBlock& block) const {
    // A white texture is written when there is none, so one set in the block earlier does not
    // stay.
    if (m_DissolveData.tex)
        block.SetTexture(PropID_DissolveTex, m_DissolveData.tex);
    else
        block.SetTexture(PropID_DissolveTex, Texture2D::White());
    block.SetVector(PropID_DissolveTilling, {m_DissolveData.posUvTilling.x, m_DissolveData.posUvTilling.y, 0, 0});
    block.SetVector(PropID_DissolveParams, m_MulAdd);
    block.SetColor(PropID_DissolveBaseColor, m_DissolveData.colorBase);
    block.SetColor(PropID_DissolveEmissionColor, m_DissolveData.colorEmission);
}

void CharDissolveCtrl::ApplyParams(const Ref<Material>& material) const {
    if (material)
        ApplyParams(*material);
}

void CharDissolveCtrl::ApplyParams(Material& material) const {
    if (IsParticleMaterial(material)) {
        Color color = material.GetColor(PropID_BaseColor);
        // Alpha is 1 at process 0, 0.5 at 0.25 and 0 from 0.5 on; the alpha the material had is
        // overwritten.
        color.a = Math::Clamp01(1 - 2 * m_DissolveData.process);
        material.SetColor(PropID_BaseColor, color);
        return;
    }
    SwitchKeyword(material, KeyWork_DISSOLVE_CHAR, !m_DissolveData.IsCompletelyVisible());
    // The cast picks the property block overload; without it this method would call itself without
    // end.
    ApplyParams(static_cast<PropertyBlock&>(material));
}

}  // namespace velk
