#pragma once

#include <vector>

#include "base/math/color.h"
#include "base/math/curve.h"

namespace velk {

/// Colour along a time from 0 to 1: colour and alpha keys blended linearly, each held at its end values outside.
struct Gradient {
    struct ColorKey {
        Color color;
        float time = 0;
        bool operator==(const ColorKey&) const = default;
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;
        bool operator==(const AlphaKey&) const = default;
    };

    /// In order of time. Without keys, white and opaque.
    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;

    Color Evaluate(float time) const;
    bool operator==(const Gradient&) const = default;
};

/// A number that a particle takes when it is born, or along its life: a constant, a random pick between two, or a
/// curve (or a random blend of two) times a multiplier.
struct MinMaxCurve {
    enum class Mode { Constant, TwoConstants, Curve, TwoCurves };

    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}
    MinMaxCurve(float min, float max) : mode(Mode::TwoConstants), constantMin(min), constantMax(max) {}
    MinMaxCurve(float multiplier, Curve curve)
        : mode(Mode::Curve), curveMultiplier(multiplier), curveMax(std::move(curve)) {}

    /// At `time` (the curves' own unit), for a particle whose random pick is `random`, from 0 to 1.
    float Evaluate(float time, float random = 1) const;

    Mode mode = Mode::Constant;
    float constantMin = 0;
    /// The constant, in mode `Constant`.
    float constantMax = 0;
    float curveMultiplier = 1;
    Curve curveMin;
    /// The curve, in mode `Curve`.
    Curve curveMax;
};

/// A colour in the same forms: one, a random pick between two, a gradient or a random blend of two.
struct MinMaxGradient {
    enum class Mode { Color, TwoColors, Gradient, TwoGradients };

    MinMaxGradient() = default;
    MinMaxGradient(Color color) : colorMin(color), colorMax(color) {}
    MinMaxGradient(Color min, Color max) : mode(Mode::TwoColors), colorMin(min), colorMax(max) {}
    MinMaxGradient(::velk::Gradient gradient) : mode(Mode::Gradient), gradientMax(std::move(gradient)) {}

    Color Evaluate(float time, float random = 1) const;

    Mode mode = Mode::Color;
    Color colorMin = Color::White();
    /// The colour, in mode `Color`.
    Color colorMax = Color::White();
    ::velk::Gradient gradientMin;
    /// The gradient, in mode `Gradient`.
    ::velk::Gradient gradientMax;
};

}  // namespace velk

namespace velk {

class JsonMapper;

/// Lets `mapper` read and write a `MinMaxCurve` also as a number (a constant) or as two numbers, and a
/// `MinMaxGradient` also as a colour or as two colours; any of them also as an object of its fields.
void AddMinMaxForms(JsonMapper& mapper);

}  // namespace velk
