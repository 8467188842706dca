/*
 * Moves a dissolve progress between 0 and 1 at a signed rate and shows it on the materials through
 * the dissolve controller. The controller just holds values until UpdateMaterialParams applies
 * them, so a start, a step and a reset each have to be followed by that call.
 */
#include "render/actor/render_effects/dissolve_effect.h"

#include "runtime/scene/time.h"

namespace velk::ZoEngine {

void DissolveEffect::SetParams(Action<> finished, const MaterialSet* materials, std::span<const Value> data) {
    if (data.size() != 7)
        return Reject(finished);
    RenderBaseEffect::SetParams(finished, materials, {});
    const float duration = data[4].As<float>();
    const auto noise = data[0].As<Ref<Texture>>();
    if (!(duration > 0) || !noise)
        return Reject(finished);

    const float tiling = data[1].As<Vector4>().x;
    // A duration of 2 gives 0.5 a second starting from 0, or -0.5 starting from 1 in reverse, so
    // half a second into a reverse run the progress is 0.75.
    m_TimeToPercent = (data[5].As<bool>() ? -1 : 1) / duration;
    m_Percent = m_TimeToPercent > 0 ? 0 : 1;
    m_KeepStatus = data[6].As<bool>();
    m_DissolveCtrl.SetData(noise, m_Percent, data[3].As<Color>(), data[2].As<Color>(), {0.25f * tiling, tiling}, 0.03f,
                           0.1f, 0.03f);
    UpdateMaterialParams();
}

void DissolveEffect::UpdateEffect() {
    if (!m_EnableEffect)
        return;
    m_Percent = Math::Clamp01(m_Percent + ::velk::Time::DeltaTime() * m_TimeToPercent);
    m_DissolveCtrl.SetProcess(m_Percent);
    UpdateMaterialParams();
    // The sign picks the end that counts; without it a reverse run would finish while still at 1.
    if ((m_TimeToPercent >= 0 && m_Percent >= 1) || (m_TimeToPercent <= 0 && m_Percent <= 0))
        DissolveFinished();
}

void DissolveEffect::Release() {
    ResetDissolveEffect();
    RenderBaseEffect::Release();
}

void DissolveEffect::UpdateMaterialParams() {
    ForEachMaterial([&](Material& material) { m_DissolveCtrl.ApplyParams(material); });
}

void DissolveEffect::DissolveFinished() {
    CallFinished();
    // When the status is kept, the effect stays enabled and goes on writing the end state until
    // Release.
    if (!m_KeepStatus)
        ResetDissolveEffect();
}

void DissolveEffect::ResetDissolveEffect() {
    m_EnableEffect = false;
    m_TimeToPercent = 0;
    m_Percent = 0;
    m_DissolveCtrl.ResetData();
    UpdateMaterialParams();
}

}  // namespace velk::ZoEngine
