#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace velk {

/// Single-precision arithmetic. Angles are degrees.
struct Math {
    static constexpr float PI = std::numbers::pi_v<float>;
    static constexpr float DEG_TO_RAD = PI / 180;
    static constexpr float RAD_TO_DEG = 180 / PI;

    /// The bounds may cross; `min` is tested first.
    template <class T>
    static constexpr T Clamp(T value, T min, T max) {
        return value < min ? min : value > max ? max : value;
    }

    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
    /// +1 for zero.
    static constexpr float Sign(float value) { return value >= 0 ? 1 : -1; }

    /// For numbers, vectors and colours; `t` is clamped to 0..1.
    template <class T>
    static constexpr T Lerp(T from, T to, float t) {
        return LerpUnclamped(from, to, Clamp01(t));
    }

    template <class T>
    static constexpr T LerpUnclamped(T from, T to, float t) {
        return from + (to - from) * t;
    }

    static constexpr float InverseLerp(float from, float to, float value) {
        return from == to ? 0 : Clamp01((value - from) / (to - from));
    }

    /// Wraps into 0..length.
    static float Repeat(float value, float length) {
        return Clamp(value - std::floor(value / length) * length, 0.0f, length);
    }

    /// The shortest turn, in -180..180.
    static float DeltaAngle(float from, float to) {
        const float delta = Repeat(to - from, 360);
        return delta > 180 ? delta - 360 : delta;
    }

    static bool Approximately(float a, float b) {
        return std::abs(b - a) <
               std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8);
    }

    /// Ties go to even.
    static double Round(double value, int decimals = 0);

    /// Truncates. What does not fit gives the nearest limit, and not-a-number gives 0.
    template <class Integer = int>
    static Integer ToInt(double value) {
        using Limits = std::numeric_limits<Integer>;
        if (value >= static_cast<double>(Limits::max()))
            return Limits::max();
        if (value <= static_cast<double>(Limits::min()))
            return Limits::min();
        return std::isnan(value) ? 0 : static_cast<Integer>(value);
    }

    static int FloorToInt(double value) { return ToInt(std::floor(value)); }
    static int CeilToInt(double value) { return ToInt(std::ceil(value)); }
    static int RoundToInt(double value) { return ToInt(std::nearbyint(value)); }

    /// One step of a critically damped spring that never overshoots. `velocity` carries over to the next call.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
};

}  // namespace velk
