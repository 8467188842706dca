#pragma once

#include <span>

#include "base/math/color.h"
#include "base/math/shapes.h"
#include "runtime/scene/component.h"

namespace velk {

/// The numbers appear in stored data.
enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

/// Lights the lit shaders while it is active and enabled. A directional light shines along its transform's +z from
/// infinitely far; a spot light shines along +z within `spotAngle`; point and spot lights fade out at `range`.
/// Main thread only.
class Light final : public Component {
public:
    /// The active and enabled lights, in the order in which they were enabled.
    static std::span<Light* const> Active();
    /// The brightest active directional light: the one that casts the main shadows. Empty when there is none.
    static Ref<Light> Main();

    /// `color` times `intensity`.
    Color FinalColor() const { return color * intensity; }
    bool ReachesLayer(int layer) const { return cullingMask >> (layer & 31) & 1; }
    /// How much it matters to things in `box`, for choosing the few lights that each draw gets: directional lights
    /// first, then by brightness over distance; 0 when it can't reach the box at all.
    float ImportanceFor(const Bounds& box) const;

    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;
    /// The full angle of a spot light's cone, in degrees.
    float spotAngle = 30;
    /// The full angle within which a spot light shines at full strength, in degrees; only the grid lights read it.
    float innerSpotAngle = 0;
    LightShadows shadows = LightShadows::None;
    /// From 0 (no shadow) to 1.
    float shadowStrength = 1;
    /// Along the light, in world units, to keep surfaces from shadowing themselves.
    float shadowBias = 0.05f;
    /// The layers that it lights.
    std::uint32_t cullingMask = ~0u;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace velk
