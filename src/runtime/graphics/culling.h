#pragma once

#include <array>
#include <span>
#include <vector>

#include "base/math/matrix4.h"
#include "base/math/shapes.h"

namespace velk {

class Light;
class ReflectionProbe;
class Renderer;

/// What a view sees: six planes in the order left, right, bottom, top, near, far, with their normals inward.
struct Frustum {
    std::array<Plane, 6> planes;

    /// The planes of a projection times a view; its clip space has depth from -1 to 1.
    static Frustum FromMatrix(const Matrix4& viewProjection);
    /// Whether the box is inside or crosses every plane. May say yes for a box just outside a corner.
    static bool TestPlanes(std::span<const Plane> planes, const Bounds& box);
    bool Intersects(const Bounds& box) const { return TestPlanes(planes, box); }
    /// Replaces `visible` by the places of the boxes that meet it, in order.
    void Cull(std::span<const Bounds> boxes, std::vector<int>& visible) const;
};

/// What a view sees of the scene.
struct CullingResults {
    /// Active and enabled renderers on a seen layer whose bounds meet the frustum.
    std::vector<Renderer*> renderers;
    /// Lights that may light something in view, directional ones first.
    std::vector<Light*> lights;
    std::vector<ReflectionProbe*> reflectionProbes;

    void Clear();
};

/// Main thread only.
struct Culling {
    /// Fills `results`, reusing its memory. `layerMask` has a bit for each layer.
    static void Cull(const Frustum& frustum, std::uint32_t layerMask, CullingResults& results);
    /// The active and enabled renderers, in the order they were enabled.
    static std::span<Renderer* const> Renderers();
};

}  // namespace velk
