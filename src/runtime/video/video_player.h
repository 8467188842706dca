#pragma once

#include <string>

#include "runtime/scene/component.h"

namespace velk {

/// Where a video comes from and whether it is meant to play. This build decodes no video, so it shows no picture:
/// it keeps the address and the play state for whoever asks.
class VideoPlayer final : public Component {
public:
    bool IsPlaying() const { return m_playing; }
    void Play() { m_playing = true; }

    static void Describe(TypeBuilder<VideoPlayer>& type);

    /// A file path or a web address.
    std::string url;

private:
    void OnDisable() override { m_playing = false; }

    bool m_playing = false;
};

}  // namespace velk
