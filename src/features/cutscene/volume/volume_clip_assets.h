#pragma once

#include "features/cutscene/volume/volume_clip_data.h"
#include "runtime/sequencer/clip_asset.h"

namespace velk::ZoEGame {

/// The clips of a volume track, one kind an effect; each blends.
class BlurPlayableAsset final : public ClipAssetOf<BlurBehaviour, ClipCaps::Blending> {};
class WaterWavePlayableAsset final : public ClipAssetOf<WaterWaveBehaviour, ClipCaps::Blending> {};
class OpenEyePlayableAsset final : public ClipAssetOf<OpenEyeBehaviour, ClipCaps::Blending> {};
/// Carries open-eye settings, and so acts as an open-eye clip.
class VignettePlayableAsset final : public ClipAssetOf<OpenEyeBehaviour, ClipCaps::Blending> {};
class ColorAdjustmentsPlayableAsset final : public ClipAssetOf<ColorAdjustmentsBehaviour, ClipCaps::Blending> {};
class DOFPlayableAsset final : public ClipAssetOf<DOFBehaviour, ClipCaps::Blending> {};
class ExposurePlayableAsset final : public ClipAssetOf<ExposureBehaviour, ClipCaps::Blending> {};
class ScreenTransitionPlayableAsset final : public ClipAssetOf<ScreenTransitionBehaviour, ClipCaps::Blending> {};

}  // namespace velk::ZoEGame
