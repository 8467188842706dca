/*
 * Builds and alters triangle lists on the processor and hands finished ones to a mesh asset. The
 * building methods append vertices and indices, and the recalculating ones add up a contribution
 * from each triangle at its corners, then settle each vertex. Tangents are made square to the
 * normals, so normals must be final before tangents are worked out. Mesh::SetData checks
 * everything before it stores the data, takes the bounds and marks the asset as changed.
 */
#include "runtime/graphics/resources/mesh.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_TYPE(Mesh, "Mesh").Base<Asset>();

void MeshData::Clear() {
    vertices.clear();
    indices.clear();
    skin = {};
}

void MeshData::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    // Taken before the vertices are added: with 4 vertices already present, the triangles are (4,
    // 5, 6) and (6, 7, 4).
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void MeshData::AddRect(Rect rect, Color32 color, Rect uv) {
    // Both arguments are 0 or 1 and pick a side of the rectangle and of its texture area alike.
    // The vertex keeps its default normal, facing -z.
    const auto corner = [&](float right, float top) {
        return Vertex{{rect.x + rect.width * right, rect.y + rect.height * top, 0},
                      color,
                      {uv.x + uv.width * right, uv.y + uv.height * top}};
    };
    AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
}

void MeshData::RecalculateNormals() {
    std::vector<Vector3> sums(vertices.size());
    // One or two indices left over at the end are passed by.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = At(indices, i), b = At(indices, i + 1), c = At(indices, i + 2);
        const Vector3 pa = At(vertices, a).position, pb = At(vertices, b).position, pc = At(vertices, c).position;
        // Clockwise triangles face the viewer, so the left-handed cross product points towards it.
        const Vector3 face = Vector3::Cross(pb - pa, pc - pa);
        // The cross product is twice as long as the triangle's area, so adding it as it is gives
        // large faces more say. For corners (0, 0), (0, 1) and (1, 1) it is (0, 0, -1).
        for (const std::uint32_t corner : {a, b, c})
            sums[corner] = sums[corner] + face;
    }
    // A vertex without triangles, or whose faces cancel out, keeps the normal it had.
    for (std::size_t i = 0; i < vertices.size(); ++i)
        if (sums[i].SqrMagnitude() > 0)
            vertices[i].normal = sums[i].Normalized();
}

void MeshData::ApplyBlendShapes(std::span<const float> weights) {
    // The skin works on plain arrays of vectors, so positions and normals are copied out and back.
    // The result replaces the vertices, so a second call moves them further from where the first
    // left them.
    std::vector<Vector3> positions(vertices.size()), normals(vertices.size());
    std::ranges::transform(vertices, positions.begin(), &Vertex::position);
    std::ranges::transform(vertices, normals.begin(), &Vertex::normal);
    skin.ApplyBlendShapes(weights, positions, normals);
    for (std::size_t v = 0; v < positions.size(); ++v) {
        vertices[v].position = positions[v];
        if (normals[v].SqrMagnitude() > 0)
            vertices[v].normal = normals[v].Normalized();
    }
}

void MeshData::RecalculateTangents() {
    std::vector<Vector3> alongU(vertices.size()), alongV(vertices.size());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = At(indices, i), b = At(indices, i + 1), c = At(indices, i + 2);
        const Vertex &va = At(vertices, a), &vb = At(vertices, b), &vc = At(vertices, c);
        const Vector3 e1 = vb.position - va.position, e2 = vc.position - va.position;
        const Vector2 d1 = vb.uv - va.uv, d2 = vc.uv - va.uv;
        // Twice the signed area of the triangle in texture space, negative where the texture is
        // mirrored or runs the other way round. Near 0 it gives no direction, and the triangle is
        // skipped.
        const float area = d1.x * d2.y - d2.x * d1.y;
        if (std::abs(area) < 1e-12f)
            continue;
        // Weighted by the triangle's size in space, as the edges are not normalised.
        const float r = area > 0 ? 1.0f : -1.0f;
        // Solves the two edges for the directions in which u and v grow. Only the sign of the area
        // is used, as the length is normalised away later. Edges (0, 1, 0) and (1, 1, 0) with the
        // same texture steps give u = (1, 0, 0) and v = (0, 1, 0).
        const Vector3 u = (e1 * d2.y - e2 * d1.y) * r, v = (e2 * d1.x - e1 * d2.x) * r;
        for (const std::uint32_t corner : {a, b, c}) {
            alongU[corner] = alongU[corner] + u;
            alongV[corner] = alongV[corner] + v;
        }
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        Vertex& vertex = vertices[i];
        // Takes out the part along the normal, leaving the tangent in the surface; this relies on
        // a normal of length 1.
        const Vector3 square = alongU[i] - vertex.normal * Vector3::Dot(vertex.normal, alongU[i]);
        if (square.SqrMagnitude() < 1e-20f)
            continue;
        const Vector3 tangent = square.Normalized();
        // Compares the bitangent that a shader would rebuild with the summed v direction. With
        // normal (0, 0, -1), tangent (1, 0, 0) and v = (0, 1, 0) the cross product is (0, -1, 0),
        // so w is -1.
        const float side = Vector3::Dot(Vector3::Cross(vertex.normal, tangent), alongV[i]) < 0 ? -1.0f : 1.0f;
        vertex.tangent = {tangent.x, tangent.y, tangent.z, side};
    }
}

std::vector<Vertex> MeshData::TriangleStream() const {
    std::vector<Vertex> stream;
    stream.reserve(indices.size());
    for (const std::uint32_t index : indices)
        stream.push_back(At(vertices, index));
    return stream;
}

void MeshData::SetTriangleStream(std::vector<Vertex> stream) {
    vertices = std::move(stream);
    // Rounds down to whole triangles: 7 vertices give 6 indices, and the last vertex stays unused.
    indices.resize(vertices.size() / 3 * 3);
    std::iota(indices.begin(), indices.end(), 0);
}

Ref<Mesh> Mesh::Quad() {
    // Made on the first call and shared from then on, so changing its data changes it for every
    // holder.
    static Ref<Mesh> quad;
    if (!quad) {
        MeshData data;
        data.AddRect({-0.5f, -0.5f, 1, 1}, Vertex().color);
        quad = MakeRef<Mesh>();
        quad->SetData(data);
    }
    return quad;
}

void Mesh::SetData(const MeshData& data) {
    // The checks come before the first assignment, so a mesh that is refused leaves the old data
    // in place.
    const std::size_t perPrimitive = data.topology == MeshTopology::Lines ? 2 : 3;
    if (data.indices.size() % perPrimitive != 0 ||
        (!data.indices.empty() && std::ranges::max(data.indices) >= data.vertices.size()))
        throw ArgumentException("The mesh's triangles do not match its vertices.", "data");
    data.skin.Check(data.vertices.size());
    m_data = data;

    // Starts from the first vertex and not from zero, which would stretch the box to the origin. A
    // mesh without vertices gets an empty box there.
    Vector3 min = data.vertices.empty() ? Vector3() : data.vertices.front().position;
    Vector3 max = min;
    for (const Vertex& vertex : data.vertices) {
        min = Vector3::Min(min, vertex.position);
        max = Vector3::Max(max, vertex.position);
    }
    m_bounds = Bounds::Between(min, max);
    MarkChanged();
}

}  // namespace velk
