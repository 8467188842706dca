/*
 * Decides what a view can see. A view-projection matrix becomes six inward-facing planes, and a
 * box is rejected once it lies wholly behind one of them. `Culling::Cull` puts renderers, lights
 * and reflection probes through that test and collects those that pass in a result whose memory is
 * reused.
 */
#include "runtime/graphics/culling.h"

#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/reflection_probe.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk {
namespace {

// Scales the distance by the same factor as the normal, so that the plane measures true lengths. A
// row without a direction is left as it is, to avoid dividing by zero.
Plane PlaneOf(Vector4 row) {
    const Vector3 normal(row.x, row.y, row.z);
    const float length = normal.Magnitude();
    Plane plane;
    plane.normal = length > 0 ? normal / length : normal;
    plane.distance = length > 0 ? row.w / length : row.w;
    return plane;
}

}  // namespace

Frustum Frustum::FromMatrix(const Matrix4& m) {
    // The matrix is stored by columns, so a row is the same component of all four.
    const auto row = [&](float Vector4::*component) {
        return Vector4(m.columns[0].*component, m.columns[1].*component, m.columns[2].*component,
                       m.columns[3].*component);
    };
    const Vector4 x = row(&Vector4::x), y = row(&Vector4::y), z = row(&Vector4::z), w = row(&Vector4::w);
    // A point is in view while -w <= x <= w, and likewise for y and z. The left plane is therefore
    // w + x >= 0 and the right one w - x >= 0.
    return {{PlaneOf(w + x), PlaneOf(w - x), PlaneOf(w + y), PlaneOf(w - y), PlaneOf(w + z), PlaneOf(w - z)}};
}

bool Frustum::TestPlanes(std::span<const Plane> planes, const Bounds& box) {
    for (const Plane& plane : planes) {
        // The box's reach towards the normal, against the distance of its centre.
        const Vector3 n = plane.normal;
        // Extents of (1, 2, 3) against the normal (0, 1, 0) reach 2, so the box fails only when
        // its centre is more than 2 behind the plane.
        const float reach =
            std::abs(n.x) * box.extents.x + std::abs(n.y) * box.extents.y + std::abs(n.z) * box.extents.z;
        if (plane.DistanceTo(box.center) + reach < 0)
            return false;
    }
    return true;
}

void Frustum::Cull(std::span<const Bounds> boxes, std::vector<int>& visible) const {
    visible.clear();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (Intersects(boxes[i]))
            visible.push_back(static_cast<int>(i));
}

void CullingResults::Clear() {
    renderers.clear();
    lights.clear();
    reflectionProbes.clear();
}

void Culling::Cull(const Frustum& frustum, std::uint32_t layerMask, CullingResults& results) {
    results.Clear();
    for (Renderer* renderer : Renderers()) {
        const int layer = renderer->GetSceneObject()->Layer();
        // The shift binds tighter than the `&`. Masking the layer with 31 keeps the shift within
        // the mask's 32 bits.
        if ((layerMask >> (layer & 31) & 1) && frustum.Intersects(renderer->GetBounds()))
            results.renderers.push_back(renderer);
    }
    for (Light* light : Light::Active()) {
        // Directional lights have no place to test. Every other type is tested by a box reaching
        // `range` each way from its position, whatever its direction.
        const bool seen = light->type == LightType::Directional ||
                          frustum.Intersects({light->GetTransform()->Position(), Vector3::One() * light->range});
        if (seen)
            results.lights.push_back(light);
    }
    // Stable, so lights keep their order within each of the two groups.
    std::ranges::stable_partition(results.lights, [](Light* light) { return light->type == LightType::Directional; });
    for (ReflectionProbe* probe : ReflectionProbe::Active())
        if (frustum.Intersects(probe->GetBounds()))
            results.reflectionProbes.push_back(probe);
}

}  // namespace velk
