/*
 * Converts colours between RGB and HSV, with hue, saturation and value carried in r, g and b.
 */
#include "base/math/color.h"

#include <algorithm>
#include <cmath>

namespace velk {

Color Color::ToHsv() const {
    const float high = std::max({r, g, b});
    const float low = std::min({r, g, b});
    const float range = high - low;
    float hue = 0;
    if (range > 0) {
        // Hue counts sixths of the circle from red. Magenta (1, 0, 1) gives (0 - 1) / 1 = -1, then
        // -1/6, and wraps to 5/6.
        if (high == r)
            hue = (g - b) / range;
        else if (high == g)
            hue = 2 + (b - r) / range;
        else
            hue = 4 + (r - g) / range;
        hue /= 6;
        if (hue < 0)
            hue += 1;
    }
    return {hue, high > 0 ? range / high : 0, high, a};
}

Color Color::FromHsv() const {
    // Any whole turns drop out: 1.25 and -0.75 both act as 0.25.
    const float h = (r - std::floor(r)) * 6;
    const float s = Math::Clamp01(g);
    const float v = b;
    // For a tiny negative hue the fraction can round up to 1, making h 6; the remainder brings
    // that back to sector 0.
    const int sector = static_cast<int>(h) % 6;
    const float f = h - static_cast<float>(static_cast<int>(h));
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0: return {v, t, p, a};
        case 1: return {q, v, p, a};
        case 2: return {p, v, t, a};
        case 3: return {p, q, v, a};
        case 4: return {t, p, v, a};
        default: return {v, p, q, a};
    }
}

}  // namespace velk
