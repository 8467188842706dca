#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "runtime/audio/sound_data.h"

namespace velk {

/// Reads a video file or address with FFmpeg: its pictures as RGBA, its sound decoded whole. Internal to
/// `VideoPlayer`, which runs it on a worker; one thread at a time.
class VideoDecoder {
public:
    /// The largest picture side that it decodes.
    static constexpr int MAX_SIDE = 8192;

    /// Throws `FormatException` with the reason when the file can't be read or has no picture that it can decode.
    explicit VideoDecoder(const std::string& url);
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;
    ~VideoDecoder();

    /// Those of its first picture, which every picture is scaled to.
    int Width() const;
    int Height() const;
    /// In seconds; 0 when the file doesn't say.
    double Length() const;
    double FrameRate() const;

    /// The whole sound track, as 16-bit samples at its own rate, in one or two channels; null when it has none.
    /// Reads the file again by itself. Throws `FormatException` for a damaged sound track.
    std::shared_ptr<const detail::SoundData> DecodeSound() const;

    /// Writes the next picture into `rgba` (`Width` × `Height` × 4 bytes, the bottom row first) and returns its time
    /// in seconds from the start, or nothing at the end. Throws `FormatException` for a damaged stream, or one that
    /// ends well before its length.
    std::optional<double> NextFrame(std::span<std::uint8_t> rgba);
    /// Back to the first picture.
    void Rewind();

private:
    struct Impl;

    std::unique_ptr<Impl> m_impl;
};

}  // namespace velk
