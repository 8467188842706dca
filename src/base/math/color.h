#pragma once

#include <cstdint>

#include "base/math/scalar.h"

namespace velk {

/// Channels from 0 to 1, not premultiplied.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }

    friend constexpr Color operator+(Color p, Color q) { return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a}; }
    friend constexpr Color operator-(Color p, Color q) { return p + q * -1.0f; }
    friend constexpr Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
    friend constexpr Color operator*(Color p, float k) { return p * Color{k, k, k, k}; }
    bool operator==(const Color&) const = default;

    /// 0.299 r + 0.587 g + 0.114 b.
    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    /// The squared length of the difference, alpha included, is below 1e-10.
    constexpr bool NearlyEquals(Color other) const {
        const Color d = *this - other;
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
    }
    /// Hue, saturation and value from 0 to 1 in r, g and b; a value above 1 stays above 1. Alpha is kept.
    Color ToHsv() const;
    /// Back from `ToHsv`; a value above 1 gives channels above 1.
    Color FromHsv() const;
};

/// Channels from 0 to 255.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    static Color32 From(Color color) {
        const auto byte = [](float channel) { return Math::ToInt<std::uint8_t>(std::nearbyint(channel * 255)); };
        return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    }

    /// Each channel is truncated.
    static Color32 Lerp(Color32 from, Color32 to, float t) {
        const auto mix = [t](float p, float q) { return Math::ToInt<std::uint8_t>(Math::Lerp(p, q, t)); };
        return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
    }

    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Color32&) const = default;
};

}  // namespace velk
