#pragma once

#include <string>

#include "runtime/assets/asset.h"

namespace velk::Quarv {

/// A data asset for the authoring tools: the folder of the animation clips.
class AnimationClipKeyFrameSettings final : public Asset {
public:
    std::string AnimationClipPath = "/Res/Character/Player/";

    static void Describe(TypeBuilder<AnimationClipKeyFrameSettings>& type);
};

}  // namespace velk::Quarv
