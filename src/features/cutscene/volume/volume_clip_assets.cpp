/*
 * Registers the settings and the clip assets of the volume track with the reflection system, so
 * that their fields can be reached by name. The settings structs come first, each with its fields,
 * and then the assets, each with `ClipAsset` as its base and its settings under the one field
 * "template". The strings are separate from the C++ members: renaming a member leaves its
 * registered name as it is, and a new member stays unregistered until it gets a line here.
 */
#include "features/cutscene/volume/volume_clip_assets.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/resources/texture.h"

namespace velk::ZoEGame {

// Gives names to the values of the "BlurType" field registered just below.
VELK_REGISTER_ENUM(Blurs::BlurType, "Blurs.BlurType",
                   {{"Blur", Blurs::BlurType::Blur},
                    {"DirectionalBlur", Blurs::BlurType::DirectionalBlur},
                    {"RadialBlur", Blurs::BlurType::RadialBlur}});

VELK_REGISTER_TYPE(BlurBehaviour, "BlurBehaviour")
    .Field("BlurType", &BlurBehaviour::BlurType)
    .Field("Strength", &BlurBehaviour::Strength)
    .Field("MaxRadius", &BlurBehaviour::MaxRadius)
    .Field("BlurDirectionAngle", &BlurBehaviour::BlurDirectionAngle)
    .Field("RadialBlurCenterPos", &BlurBehaviour::RadialBlurCenterPos)
    .Field("RadialBlurClearRadius", &BlurBehaviour::RadialBlurClearRadius)
    .Field("RadialBlurTransitionRadius", &BlurBehaviour::RadialBlurTransitionRadius)
    .Field("RadialBlurOffsetPercent", &BlurBehaviour::RadialBlurOffsetPercent);
// `Progress` is the one field here that the mixer blends by weight; it takes the others over
// whole.
VELK_REGISTER_TYPE(WaterWaveBehaviour, "WaterWaveBehaviour")
    .Field("CenterPos", &WaterWaveBehaviour::CenterPos)
    .Field("DistanceFactor", &WaterWaveBehaviour::DistanceFactor)
    .Field("TimeFactor", &WaterWaveBehaviour::TimeFactor)
    .Field("TotalFactor", &WaterWaveBehaviour::TotalFactor)
    .Field("WaveWidth", &WaterWaveBehaviour::WaveWidth)
    .Field("WaveSpeed", &WaterWaveBehaviour::WaveSpeed)
    .Field("Progress", &WaterWaveBehaviour::Progress);
VELK_REGISTER_TYPE(OpenEyeBehaviour, "OpenEyeBehaviour")
    .Field("Strength", &OpenEyeBehaviour::Strength)
    .Field("BorderColor", &OpenEyeBehaviour::BorderColor)
    .Field("FadeDistance", &OpenEyeBehaviour::FadeDistance)
    .Field("Percent", &OpenEyeBehaviour::Percent);
VELK_REGISTER_TYPE(ColorAdjustmentsBehaviour, "ColorAdjustmentsBehaviour")
    .Field("postExposure", &ColorAdjustmentsBehaviour::postExposure)
    .Field("colorFilter", &ColorAdjustmentsBehaviour::colorFilter)
    .Field("saturation", &ColorAdjustmentsBehaviour::saturation);
// The names keep the members' lower-case spelling, unlike those of the blur and the water wave.
VELK_REGISTER_TYPE(DOFBehaviour, "DOFBehaviour")
    .Field("strength", &DOFBehaviour::strength)
    .Field("start", &DOFBehaviour::start)
    .Field("end", &DOFBehaviour::end)
    .Field("maxRadius", &DOFBehaviour::maxRadius);
VELK_REGISTER_TYPE(ExposureBehaviour, "ExposureBehaviour").Field("open", &ExposureBehaviour::open);
// Four fields for the strength and the template, then six for each of three layers. The names
// count layers from 1, while `LayerAt` counts from 0: "Color1" belongs to index 0 and "Color3" to
// index 2.
VELK_REGISTER_TYPE(ScreenTransitionBehaviour, "ScreenTransitionBehaviour")
    .Field("Strength", &ScreenTransitionBehaviour::Strength)
    .Field("Template", &ScreenTransitionBehaviour::Template)
    .Field("TemplateScaleOffset", &ScreenTransitionBehaviour::TemplateScaleOffset)
    .Field("TemplateKeepAspect", &ScreenTransitionBehaviour::TemplateKeepAspect)
    .Field("HasTexture1", &ScreenTransitionBehaviour::HasTexture1)
    .Field("HasColor1", &ScreenTransitionBehaviour::HasColor1)
    .Field("Color1", &ScreenTransitionBehaviour::Color1)
    .Field("Texture1", &ScreenTransitionBehaviour::Texture1)
    .Field("Texture1ScaleOffset", &ScreenTransitionBehaviour::Texture1ScaleOffset)
    .Field("Texture1KeepAspect", &ScreenTransitionBehaviour::Texture1KeepAspect)
    .Field("HasTexture2", &ScreenTransitionBehaviour::HasTexture2)
    .Field("HasColor2", &ScreenTransitionBehaviour::HasColor2)
    .Field("Color2", &ScreenTransitionBehaviour::Color2)
    .Field("Texture2", &ScreenTransitionBehaviour::Texture2)
    .Field("Texture2ScaleOffset", &ScreenTransitionBehaviour::Texture2ScaleOffset)
    .Field("Texture2KeepAspect", &ScreenTransitionBehaviour::Texture2KeepAspect)
    .Field("HasTexture3", &ScreenTransitionBehaviour::HasTexture3)
    .Field("HasColor3", &ScreenTransitionBehaviour::HasColor3)
    .Field("Color3", &ScreenTransitionBehaviour::Color3)
    .Field("Texture3", &ScreenTransitionBehaviour::Texture3)
    .Field("Texture3ScaleOffset", &ScreenTransitionBehaviour::Texture3ScaleOffset)
    .Field("Texture3KeepAspect", &ScreenTransitionBehaviour::Texture3KeepAspect);

// `#Asset` turns the class name into its registered name, so the two cannot differ. The field is
// called "template", a C++ keyword, which is why the member itself has another name.
#define VELK_CLIP_ASSET(Asset) \
    VELK_REGISTER_TYPE(Asset, #Asset).Base<ClipAsset>().Field("template", &Asset::clipTemplate)
VELK_CLIP_ASSET(BlurPlayableAsset);
VELK_CLIP_ASSET(WaterWavePlayableAsset);
VELK_CLIP_ASSET(OpenEyePlayableAsset);
// Its template is an `OpenEyeBehaviour`, so its fields are the ones registered for the open eye
// above.
VELK_CLIP_ASSET(VignettePlayableAsset);
VELK_CLIP_ASSET(ColorAdjustmentsPlayableAsset);
VELK_CLIP_ASSET(DOFPlayableAsset);
VELK_CLIP_ASSET(ExposurePlayableAsset);
VELK_CLIP_ASSET(ScreenTransitionPlayableAsset);
#undef VELK_CLIP_ASSET

}  // namespace velk::ZoEGame
