/*
 * Registers the animation clip settings asset with the reflection system and describes its single
 * path field under the name AnimationClipPath.
 */
#include "render/actor/settings/animation_clip_key_frame_settings.h"

#include "base/reflection/describe.h"

namespace velk::Quarv {

VELK_REGISTER_TYPE(AnimationClipKeyFrameSettings, "AnimationClipKeyFrameSettings");

void AnimationClipKeyFrameSettings::Describe(TypeBuilder<AnimationClipKeyFrameSettings>& type) {
    type.Base<Asset>().Field("AnimationClipPath", &AnimationClipKeyFrameSettings::AnimationClipPath);
}

}  // namespace velk::Quarv
