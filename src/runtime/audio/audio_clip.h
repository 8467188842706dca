#pragma once

#include <cstdint>
#include <memory>

#include "base/bytes.h"
#include "runtime/assets/asset.h"

namespace velk {

namespace detail {
struct SoundData;
}

/// A decoded sound file (WAV, FLAC or Ogg Vorbis), for an `AudioSource`. Safe to share; built on the main thread.
class AudioClip final : public Asset {
public:
    explicit AudioClip(std::shared_ptr<const detail::SoundData> sound) : m_sound(std::move(sound)) {}

    /// Throws `FormatException` for bytes that are no sound.
    static Ref<AudioClip> Decode(ByteView file);

    float Length() const;
    int Channels() const;
    int Frequency() const;
    /// Sample frames per channel.
    std::int64_t Samples() const;

    const std::shared_ptr<const detail::SoundData>& Sound() const { return m_sound; }

private:
    std::shared_ptr<const detail::SoundData> m_sound;
};

}  // namespace velk
