/*
 * Shows a clone of an effect material over the whole body and moves a vertical fade between 0 and
 * 1. SetParams hands the clone to the controller and sets the fixed fade values; updates advance
 * the progress and write it to the clone, and to the actor's own materials too when the vertical
 * fade is on. Release puts the progress back to 0 before it removes and destroys the clone.
 */
#include "render/actor/render_effects/materials_blend_effect.h"

#include "render/actor/render_effects/render_effect_controller.h"
#include "runtime/scene/time.h"

namespace velk::ZoEngine {
namespace {

constexpr int WHOLE_BODY = static_cast<int>(EAvatarType::NONE);
constexpr float SHORTEST = 0.02f;

}  // namespace

MaterialsBlendEffect::MaterialsBlendEffect(const Ref<RenderEffectController>& controller)
    : RenderBaseEffect(ERenderEffect::MaterialsBlendEffect), m_Controller(controller) {}

void MaterialsBlendEffect::StartDistanceToMulAdd(float start, float distance, float& mul, float& add) {
    const float moved = distance > 0 ? distance + 0.001f : distance - 0.001f;
    mul = 1 / moved;
    add = -mul * start;
}

void MaterialsBlendEffect::SetParams(Action<> finished, const MaterialSet* materials, std::span<const Value> data) {
    // An absolute base needs its position.
    const bool absolute = data.size() > 5 && data[5].As<bool>();
    if (!materials || materials->empty() || data.size() < 5 || !m_Controller || (absolute && data.size() < 7)) {
        Reject(finished);
        // A rejected start also takes down the blend that this object was showing.
        return Release();
    }
    RenderBaseEffect::SetParams(finished, materials, {});
    const float duration = data[0].As<float>();
    m_EffectMaterial = data[1].As<Ref<Material>>();
    const float size = data[2].As<float>();
    const float offset = data[3].As<float>();
    m_IsVerticleFade = data[4].As<bool>();
    m_UseAbsoluteBasePosition = absolute;
    m_BasePosition = absolute ? Vector4(data[6].As<Vector3>(), 1) : Vector4();

    // Keeps the sign, which sets the direction, but holds the length to at least 0.02: 0 becomes
    // 0.02 and -0.01 becomes -0.02, so the division below has no zero divisor.
    const float span = duration < 0 ? std::min(-SHORTEST, duration) : std::max(SHORTEST, duration);
    m_ModelSize = {size, size};
    m_ModelOffset = {offset, offset};
    m_ModelAlphaDistance = SHORTEST;
    m_EffectMaterialClone = {};
    charVerticleFadeCtrl.SetModelData(m_ModelSize, m_ModelOffset, m_ModelAlphaDistance, m_BasePosition.Xyz(),
                                      m_UseAbsoluteBasePosition);
    if (m_EffectMaterial) {
        // Progress is written to a clone, so the material passed in keeps its own values.
        m_EffectMaterialClone = m_EffectMaterial->Clone();
        m_MtrListBuffer.assign({m_EffectMaterialClone});
        m_Controller->AddSpecialMaterials(m_MtrListBuffer, WHOLE_BODY, false, false);
        // The buffer serves this one call; clearing it drops its reference to the clone.
        m_MtrListBuffer.clear();
    }
    PrepareMaterialParamsConst();

    m_TimeToPercent = 1 / span;
    // A duration of -2 gives -0.5 a second and starts from 1.
    m_Percent = m_TimeToPercent > 0 ? 0 : 1;
    UpdateMaterialParams(m_Percent, m_IsVerticleFade);
}

void MaterialsBlendEffect::PrepareMaterialParamsConst() {
    float alphaStart = 0, alphaDistance = SHORTEST, dissolveStart = 0, dissolveDistance = SHORTEST;
    if (m_EffectMaterial) {
        alphaStart = m_EffectMaterial->GetFloat(CharVerticleFadeCtrl::PropID_VerticleAlphaStart);
        alphaDistance =
            std::max(SHORTEST, m_EffectMaterial->GetFloat(CharVerticleFadeCtrl::PropID_VerticleAlphaDistance));
        dissolveStart = m_EffectMaterial->GetFloat(CharVerticleFadeCtrl::PropID_VerticleDisolveStart);
        dissolveDistance =
            std::max(SHORTEST, m_EffectMaterial->GetFloat(CharVerticleFadeCtrl::PropID_VerticleDisolveDistance));
    }
    // Makes the model's narrow fade end where the effect material's alpha range ends: start 0.5
    // and distance 0.3 give 0.78, and 0.02 more reaches 0.8.
    charVerticleFadeCtrl.SetEffectData(std::max(0.0f, alphaStart + alphaDistance - SHORTEST), m_ModelAlphaDistance,
                                       dissolveStart, dissolveDistance);
}

void MaterialsBlendEffect::UpdateMaterialParams(float percent, bool verticleFade) {
    if (m_CurMaterialsHashSet.empty())
        return;
    charVerticleFadeCtrl.SetProcess(percent);
    if (verticleFade)
        ForEachMaterial([&](Material& material) { charVerticleFadeCtrl.ApplyParams(material, true); });
    charVerticleFadeCtrl.ApplyParams(m_EffectMaterialClone, false);
}

void MaterialsBlendEffect::UpdateEffect() {
    if (!m_EnableEffect)
        return;
    m_Percent = Math::Clamp01(m_Percent + ::velk::Time::DeltaTime() * m_TimeToPercent);
    const bool forwardDone = m_Percent >= 1 && m_TimeToPercent >= 0;
    const bool backDone = m_Percent <= 0 && m_TimeToPercent <= 0;
    if (forwardDone || backDone) {
        CallFinished();
        // A forward run stays enabled at 1 and keeps writing until Release; a reverse run stops
        // after the write below.
        if (backDone)
            m_EnableEffect = false;
    }
    UpdateMaterialParams(m_Percent, m_IsVerticleFade);
}

void MaterialsBlendEffect::Release() {
    m_EnableEffect = false;
    CallFinished();
    m_Percent = 0;
    // Has to come while the clone still exists, since it is written too. The controller then lets
    // go of the clone before it is destroyed, so no renderer is left showing a destroyed material.
    UpdateMaterialParams(0, m_IsVerticleFade);
    if (m_Controller)
        m_Controller->RemoveSpecialMaterials(WHOLE_BODY, false);
    m_EffectMaterial = {};
    DestroyNow(std::exchange(m_EffectMaterialClone, {}));
}

}  // namespace velk::ZoEngine
