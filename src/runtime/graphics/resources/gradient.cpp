/*
 * Evaluates colours and numbers that vary over time or by a random pick, and teaches a JSON mapper
 * their short forms. Both key lists of a gradient go through one blending helper, and the min-max
 * types choose by their mode which constants, curves or gradients to read. The type registrations
 * name the fields by which the object forms are stored. The converters at the end try the short
 * forms first and leave the rest to a plain mapper.
 */
#include "runtime/graphics/resources/gradient.h"

#include <algorithm>

#include "base/reflection/describe.h"
#include "base/serialization/json_mapper.h"

namespace velk {
namespace {

/// Between the keys on either side of `time`, by `Value(key)`.
template <class Key, class Value>
auto Blend(const std::vector<Key>& keys, float time, Value value) {
    // Finds the first key strictly later than the time, so a time exactly on a key starts from
    // that key. Of two keys at the same time the later in the list wins from then on, which makes
    // a hard step. The list must be in order of time and must not be empty, as the next test reads
    // its front.
    const auto after = std::ranges::find_if(keys, [time](const Key& key) { return key.time > time; });
    if (after == keys.begin())
        return value(keys.front());
    if (after == keys.end())
        return value(keys.back());
    // Here the earlier key is not after the time and the later one is. With keys at 0 and 0.5, a
    // time of 0.25 gives a span of 0.5 and a t of 0.5, halfway between the two values.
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
    // Blend needs at least one key, so empty lists are answered before it is called.
    Color color =
        colorKeys.empty() ? Color::White() : Blend(colorKeys, time, [](const ColorKey& key) { return key.color; });
    // The alpha of the colour keys is overwritten here: only the alpha keys, or 1 without them,
    // decide how opaque the result is.
    color.a = alphaKeys.empty() ? 1 : Blend(alphaKeys, time, [](const AlphaKey& key) { return key.alpha; });
    return color;
}

float MinMaxCurve::Evaluate(float time, float random) const {
    // The multiplier applies to the two curve modes only. With constants 2 and 6, a random pick of
    // 0.25 gives 3, and the default pick of 1 gives the maximum.
    switch (mode) {
        case Mode::Constant: return constantMax;
        case Mode::TwoConstants: return Math::Lerp(constantMin, constantMax, random);
        case Mode::Curve: return curveMax.Evaluate(time) * curveMultiplier;
        case Mode::TwoCurves:
            // Both curves are read at the same time and blended before the multiplier is applied.
            return Math::Lerp(curveMin.Evaluate(time), curveMax.Evaluate(time), random) * curveMultiplier;
    }
    // Reached only when the mode holds a value outside the enumeration.
    return 0;
}

Color MinMaxGradient::Evaluate(float time, float random) const {
    switch (mode) {
        case Mode::Color: return colorMax;
        // The blend covers all four channels, alpha included, and does not clamp the pick, which
        // must therefore lie from 0 to 1.
        case Mode::TwoColors: return Mix(colorMin, colorMax, random);
        case Mode::Gradient: return gradientMax.Evaluate(time);
        case Mode::TwoGradients: return Mix(gradientMin.Evaluate(time), gradientMax.Evaluate(time), random);
    }
    return colorMax;
}

VELK_REGISTER_TYPE(Gradient::ColorKey, "GradientColorKey")
    .Field("color", &Gradient::ColorKey::color)
    .Field("time", &Gradient::ColorKey::time);
VELK_REGISTER_TYPE(Gradient::AlphaKey, "GradientAlphaKey")
    .Field("alpha", &Gradient::AlphaKey::alpha)
    .Field("time", &Gradient::AlphaKey::time);
VELK_REGISTER_TYPE(Gradient, "Gradient")
    .Field("colorKeys", &Gradient::colorKeys)
    .Field("alphaKeys", &Gradient::alphaKeys);
VELK_REGISTER_ENUM(MinMaxCurve::Mode, "MinMaxCurveMode",
                   {{"Constant", MinMaxCurve::Mode::Constant},
                    {"TwoConstants", MinMaxCurve::Mode::TwoConstants},
                    {"Curve", MinMaxCurve::Mode::Curve},
                    {"TwoCurves", MinMaxCurve::Mode::TwoCurves}});
VELK_REGISTER_TYPE(MinMaxCurve, "MinMaxCurve")
    .Field("mode", &MinMaxCurve::mode)
    .Field("constantMin", &MinMaxCurve::constantMin)
    .Field("constantMax", &MinMaxCurve::constantMax)
    .Field("curveMultiplier", &MinMaxCurve::curveMultiplier)
    .Field("curveMin", &MinMaxCurve::curveMin)
    .Field("curveMax", &MinMaxCurve::curveMax);
VELK_REGISTER_ENUM(MinMaxGradient::Mode, "MinMaxGradientMode",
                   {{"Color", MinMaxGradient::Mode::Color},
                    {"TwoColors", MinMaxGradient::Mode::TwoColors},
                    {"Gradient", MinMaxGradient::Mode::Gradient},
                    {"TwoGradients", MinMaxGradient::Mode::TwoGradients}});
VELK_REGISTER_TYPE(MinMaxGradient, "MinMaxGradient")
    .Field("mode", &MinMaxGradient::mode)
    .Field("colorMin", &MinMaxGradient::colorMin)
    .Field("colorMax", &MinMaxGradient::colorMax)
    .Field("gradientMin", &MinMaxGradient::gradientMin)
    .Field("gradientMax", &MinMaxGradient::gradientMax);

void AddMinMaxForms(JsonMapper& mapper) {
    // The object forms come from a mapper of the plain forms, which these two would otherwise replace.
    mapper.SetConverter(
        TypeOf<MinMaxCurve>(),
        {[](const Value& value) {
             const auto& curve = value.As<MinMaxCurve>();
             // A constant is stored as its maximum alone, the field that Evaluate returns in this
             // mode. Reading the number back sets both constants to it.
             if (curve.mode == MinMaxCurve::Mode::Constant)
                 return JsonMapper().Write(curve.constantMax);
             // The order is minimum, then maximum, as the reader passes them to the constructor.
             if (curve.mode == MinMaxCurve::Mode::TwoConstants)
                 return Json(Json::Array{curve.constantMin, curve.constantMax});
             return JsonMapper().Write(curve);
         },
         [](const Json& json) {
             const JsonMapper plain;
             if (json.IsNumber() || json.IsString())
                 return Value(MinMaxCurve(plain.Read<float>(json)));
             // An array must hold exactly two items: [2, 6] becomes a pick between 2 and 6, while
             // one or three items throw.
             if (json.IsArray()) {
                 if (json.Items().size() != 2)
                     throw FormatException("Expected a number, two numbers or an object.");
                 return Value(MinMaxCurve(plain.Read<float>(json.Items()[0]), plain.Read<float>(json.Items()[1])));
             }
             return Value(plain.Read<MinMaxCurve>(json));
         }});
    mapper.SetConverter(
        TypeOf<MinMaxGradient>(),
        {[](const Value& value) {
             const auto& gradient = value.As<MinMaxGradient>();
             const JsonMapper plain;
             if (gradient.mode == MinMaxGradient::Mode::Color)
                 return plain.Write(gradient.colorMax);
             if (gradient.mode == MinMaxGradient::Mode::TwoColors)
                 return Json(Json::Array{plain.Write(gradient.colorMin), plain.Write(gradient.colorMax)});
             return plain.Write(gradient);
         },
         [](const Json& json) {
             const JsonMapper plain;
             // Tells two colours from one colour that is itself an array of numbers: the first
             // item decides. [[1, 0, 0, 1], [0, 0, 1, 1]] is a pair, and [1, 0, 0, 1] goes on as a
             // single colour.
             const bool two = json.IsArray() && json.Items().size() == 2 && !json.Items()[0].IsNumber();
             if (two)
                 return Value(MinMaxGradient(plain.Read<Color>(json.Items()[0]), plain.Read<Color>(json.Items()[1])));
             if (json.IsString() || json.IsArray())
                 return Value(MinMaxGradient(plain.Read<Color>(json)));
             // What is neither a string nor an array is read as an object of the registered
             // fields.
             return Value(plain.Read<MinMaxGradient>(json));
         }});
}

}  // namespace velk
