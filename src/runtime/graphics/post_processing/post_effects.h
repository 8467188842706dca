#pragma once

#include <string_view>

#include "runtime/graphics/post_processing/volume_component.h"

namespace velk {

class Material;
class Texture;

/// Exposure in stops, contrast and saturation from -100 to 100, and a colour that multiplies the picture.
class ColorAdjustments final : public VolumeComponent {
public:
    static constexpr std::string_view NAME = "ColorAdjustments";

    ColorAdjustments() { AddParameters({&postExposure, &contrast, &colorFilter, &saturation}); }

    FloatParameter postExposure{0};
    ClampedFloatParameter contrast{0, -100, 100};
    ColorParameter colorFilter{Color::White()};
    ClampedFloatParameter saturation{0, -100, 100};
};

enum class TonemappingMode { None, Neutral, ACES };

/// How the high range of the scene is brought into 0 to 1 at the end. Without it, values above 1 are cut.
class Tonemapping final : public VolumeComponent {
public:
    Tonemapping() { AddParameters({&mode}); }

    EnumParameter<TonemappingMode> mode{TonemappingMode::None};
};

/// A glow around what is brighter than the threshold.
class Bloom final : public VolumeComponent {
public:
    Bloom() { AddParameters({&threshold, &intensity, &scatter, &tint}); }

    bool IsActive() const override { return active && intensity.Value() > 0; }

    ClampedFloatParameter threshold{0.9f, 0, 100};
    ClampedFloatParameter intensity{0, 0, 100};
    /// How far the glow spreads, from 0 to 1.
    ClampedFloatParameter scatter{0.7f, 0, 1};
    ColorParameter tint{Color::White()};
};

/// Darkens the picture towards its edges, from `center` (0 to 1 across the picture) outwards.
class Vignette final : public VolumeComponent {
public:
    static constexpr std::string_view NAME = "Vignette";

    Vignette() { AddParameters({&color, &center, &intensity, &smoothness, &rounded}); }

    bool IsActive() const override { return active && intensity.Value() > 0; }

    ColorParameter color{Color::Black()};
    Vector2Parameter center{{0.5f, 0.5f}};
    ClampedFloatParameter intensity{0, 0, 1};
    ClampedFloatParameter smoothness{0.2f, 0.01f, 1};
    /// A circle whatever the picture's shape; else it follows the picture's sides.
    BoolParameter rounded{false};
};

/// The fast depth of field: blurs what lies beyond `start`, fully from `end` on, by up to `maxRadius` pixels times
/// `strength`. Cut-scenes, the quality settings and the engine bridge all drive this one component.
class FastDepthOfField final : public VolumeComponent {
public:
    static constexpr std::string_view NAME = "FastDepthOfField";
    /// The blur's detail for every camera, set by quality: 2 takes two rings of eight taps round each pixel, 1 one
    /// ring of eight, 0 (and below) one ring of four.
    static inline int quality = 2;

    FastDepthOfField() { AddParameters({&start, &end, &strength, &maxRadius}); }

    bool IsActive() const override { return active && strength.Value() > 0 && maxRadius.Value() > 0; }

    FloatParameter start{10};
    FloatParameter end{30};
    ClampedFloatParameter strength{1, 0, 1};
    ClampedFloatParameter maxRadius{2, 0, 8};
};

/// Scales the picture so that its mean brightness meets the key value, which is in stops above middle grey and
/// adds to what the scene asks for.
class AutoExposure final : public VolumeComponent {
public:
    AutoExposure() { AddParameters({&keyValue, &keyValueAdd, &minExposure, &maxExposure}); }

    FloatParameter keyValue{0};
    /// Added to the key value, in stops: what a weather brightens the picture by.
    FloatParameter keyValueAdd{0};
    /// In stops.
    FloatParameter minExposure{-6};
    FloatParameter maxExposure{6};
};

}  // namespace velk
