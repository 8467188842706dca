#pragma once

#include <cstdint>

#include "base/math/matrix4.h"
#include "base/math/shapes.h"
#include "runtime/graphics/post_processing/volume_profile.h"
#include "runtime/scene/component.h"

namespace velk {

/// Where a local volume acts, in its transform's space: a box or a sphere.
struct VolumeShape {
    enum class Kind { Box, Sphere };

    Kind kind = Kind::Box;
    Vector3 center;
    /// The box's full size; the sphere's radius is its x.
    Vector3 size = Vector3::One();
};

/// Post-processing values for the cameras that it reaches: everywhere when global, else within its shape and, fading
/// out, within `blendDistance` of it. Cameras blend it when its object's layer is in their volume layer mask; higher
/// priorities are applied later and so win.
class Volume final : public Component {
public:
    /// 0 inside the shape, or for a global volume; the world distance to the shape otherwise.
    float DistanceTo(Vector3 point) const;
    /// What it adds at `point`, from 0 to 1.
    float WeightAt(Vector3 point) const;

    bool isGlobal = true;
    VolumeShape shape;
    float blendDistance = 0;
    /// From 0 to 1.
    float weight = 1;
    float priority = 0;
    Ref<VolumeProfile> profile;

private:
    void OnEnable() override;
    void OnDisable() override;

    /// The inverse of the transform as last seen, which rarely changes, and the transform's count of changes then.
    mutable Matrix4 m_worldToLocal;
    mutable std::uint32_t m_seenWorldChanges = 0;
    mutable bool m_seen = false;
};

/// Blends the volumes into a camera's stack. Main thread only.
struct VolumeManager {
    /// Resets `stack`, then blends every enabled volume on a layer of `layerMask` that reaches `position`, from
    /// the lowest priority up. A component becomes active when a reaching volume holds it active. Allocates nothing.
    static void Update(VolumeStack& stack, Vector3 position, std::uint32_t layerMask);
    /// Enabled, in the order they were enabled.
    static const std::vector<Volume*>& Volumes();
};

}  // namespace velk
