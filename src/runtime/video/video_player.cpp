#include "runtime/video/video_player.h"

#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_TYPE(VideoPlayer, "VideoPlayer");

void VideoPlayer::Describe(TypeBuilder<VideoPlayer>& type) {
    type.Base<Component>().Field("url", &VideoPlayer::url);
}

}  // namespace velk
