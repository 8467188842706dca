/*
 * Wraps shared sound data as an asset and answers its queries from that data.
 */
#include "runtime/audio/audio_clip.h"

#include <limits>

#include "base/reflection/describe.h"
#include "runtime/audio/sound_data.h"

namespace velk {

VELK_REGISTER_TYPE(AudioClip, "AudioClip").Base<Asset>();

// Copies the bytes into shared ownership. Infinity stands where the engine passes `streamSeconds`,
// as clip instances upload their samples whole.
Ref<AudioClip> AudioClip::Decode(ByteView file) {
    return MakeRef<AudioClip>(detail::DecodeSound(std::make_shared<const Bytes>(file.begin(), file.end()),
                                                  std::numeric_limits<float>::infinity()));
}

float AudioClip::Length() const {
    return m_sound->Length();
}

int AudioClip::Channels() const {
    return m_sound->channels;
}

int AudioClip::Frequency() const {
    return m_sound->frequency;
}

std::int64_t AudioClip::Samples() const {
    return m_sound->frames;
}

}  // namespace velk
