#pragma once

#include <vector>

#include "base/bytes.h"
#include "base/math/color.h"

namespace velk {

/// Pixels in memory, the bottom row first. Safe to work with on any thread.
struct Bitmap {
    static constexpr int MAX_SIDE = 16384;
    static constexpr int MAX_PIXELS = 64 << 20;

    int width = 0;
    int height = 0;
    bool hasAlpha = true;
    std::vector<Color32> pixels;

    /// Clear black. Throws `ArgumentOutOfRangeException` for a size that is not positive or beyond the limits.
    static Bitmap OfSize(std::int64_t width, std::int64_t height);
    static void CheckSize(std::int64_t width, std::int64_t height);

    /// PNG or JPEG. Throws `FormatException`, and as `OfSize` does.
    static Bitmap Decode(ByteView file);
    Bytes EncodePng() const;
    /// `quality` is 1 to 100.
    Bytes EncodeJpeg(int quality = 75) const;

    /// Throws `IndexOutOfRangeException`.
    Color32& PixelAt(int x, int y);
    Color32 PixelAt(int x, int y) const { return const_cast<Bitmap*>(this)->PixelAt(x, y); }
};

}  // namespace velk
