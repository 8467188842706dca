#pragma once

#include <span>
#include <vector>

#include "base/math/color.h"
#include "base/math/shapes.h"
#include "runtime/graphics/resources/gpu_asset.h"
#include "runtime/graphics/resources/mesh_skin.h"

namespace velk {

struct Vertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv;
    /// Of length 1; what lit shaders light by. Flat things face -z.
    Vector3 normal{0, 0, -1};
    /// Of length 1, along the texture's u; the bitangent, along its v, is `Cross(normal, tangent.xyz) * tangent.w`,
    /// w being 1 or -1. All 0 when the mesh has none: a normal map then works its frame out from the texture
    /// coordinates on the screen.
    Vector4 tangent;
    /// The second set of texture coordinates, for the textures that ask for it.
    Vector2 uv2;
};

/// How a mesh's indices join its vertices.
enum class MeshTopology : std::uint8_t {
    /// Each three make a triangle.
    Triangles,
    /// Each two make a line one pixel wide, which has no faces and takes no light.
    Lines,
};

/// Triangles as they are put together. They face the side from which they are clockwise.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    MeshTopology topology = MeshTopology::Triangles;
    /// Bones and blend shapes, for a `SkinnedMeshRenderer`.
    MeshSkin skin;

    void Clear();
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    /// The triangles (0, 1, 2) and (2, 3, 0).
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    /// In the plane z = 0, from the bottom left and clockwise.
    void AddRect(Rect rect, Color32 color, Rect uv = {0, 0, 1, 1});

    /// Moves the vertices and turns their normals by `skin`'s blend shapes at these weights (100 being a shape's
    /// full frame), as a skinned-mesh renderer does before its bones; the blend shapes are kept.
    void ApplyBlendShapes(std::span<const float> weights);
    /// Each vertex's normal becomes the average of the faces of its triangles, weighted by their area.
    void RecalculateNormals();
    /// Each vertex's tangent from its triangles' texture coordinates, square to its normal, with the side of its
    /// bitangent. A vertex whose triangles have no spread of coordinates keeps its tangent.
    void RecalculateTangents();

    /// Three vertices for each triangle.
    std::vector<Vertex> TriangleStream() const;
    void SetTriangleStream(std::vector<Vertex> stream);
};

class Mesh final : public GpuAsset {
public:
    /// From -0.5 to 0.5, facing -z.
    static Ref<Mesh> Quad();

    const MeshData& Data() const { return m_data; }
    /// Throws `ArgumentException` for an index without a vertex, an unfinished triangle or a skin that doesn't fit.
    void SetData(const MeshData& data);
    const Bounds& GetBounds() const { return m_bounds; }

private:
    MeshData m_data;
    Bounds m_bounds;
};

}  // namespace velk
