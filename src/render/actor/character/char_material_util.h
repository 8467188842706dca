#pragma once

#include <string_view>

#include "runtime/graphics/resources/material.h"

namespace velk {

/// The kind of a character material, told by its shader.
enum class CharMaterialType { Other = -1, Face = 0, Eye = 1, Hair = 2, Body = 3 };

/// The property names of the character shaders, and the base of the controllers that write them. The controllers are
/// plain objects: they hold values and write them to a material instance, or to a renderer's property block, when
/// asked. Main thread only.
class CharMaterialUtil {
public:
    static constexpr std::string_view ShaderNamePart_Skin = "Character/Skin";
    static constexpr std::string_view ShaderNamePart_Eye = "Character/Eye";
    static constexpr std::string_view ShaderNamePart_Hair = "Character/Hair";
    static constexpr std::string_view ShaderNamePart_Particles = "Particles/Common";
    static constexpr std::string_view ShaderKeyWord_MAKEUP_ON = "_MAKEUP_ON";
    static constexpr std::string_view KeyWork_DISSOLVE_CHAR = "_DISSOLVE_CHAR";

    static inline const PropertyId PropID_MtrColor1 = "_MtrColor1", PropID_MtrColor2 = "_MtrColor2",
                                   PropID_MtrColor3 = "_MtrColor3", PropID_MtrColor4 = "_MtrColor4";
    static inline const PropertyId PropID_MtrSmooth1 = "_MtrSmooth1", PropID_MtrSmooth2 = "_MtrSmooth2",
                                   PropID_MtrSmooth3 = "_MtrSmooth3", PropID_MtrSmooth4 = "_MtrSmooth4";
    static inline const PropertyId PropID_MtrColorSmooth1 = "_MtrColorSmooth1",
                                   PropID_MtrColorSmooth2 = "_MtrColorSmooth2",
                                   PropID_MtrColorSmooth3 = "_MtrColorSmooth3",
                                   PropID_MtrColorSmooth4 = "_MtrColorSmooth4";
    static inline const PropertyId PropID_BaseColor = "_BaseColor";
    static inline const PropertyId PropID_TransmissionColor = "_TransmissionColor";

    static inline const PropertyId PropID_IrisColor = "_IrisColor", PropID_IrisMap = "_IrisMap",
                                   PropID_IrisMap_ST = "_IrisMap_ST";
    static inline const PropertyId PropID_EyebrowColor = "_EyebrowColor", PropID_EyebrowMap = "_EyebrowMap",
                                   PropID_EyebrowMap_ST = "_EyebrowMap_ST";
    static inline const PropertyId PropID_EyeLinerColor = "_EyeLinerColor", PropID_EyeLinerMap = "_EyeLinerMap",
                                   PropID_EyeLinerMap_ST = "_EyeLinerMap_ST";
    static inline const PropertyId PropID_EyeShadowColor = "_EyeShadowColor", PropID_EyeShadowMap = "_EyeShadowMap",
                                   PropID_EyeShadowMap_ST = "_EyeShadowMap_ST",
                                   PropID_EyeShadowSmooth = "_EyeShadowSmooth";
    static inline const PropertyId PropID_LipGlossColor = "_LipGlossColor", PropID_LipGlossMap = "_LipGlossMap",
                                   PropID_LipGlossMap_ST = "_LipGlossMap_ST", PropID_LipGlossSmooth = "_LipGlossSmooth";
    static inline const PropertyId PropID_BlushColor = "_BlushColor", PropID_BlushMap = "_BlushMap",
                                   PropID_BlushMap_ST = "_BlushMap_ST";
    static inline const PropertyId PropID_FaceTattooColor = "_FaceTattooColor", PropID_FaceTattooMap = "_FaceTattooMap",
                                   PropID_FaceTattooMap_ST = "_FaceTattooMap_ST",
                                   PropID_FaceTattooTransformRS = "_FaceTattooTransformRS",
                                   PropID_FaceTattooTransformT = "_FaceTattooTransformT",
                                   PropID_FaceTattooSmooth = "_FaceTattooSmooth",
                                   PropID_FaceTattooSparkle = "_FaceTattooSparkle";
    static inline const PropertyId PropID_SparkleChannels = "_SparkleChannels", PropID_SparkleMask = "_SparkleMask",
                                   PropID_SparkleColor = "_SparkleColor", PropID_SparkleMap = "_SparkleMap",
                                   PropID_SparkleTilling = "_SparkleTilling", PropID_SparkleSmooth = "_SparkleSmooth";

    static inline const PropertyId PropID_HairBaseColor1 = "_HairColor", PropID_HairBaseColor2 = "_HairColor2",
                                   PropID_HairSpecColor1 = "_HairSpecColor", PropID_HairSpecColor2 = "_HairSpecColor2",
                                   PropID_HairSmoothness = "_HairSmoothness", PropID_HairMetalic = "_HairMetalic",
                                   PropID_HairGradientCenter = "_HairGradientCenter",
                                   PropID_HairGradientRange = "_HairGradientRange",
                                   PropID_HairGradientMul = "_HairGradientMul",
                                   PropID_HairGradientAdd = "_HairGradientAdd";

    static inline const PropertyId PropID_DissolveTex = "_DissolveTex", PropID_DissolveTilling = "_DissolveTilling",
                                   PropID_DissolveParams = "_DissolveParams",
                                   PropID_DissolveBaseColor = "_DissolveBaseColor",
                                   PropID_DissolveEmissionColor = "_DissolveEmissionColor";

    /// `Other` for a missing material or shader. A skin material is a face when it has make-up switched on.
    static CharMaterialType DetectMaterialType(const Ref<Material>& material);
    static CharMaterialType DetectMaterialType(const Material& material);
    /// Leaves the material's keywords alone when the keyword is already so, which costs no memory each frame.
    static void SwitchKeyword(Material& material, std::string_view keyword, bool on);
    /// Whether the material's shader is the particle shader, which has no character properties.
    static bool IsParticleMaterial(const Material& material);

    /// The pair for which saturate(x * mul + add) goes from 0 at `start` to 1 at `start + range`. A range smaller
    /// than `minRange` becomes `minRange`, keeping its sign (0 counts as positive).
    static void CalculateStartRangeToMulAdd(float start, float range, float& mul, float& add, float minRange);
};

}  // namespace velk
