/*
 * Turns one progress value into the shader vectors of a sweep that moves down the model.
 * CalculateParams measures height as a fraction, 0 at the model's bottom and 1 at its top, and
 * places the fade bands relative to the sweep's position. Both ApplyParams paths recompute this on
 * each call, then send the fade to model materials or the sweep to effect materials. Setters only
 * store values, so they show at the next ApplyParams.
 */
#include "render/actor/character/char_verticle_fade_ctrl.h"

#include "app/support/d.h"

namespace velk {
namespace {

constexpr float MIN_RANGE = 0.0001f;

}  // namespace

void CharVerticleFadeCtrl::VerticleFadeData::CalculateParams(bool& needBlend, Vector4& fadeParams,
                                                             Vector4& billboardMulAdd, Vector4& basePos) const {
    needBlend = process > 0;
    // Everything is cleared before the early return, so at process 0 the fade and billboard
    // vectors are zero. The base position is filled in before that return and is valid even then;
    // its w of 1 or 0 tells whether it is used.
    fadeParams = billboardMulAdd = basePos = {};
    if (useAbsoluteBasePosition)
        basePos = {modelBasePos, 1};
    // The furthest any band extends above the sweep, as a fraction of the height; 0.1 with the
    // default values. Ending the sweep this far below the bottom lets even the lowest point pass
    // through every band.
    const float reach = std::max(
        {modelAlphaDistance, effectAlphaStart + effectAlphaDistance, effectDisolveStart + effectDisolveDistance});
    if (!needBlend)
        return;

    float bx = 0, by = 0, bz = 0, bw = 0;
    // Maps modelOffset to 0 and modelOffset + modelSize to 1 on each axis. The base position is
    // left out here, since it goes to the effect material as its own vector.
    CalculateStartRangeToMulAdd(modelOffset.x, modelSize.x, bx, bz, MIN_RANGE);
    CalculateStartRangeToMulAdd(modelOffset.y, modelSize.y, by, bw, MIN_RANGE);
    // The sweep runs from 1 at process 0 down to -reach at process 1.
    const float sweep = 1 - process * (reach + 1);
    // Subtracting the sweep makes y yield the height above it. With the defaults and process 0.5
    // the sweep is 0.45, and the vector is (0.5, 0.5, 0.5, 0.05).
    billboardMulAdd = {bx, by, bz, bw - sweep};

    float alphaMul = 0, alphaAdd = 0, fadeMul = 0, fadeAdd = 0;
    // Lines up the model's band with the top of the effect's alpha band, but never starts it below
    // the sweep. The defaults give 0 + 0.1 - 0.02 = 0.08.
    const float alphaStart = std::max(0.0f, effectAlphaStart + effectAlphaDistance - modelAlphaDistance);
    // The negative range makes alpha fall with height: from 1 at 0.06 above the sweep to 0 at
    // 0.08, with mul -50 and add 4.
    CalculateStartRangeToMulAdd(alphaStart, -modelAlphaDistance, alphaMul, alphaAdd, MIN_RANGE);
    // The model's fade takes the base height into its start: offset -1, size 2 and an absolute
    // base y of 3 map heights 2..4 to 0..1.
    CalculateStartRangeToMulAdd(modelOffset.y + basePos.y * basePos.w, modelSize.y, fadeMul, fadeAdd, MIN_RANGE);
    // Folds the height mapping, the sweep and the alpha ramp into one multiply-add on the height.
    // With the defaults at process 0.5 it is -25 * y + 1.5, which reaches 0 at y = 0.06.
    fadeParams = {fadeMul * alphaMul, alphaAdd + alphaMul * (fadeAdd - sweep), basePos.w, 0};
}

void CharVerticleFadeCtrl::GetModelData(Vector2& modelSize, Vector2& modelOffset, float& modelAlphaDistance,
                                        Vector3& modelBasePos, bool& useAbsoluteBasePosition) const {
    modelSize = m_VerticleFadeData.modelSize;
    modelOffset = m_VerticleFadeData.modelOffset;
    modelAlphaDistance = m_VerticleFadeData.modelAlphaDistance;
    modelBasePos = m_VerticleFadeData.modelBasePos;
    useAbsoluteBasePosition = m_VerticleFadeData.useAbsoluteBasePosition;
}

void CharVerticleFadeCtrl::SetModelData(Vector2 modelSize, Vector2 modelOffset, float modelAlphaDistance,
                                        Vector3 modelBasePos, bool useAbsoluteBasePosition) {
    m_VerticleFadeData.modelSize = modelSize;
    m_VerticleFadeData.modelOffset = modelOffset;
    m_VerticleFadeData.modelAlphaDistance = modelAlphaDistance;
    m_VerticleFadeData.modelBasePos = modelBasePos;
    m_VerticleFadeData.useAbsoluteBasePosition = useAbsoluteBasePosition;
}

void CharVerticleFadeCtrl::GetEffectData(float& effectAlphaStart, float& effectAlphaDistance, float& effectDisolveStart,
                                         float& effectDisolveDistance) const {
    effectAlphaStart = m_VerticleFadeData.effectAlphaStart;
    effectAlphaDistance = m_VerticleFadeData.effectAlphaDistance;
    effectDisolveStart = m_VerticleFadeData.effectDisolveStart;
    effectDisolveDistance = m_VerticleFadeData.effectDisolveDistance;
}

void CharVerticleFadeCtrl::SetEffectData(float effectAlphaStart, float effectAlphaDistance, float effectDisolveStart,
                                         float effectDisolveDistance) {
    m_VerticleFadeData.effectAlphaStart = effectAlphaStart;
    m_VerticleFadeData.effectAlphaDistance = effectAlphaDistance;
    m_VerticleFadeData.effectDisolveStart = effectDisolveStart;
    m_VerticleFadeData.effectDisolveDistance = effectDisolveDistance;
}

void CharVerticleFadeCtrl::ApplyParams(const Ref<Material>& material, bool isModelMaterial) const {
    if (material)
        ApplyParams(*material, isModelMaterial);
}

void CharVerticleFadeCtrl::ApplyParams(Material& material, bool isModelMaterial) const {
    bool needBlend = false;
    Vector4 fadeParams, billboardMulAdd, basePos;
    m_VerticleFadeData.CalculateParams(needBlend, fadeParams, billboardMulAdd, basePos);
    if (!isModelMaterial) {
        material.SetVector(PropID_VerticleUVParam, billboardMulAdd);
        material.SetVector(PropID_VerticleUVBasePos, basePos);
    } else if (IsParticleMaterial(material)) {
        Color color = material.GetColor(PropID_BaseColor);
        // Particles fade as a whole and are gone by halfway: process 0.25 gives alpha 0.5, and 0.5
        // gives 0. The alpha is replaced, not multiplied, so repeated calls don't add up.
        color.a = Math::Clamp01(1 - 2 * m_VerticleFadeData.process);
        material.SetColor(PropID_BaseColor, color);
    } else {
        // Process 0 switches the keyword off again, so one more call is needed after resetting the
        // process.
        SwitchKeyword(material, KeyWord_VerticleFade, needBlend);
        material.SetVector(PropID_ModelVerticleFadeParams, fadeParams);
    }
}

void CharVerticleFadeCtrl::ApplyParams(PropertyBlock& block, bool isModelMaterial) const {
    bool needBlend = false;
    Vector4 fadeParams, billboardMulAdd, basePos;
    m_VerticleFadeData.CalculateParams(needBlend, fadeParams, billboardMulAdd, basePos);
    if (isModelMaterial) {
        D::error("A property block can't switch the vertical fade on: set it on the model's materials.");
        block.SetVector(PropID_ModelVerticleFadeParams, fadeParams);
    } else {
        block.SetVector(PropID_VerticleUVParam, billboardMulAdd);
        block.SetVector(PropID_VerticleUVBasePos, basePos);
    }
}

}  // namespace velk
