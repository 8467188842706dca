#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/bytes.h"

namespace velk::detail {

/// A sound, decoded to 16-bit samples, or kept encoded to be decoded while it plays. Never changed once made, so it
/// is safe to share between threads.
struct SoundData {
    int channels = 0;
    int frequency = 0;
    /// Sample frames per channel.
    std::int64_t frames = 0;
    /// Interleaved; empty for a streamed sound.
    std::vector<std::int16_t> samples;
    /// The file, for a streamed sound.
    std::shared_ptr<const Bytes> encoded;

    bool IsStreamed() const { return samples.empty() && encoded != nullptr; }
    float Length() const { return frequency > 0 ? static_cast<float>(frames) / static_cast<float>(frequency) : 0; }
};

/// Reads a sound file in memory with libsndfile, in pieces. The file must outlive it.
class SoundDecoder {
public:
    /// Throws `FormatException` for bytes that are no sound that libsndfile knows, or that hold no samples.
    explicit SoundDecoder(ByteView file);
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;
    ~SoundDecoder();

    int Channels() const { return m_channels; }
    int Frequency() const { return m_frequency; }
    std::int64_t Frames() const { return m_frames; }

    /// Up to `frames` interleaved frames; fewer at the end.
    std::int64_t Read(std::int16_t* out, std::int64_t frames);
    void Seek(std::int64_t frame);

private:
    struct Source;

    std::unique_ptr<Source> m_source;
    void* m_file = nullptr;
    int m_channels = 0;
    int m_frequency = 0;
    std::int64_t m_frames = 0;
};

/// The whole of a sound, or only its format when it is longer than `streamSeconds`. Throws `FormatException`.
std::shared_ptr<const SoundData> DecodeSound(std::shared_ptr<const Bytes> file, float streamSeconds);

}  // namespace velk::detail
