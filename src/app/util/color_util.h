#pragma once

#include <span>

#include "base/math/color.h"

namespace velk::Utils {

struct ColorUtil {
    /// From channels of 0 to 255. Those that are missing are full, so an empty array is white.
    static Color ToColorByRGBA(std::span<const int> rgba) {
        const auto channel = [rgba](std::size_t i) { return i < rgba.size() ? static_cast<float>(rgba[i]) / 255 : 1; };
        return {channel(0), channel(1), channel(2), channel(3)};
    }
};

}  // namespace velk::Utils
