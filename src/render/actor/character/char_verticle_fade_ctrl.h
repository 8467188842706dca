/*
 * Keeps the settings of a vertical sweep and derives the shader values from them whenever they are
 * applied. Model data sets the span that is swept, effect data sets the bands above the sweep
 * line, and the process moves that line. Nothing derived is stored, so setters may be called in
 * any order before ApplyParams.
 */
#pragma once

#include "render/actor/character/char_material_util.h"

namespace velk {

/// A sweep along the model's height that fades the model out while an effect material takes over.
class CharVerticleFadeCtrl : public CharMaterialUtil {
public:
    struct VerticleFadeData {
        // 0 is off, and 1 puts the sweep past the model's bottom. It is stored without clamping,
        // so callers keep it within 0..1.
        float process = 0;
        Vector2 modelSize{2, 2};
        // The lower corner of the swept area; with modelSize it spans -1..1 on both axes by
        // default.
        Vector2 modelOffset{-1, -1};
        // Height of the model's fade band as a fraction of modelSize.y, not a length: 0.02 of a
        // height of 2 covers 0.04 units.
        float modelAlphaDistance = 0.02f;
        // Takes part only when useAbsoluteBasePosition is set; otherwise a zero vector is sent in
        // its place.
        Vector3 modelBasePos;
        bool useAbsoluteBasePosition = false;
        // This and the three values below are also fractions of the model's height, counted
        // upwards from the sweep line. Larger ones lengthen the sweep's path, so the line moves
        // faster for the same change of process.
        float effectAlphaStart = 0;
        float effectAlphaDistance = 0.1f;
        // In CalculateParams the dissolve pair affects only how far the sweep has to travel.
        float effectDisolveStart = 0;
        float effectDisolveDistance = 0.1f;

        bool NeedBlend() const { return process > 0; }
        void CalculateParams(bool& needBlend, Vector4& fadeParams, Vector4& billboardMulAdd, Vector4& basePos) const;
    };

    static constexpr std::string_view KeyWord_VerticleFade = "_VERTICLE_FADE_ON";
    static inline const PropertyId PropID_ModelVerticleFadeParams = "_VerticleFadeParams",
                                   PropID_VerticleUVSizeOffset = "_VertUVSO",
                                   PropID_VerticleUVParam = "_VerticleUVParam",
                                   PropID_VerticleUVBasePos = "_VerticleUVBasePos",
                                   PropID_VerticleAlphaStart = "_VertAS", PropID_VerticleAlphaDistance = "_VertAD",
                                   PropID_VerticleDisolveStart = "_VertDS", PropID_VerticleDisolveDistance = "_VertDD",
                                   PropID_VerticleAlphaDissolveParam = "_VerticleAlphaDissolveParam",
                                   PropID_VerticleScaleStart = "_VertSS", PropID_VerticleScaleDistance = "_VertSD",
                                   PropID_VerticleScaleHeight = "_VertSH",
                                   PropID_VerticleScaleParam = "_VerticleScaleParam";

    float GetProcess() const { return m_VerticleFadeData.process; }
    void SetProcess(float process) { m_VerticleFadeData.process = process; }
    // The same test decides whether ApplyParams turns the keyword on for a model material.
    bool NeedBlend() const { return m_VerticleFadeData.NeedBlend(); }

    void GetModelData(Vector2& modelSize, Vector2& modelOffset, float& modelAlphaDistance, Vector3& modelBasePos,
                      bool& useAbsoluteBasePosition) const;
    void SetModelData(Vector2 modelSize, Vector2 modelOffset, float modelAlphaDistance, Vector3 modelBasePos,
                      bool useAbsoluteBasePosition);
    void GetEffectData(float& effectAlphaStart, float& effectAlphaDistance, float& effectDisolveStart,
                       float& effectDisolveDistance) const;
    void SetEffectData(float effectAlphaStart, float effectAlphaDistance, float effectDisolveStart,
                       float effectDisolveDistance);

    /// A model material gets the fade and its keyword, an effect material the sweep. Nothing for a missing one.
    void ApplyParams(const Ref<Material>& material, bool isModelMaterial) const;
    void ApplyParams(Material& material, bool isModelMaterial) const;
    /// A block can't carry the keyword: for a model material that is logged as an error.
    void ApplyParams(PropertyBlock& block, bool isModelMaterial) const;

private:
    VerticleFadeData m_VerticleFadeData;
};

}  // namespace velk
