#pragma once

#include <string>

namespace velk::sample {

/// A test picture with sound: a white bar that crosses a black picture from its left edge to its right one over the
/// clip, and a sine tone, at 30 pictures a second in MPEG-4 with AAC sound.
struct BarClip {
    static constexpr int FRAME_RATE = 30;

    int width = 320;
    int height = 180;
    double seconds = 2;
    double toneHertz = 660;
    int barWidth = 16;

    /// The column of the bar's middle in the picture at `time`, counted from the left.
    double BarMiddle(double time) const;
    /// Throws `std::runtime_error` when the file can't be written.
    void Write(const std::string& path) const;
};

}  // namespace velk::sample
