#pragma once

#include "runtime/display/display.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/system/screen.h"
#include "tests/support/runtime_test.h"

namespace velk::test {

/// A runtime that draws real pixels, on a square screen that needs no display.
class PixelTest : public RuntimeTest {
protected:
    explicit PixelTest(int side = 8) { Screen::Width = Screen::Height = side; }

    /// Each pixel as the letter of its nearest pure colour, '.' for black and 'w' for white. The rows run from the top
    /// and are separated by spaces.
    static std::string Sketch(const Bitmap& picture) {
        std::string sketch;
        for (int y = picture.height - 1; y >= 0; --y) {
            for (int x = 0; x < picture.width; ++x) {
                const Color32 pixel = picture.PixelAt(x, y);
                sketch += ".rgybmcw"[(pixel.r > 127) | (pixel.g > 127) << 1 | (pixel.b > 127) << 2];
            }
            sketch += y > 0 ? " " : "";
        }
        return sketch;
    }

    /// Two pictures of one height side by side, without alpha: for the pictures of the documentation.
    static Bitmap SideBySide(const Bitmap& left, const Bitmap& right) {
        Bitmap strip = Bitmap::OfSize(left.width + right.width, left.height);
        for (int y = 0; y < left.height; ++y) {
            for (int x = 0; x < left.width; ++x)
                strip.PixelAt(x, y) = left.PixelAt(x, y);
            for (int x = 0; x < right.width; ++x)
                strip.PixelAt(left.width + x, y) = right.PixelAt(x, y);
        }
        strip.hasAlpha = false;
        return strip;
    }

    /// Runs a frame and gives the screen.
    Bitmap DrawFrame() {
        frames.Step();
        return GraphicsDevice::Current().ReadScreen();
    }

    std::unique_ptr<Display> display = Display::OpenOffscreen();
};

}  // namespace velk::test
