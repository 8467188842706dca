/*
 * Lays out a grid of vertices from pole to pole and joins neighbouring rings with two triangles
 * per cell.
 */
#pragma once

#include <cmath>
#include <cstdint>

#include "base/math/scalar.h"
#include "runtime/graphics/resources/mesh.h"

namespace velk::test {

/// A unit sphere of rings and segments, facing and with normals pointing outwards: a silhouette for rim lights and
/// the like.
inline Ref<Mesh> Sphere(int rings = 24, int segments = 32) {
    // Both counts must be above 0, as they are divisors below.
    MeshData data;
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = Math::PI * static_cast<float>(ring) / static_cast<float>(rings);
        // The last segment repeats the first one's position, so each ring has `segments` + 1
        // vertices: 33 by default, 825 in all.
        for (int segment = 0; segment <= segments; ++segment) {
            const float around = 2 * Math::PI * static_cast<float>(segment) / static_cast<float>(segments);
            Vertex vertex;
            vertex.position = {std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around)};
            vertex.normal = vertex.position;
            data.vertices.push_back(vertex);
        }
    }
    // Rows are `segments` + 1 long, to match the loop above: by default `at(1, 0)` is 33.
    const auto at = [&](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            // At the poles a whole ring falls on one point, so one of the two triangles there has
            // practically no area.
            data.AddTriangle(at(ring, segment), at(ring + 1, segment + 1), at(ring + 1, segment));
            data.AddTriangle(at(ring, segment), at(ring, segment + 1), at(ring + 1, segment + 1));
        }
    }
    const auto mesh = MakeRef<Mesh>();
    mesh->SetData(data);
    return mesh;
}

}  // namespace velk::test
