/*
 * Property handles shared by the code that fills the light shaft material and the code that binds
 * the shaft texture. As inline statics they exist once in the program, however many files include
 * them, and are built from their strings during static initialisation.
 */
#pragma once

#include "runtime/graphics/resources/property_block.h"

namespace velk::Ovel {

/// The shader property names of the light shafts.
struct OvelShaderIDs {
    static inline const PropertyId MainLightViewPosition{"_MainLightViewPosition"};
    static inline const PropertyId DepthThreshold{"_DepthThreshold"};
    static inline const PropertyId Size{"_Size"};
    static inline const PropertyId LightingRadius{"_LightingRadius"};
    static inline const PropertyId LightingSampleWeight{"_LightingSampleWeight"};
    static inline const PropertyId LightingDecay{"_LightingDecay"};
    static inline const PropertyId LightingIntensity{"_LightingIntensity"};
    static inline const PropertyId LightingColor{"_LightingColor"};
    static inline const PropertyId SampleNum{"_SampleNum"};
    static inline const PropertyId SampleDensity{"_SampleDensity"};
    static inline const PropertyId Strength{"_Strength"};
    // Bound as a global target, not on the material, once the blur passes are done.
    static inline const PropertyId VolumetricLightingTex{"_VolumetricLightingTex"};
    static inline const PropertyId LastVolumetricLightingTex{"_LastVolumetricLightingTex"};
};

}  // namespace velk::Ovel
