/*
 * Writes the input to a file, opens it as a video and checks what the decoder reports. Size and
 * frame rate come first, then the sound if there is any. Pictures come last, decoded one after
 * another into the same buffer.
 */
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "base/io/file.h"
#include "fuzz/support/target.h"
#include "runtime/video/video_decoder.h"

namespace velk {
namespace {

/// Enough pictures to reach past a damaged header into the stream.
constexpr int MOST_FRAMES = 48;
/// Larger pictures are read for their header only, to keep each run small.
constexpr std::size_t MOST_PIXELS = 1 << 20;

}  // namespace

VELK_FUZZ_TARGET(input) {
    // The process id keeps fuzzers running side by side off each other's file.
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("velk_fuzz_video_" + std::to_string(getpid()) + ".mp4")).string();
    File::Replace(path, input);
    VideoDecoder decoder(path);
    fuzz::Expect(decoder.Width() > 0 && decoder.Height() > 0 && decoder.Width() <= VideoDecoder::MAX_SIDE &&
                 decoder.Height() <= VideoDecoder::MAX_SIDE && decoder.FrameRate() > 0);
    if (const auto sound = decoder.DecodeSound())
        fuzz::Expect(sound->channels >= 1 && sound->channels <= 2 &&
                     sound->samples.size() == static_cast<std::size_t>(sound->frames) * sound->channels);
    const std::size_t pixels = static_cast<std::size_t>(decoder.Width()) * decoder.Height();
    if (pixels > MOST_PIXELS)
        return;
    // Four bytes a pixel, so at most 4 MiB.
    std::vector<std::uint8_t> picture(pixels * 4);
    // Below zero, so a first picture at time 0 passes; later ones may repeat a time but not go
    // back.
    double last = -1;
    for (int i = 0; i < MOST_FRAMES; ++i) {
        const std::optional<double> time = decoder.NextFrame(picture);
        if (!time)
            break;
        fuzz::Expect(std::isfinite(*time) && *time >= last);
        last = *time;
    }
}

}  // namespace velk
