#include "runtime/graphics/resources/gradient.h"

#include <algorithm>

namespace velk {
namespace {

/// Between the keys on either side of `time`, by `Value(key)`.
template <class Key, class Value>
auto Blend(const std::vector<Key>& keys, float time, Value value) {
    const auto after = std::ranges::find_if(keys, [time](const Key& key) { return key.time > time; });
    if (after == keys.begin())
        return value(keys.front());
    if (after == keys.end())
        return value(keys.back());
    const Key& before = *(after - 1);
    const float span = after->time - before.time;
    const float t = span > 0 ? (time - before.time) / span : 1;
    return value(before) + (value(*after) - value(before)) * t;
}

Color Mix(Color a, Color b, float t) {
    return a + (b - a) * t;
}

}  // namespace

Color Gradient::Evaluate(float time) const {
    Color color =
        colorKeys.empty() ? Color::White() : Blend(colorKeys, time, [](const ColorKey& key) { return key.color; });
    color.a = alphaKeys.empty() ? 1 : Blend(alphaKeys, time, [](const AlphaKey& key) { return key.alpha; });
    return color;
}

float MinMaxCurve::Evaluate(float time, float random) const {
    switch (mode) {
        case Mode::Constant: return constantMax;
        case Mode::TwoConstants: return Math::Lerp(constantMin, constantMax, random);
        case Mode::Curve: return curveMax.Evaluate(time) * curveMultiplier;
        case Mode::TwoCurves:
            return Math::Lerp(curveMin.Evaluate(time), curveMax.Evaluate(time), random) * curveMultiplier;
    }
    return 0;
}

Color MinMaxGradient::Evaluate(float time, float random) const {
    switch (mode) {
        case Mode::Color: return colorMax;
        case Mode::TwoColors: return Mix(colorMin, colorMax, random);
        case Mode::Gradient: return gradientMax.Evaluate(time);
        case Mode::TwoGradients: return Mix(gradientMin.Evaluate(time), gradientMax.Evaluate(time), random);
    }
    return colorMax;
}

}  // namespace velk
