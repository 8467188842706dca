/*
 * Maps linear progress to eased progress through a table of curves indexed by EaseType. Out and
 * InOut derive the other forms from an "in" curve, and Ease picks the row and calls it. The table
 * also supplies the registered names, so a new type needs its enumerator and its row at the same
 * position.
 */
#include "ui/tween/easing.h"

#include "base/math/scalar.h"
#include "base/reflection/describe.h"

namespace velk {
namespace {

using Easing = float (*)(float);

constexpr float OVERSHOOT = 1.70158f;

// Each family is written once, as its "in" form; `Out` and `InOut` make the other two.

template <int POWER>
float Power(float t) {
    if constexpr (POWER == 1)
        return t;
    else
        return t * Power<POWER - 1>(t);
}

float Sine(float t) {
    return 1 - std::cos(t * Math::PI / 2);
}

float Expo(float t) {
    // Gives 2^-10, about 0.001, at 0; Ease returns the exact end without calling it.
    return std::exp2(10 * (t - 1));
}

float Circ(float t) {
    return 1 - std::sqrt(std::max(1 - t * t, 0.0f));
}

float Overshooting(float t, float overshoot) {
    // Is 1 at 1 for any overshoot, and negative between 0 and overshoot / (overshoot + 1), about
    // 0.63 for 1.70158.
    return t * t * ((overshoot + 1) * t - overshoot);
}

float Back(float t) {
    return Overshooting(t, OVERSHOOT);
}

/// For the in-out form, whose halves would otherwise overshoot half as far.
float WideBack(float t) {
    return Overshooting(t, OVERSHOOT * 1.525f);
}

float Elastic(float t) {
    constexpr float PERIOD = 0.3f;
    // At 1 the sine's angle is -PI / 2, so the two minus signs cancel and the result is 1.
    return -Expo(t) * std::sin((t - 1 - PERIOD / 4) * 2 * Math::PI / PERIOD);
}

float Bounce(float t) {
    const float left = 1 - t;
    // 7.5625 is 2.75 squared, so a hop comes down to 0 at its borders: the second reaches 0.5 /
    // 2.75 to either side of its middle, and 0.25 - 0.5 * 0.5 is 0.
    const auto hop = [left](float middle, float height) { return height - 7.5625f * Power<2>(left - middle / 2.75f); };
    return left < 1 / 2.75f      ? hop(0, 1)
           : left < 2 / 2.75f    ? hop(1.5f, 0.25f)
           : left < 2.5f / 2.75f ? hop(2.25f, 0.0625f)
                                 : hop(2.625f, 0.015625f);
}

float Spring(float t) {
    // A t above 1 would give pow a negative base, which with the exponent 2.2 is NaN.
    t = Math::Clamp01(t);
    return (std::sin(t * Math::PI * (0.2f + 2.5f * Power<3>(t))) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
}

template <Easing IN>
float Out(float t) {
    return 1 - IN(1 - t);
}

template <Easing IN>
float InOut(float t) {
    // For the square, 0.25 gives 0.5 * 0.5 / 2 = 0.125 and 0.75 gives 1 - 0.125 = 0.875; the
    // halves meet at 0.5.
    return t < 0.5f ? IN(2 * t) / 2 : 1 - IN(2 - 2 * t) / 2;
}

/// In the order of `EaseType`.
constexpr std::pair<const char*, Easing> EASINGS[] = {
    // clang-format off
    {"easeInQuad", Power<2>},   {"easeOutQuad", Out<Power<2>>},   {"easeInOutQuad", InOut<Power<2>>},
    {"easeInCubic", Power<3>},  {"easeOutCubic", Out<Power<3>>},  {"easeInOutCubic", InOut<Power<3>>},
    {"easeInQuart", Power<4>},  {"easeOutQuart", Out<Power<4>>},  {"easeInOutQuart", InOut<Power<4>>},
    {"easeInQuint", Power<5>},  {"easeOutQuint", Out<Power<5>>},  {"easeInOutQuint", InOut<Power<5>>},
    {"easeInSine", Sine},       {"easeOutSine", Out<Sine>},       {"easeInOutSine", InOut<Sine>},
    {"easeInExpo", Expo},       {"easeOutExpo", Out<Expo>},       {"easeInOutExpo", InOut<Expo>},
    {"easeInCirc", Circ},       {"easeOutCirc", Out<Circ>},       {"easeInOutCirc", InOut<Circ>},
    {"linear", Power<1>},       {"spring", Spring},
    {"easeInBounce", Bounce},   {"easeOutBounce", Out<Bounce>},   {"easeInOutBounce", InOut<Bounce>},
    {"easeInBack", Back},       {"easeOutBack", Out<Back>},       {"easeInOutBack", InOut<WideBack>},
    {"easeInElastic", Elastic}, {"easeOutElastic", Out<Elastic>}, {"easeInOutElastic", InOut<Elastic>},
    {"punch", Power<1>},
    // clang-format on
};

[[maybe_unused]] const auto registration = [] {
    TypeBuilder<EaseType> type("EaseType");
    for (int number = 0; const auto& easing : EASINGS)
        type.Enumerators({{easing.first, static_cast<EaseType>(number++)}});
    return type;
}();

}  // namespace

float Ease(EaseType type, float t) {
    const auto index = static_cast<std::size_t>(type);
    // A negative number turns into a huge index, so it is linear too.
    return t == 0 || t == 1 || index >= std::size(EASINGS) ? t : EASINGS[index].second(t);
}

}  // namespace velk
