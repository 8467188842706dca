#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/math/matrix4.h"
#include "base/math/vector.h"

namespace velk {

/// Up to four bones that move one vertex, by indices into the mesh's bind poses. Weights are used as they are.
struct BoneWeight {
    std::array<std::uint8_t, 4> bones{};
    std::array<float, 4> weights{};

    bool operator==(const BoneWeight&) const = default;
};

/// A blend shape at one weight: how far each vertex moves.
struct BlendShapeFrame {
    /// Up to 100.
    float weight = 100;
    /// One for each vertex.
    std::vector<Vector3> deltaVertices;
    /// Empty, or one for each vertex.
    std::vector<Vector3> deltaNormals;
};

/// A named change of shape, with frames in order of weight; between two, the moves are mixed.
struct BlendShape {
    std::string name;
    std::vector<BlendShapeFrame> frames;
};

/// What lets a mesh be deformed: blend shapes, then bones.
struct MeshSkin {
    /// The most bones that one draw can take.
    static constexpr int MAX_BONES = 128;

    /// Empty, or one for each vertex.
    std::vector<BoneWeight> boneWeights;
    /// For each bone, from the mesh's space to the bone's at rest.
    std::vector<Matrix4> bindPoses;
    std::vector<BlendShape> blendShapes;

    bool HasBones() const { return !boneWeights.empty(); }
    /// Whether bone matrices turn the mesh inside out, so that its triangles run the other way round. The first bone
    /// that doesn't flatten its vertices stands for them all.
    static bool Mirrors(std::span<const Matrix4> bones);
    /// -1 when there is none.
    int BlendShapeIndex(std::string_view name) const;
    /// Throws `ArgumentException` for counts that don't match `vertexCount`, a bone index past the bind poses,
    /// more than `MAX_BONES` bones or frames out of order.
    void Check(std::size_t vertexCount) const;
    /// `positions` and `normals` moved by the shapes at these weights (0 to 100, one for each shape). `normals` may be
    /// empty; they are not made of unit length again.
    void ApplyBlendShapes(std::span<const float> weights, std::span<Vector3> positions,
                          std::span<Vector3> normals = {}) const;
};

}  // namespace velk
