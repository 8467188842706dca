#pragma once

#include <limits>

#include "base/math/color.h"
#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk {

class ParticleSystem;

/// An extra point light that takes a slot of the `LightXManager` while it is enabled. A light enabled while every
/// slot is taken, or before the manager wakes, stays without one until it is enabled again.
class LightX final : public Component {
public:
    static constexpr float NO_FALLOFF = std::numeric_limits<float>::max();

    Vector3 Position() const;
    /// `color` × `intensity` × `intensityRatio`, alpha included.
    ::velk::Color Color() const { return color * (intensity * intensityRatio); }
    /// 0 for a range of `NO_FALLOFF`, else `rangeRatio` / `range`.
    float Atten() const { return range == NO_FALLOFF ? 0 : rangeRatio / range; }

    /// The slot; -1 when none.
    int index = -1;
    ::velk::Color color = ::velk::Color::White();
    float range = 1;
    float rangeRatio = 1;
    float intensity = 1;
    float intensityRatio = 1;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Transform> cacheTran;
};

/// Drives an X light from the particle system on its object: range from the size-over-lifetime curve, colour and
/// intensity from the colour-over-lifetime gradient, both at the system's playback time in seconds.
class LightXParticle final : public Component {
public:
    Ref<LightX> lightX;
    bool useParticleColor = true;
    bool sizeAffectsRange = true;
    bool alphaAffectsIntensity = true;
    float rangeMultiplier = 1;
    float intensityMultiplier = 1;

private:
    void OnCreate() override;
    void OnUpdate() override;

    Ref<ParticleSystem> particleSys;
    bool m_reported = false;
};

}  // namespace velk
