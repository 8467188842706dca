/*
 * Checks the deformation data of a mesh and applies its blend shapes to arrays of positions and
 * normals. Check sets the rules that ApplyBlendShapes counts on, above all frame weights that
 * strictly rise from above 0. The moves of the shapes are added one after another to the same
 * arrays, so several shapes combine.
 */
#include "runtime/graphics/resources/mesh_skin.h"

#include <algorithm>

#include "base/errors.h"

namespace velk {

bool MeshSkin::Mirrors(std::span<const Matrix4> bones) {
    // A negative determinant means a mirroring: a scale of (-1, 1, 1) gives -1, while two negative
    // axes give 1 and keep the winding. Without a usable bone the answer is false.
    const auto bone = std::ranges::find_if(bones, [](const Matrix4& m) { return m.Determinant3() != 0; });
    return bone != bones.end() && bone->Determinant3() < 0;
}

int MeshSkin::BlendShapeIndex(std::string_view name) const {
    const auto found = std::ranges::find(blendShapes, name, &BlendShape::name);
    return found == blendShapes.end() ? -1 : static_cast<int>(found - blendShapes.begin());
}

void MeshSkin::Check(std::size_t vertexCount) const {
    if (!boneWeights.empty() && boneWeights.size() != vertexCount)
        throw ArgumentException("The mesh's bone weights do not match its vertices.", "data");
    if (bindPoses.size() > MAX_BONES)
        throw ArgumentException("The mesh has more bones than a draw can take.", "data");
    // An index is checked only where its weight is not 0, so unused places may hold any number.
    for (const BoneWeight& weight : boneWeights)
        for (int i = 0; i < 4; ++i)
            if (weight.weights[i] != 0 && weight.bones[i] >= bindPoses.size())
                throw ArgumentException("A bone weight names a bone that the mesh lacks.", "data");
    for (const BlendShape& shape : blendShapes) {
        float last = 0;
        for (const BlendShapeFrame& frame : shape.frames) {
            if (frame.deltaVertices.size() != vertexCount ||
                (!frame.deltaNormals.empty() && frame.deltaNormals.size() != vertexCount))
                throw ArgumentException("A blend shape does not match the mesh's vertices.", "data");
            // Each weight must exceed the one before, starting from 0, so the division in
            // ApplyBlendShapes never has a zero divisor. Written as a negation, the test also
            // refuses NaN.
            if (!(frame.weight > last) || frame.weight > 100)
                throw ArgumentException("A blend shape's frames are out of order.", "data");
            last = frame.weight;
        }
    }
}

void MeshSkin::ApplyBlendShapes(std::span<const float> weights, std::span<Vector3> positions,
                                std::span<Vector3> normals) const {
    // Shapes without a weight stay at rest, and surplus weights are ignored.
    const std::size_t count = std::min(weights.size(), blendShapes.size());
    for (std::size_t shape = 0; shape < count; ++shape) {
        const std::vector<BlendShapeFrame>& frames = blendShapes[shape].frames;
        const float weight = weights[shape];
        if (weight == 0 || frames.empty())
            continue;
        // Between the two frames around the weight; below the first, from no change to it.
        std::size_t upper = 0;
        // Stops at the last frame even when the weight is beyond it.
        while (upper + 1 < frames.size() && frames[upper].weight < weight)
            ++upper;
        const float lowWeight = upper == 0 ? 0 : frames[upper - 1].weight;
        // With frames at 50 and 100, a weight of 75 gives t = 0.5 between them, and 25 gives 0.5
        // of the first frame. t is not clamped: 150 gives 2 and carries the move on past the last
        // frame.
        const float t = (weight - lowWeight) / (frames[upper].weight - lowWeight);
        // The member pointer picks vertex or normal moves, so both are mixed by the same code and
        // the same t.
        const auto move = [&](std::span<Vector3> targets, std::vector<Vector3> BlendShapeFrame::*deltas) {
            const std::vector<Vector3>& high = frames[upper].*deltas;
            const std::vector<Vector3>* below = upper == 0 ? nullptr : &(frames[upper - 1].*deltas);
            // An upper frame without normal moves leaves the normals alone; a lower frame without
            // them counts as no move.
            for (std::size_t v = 0; v < targets.size() && v < high.size(); ++v) {
                const Vector3 low = below && v < below->size() ? (*below)[v] : Vector3();
                targets[v] += low + (high[v] - low) * t;
            }
        };
        move(positions, &BlendShapeFrame::deltaVertices);
        move(normals, &BlendShapeFrame::deltaNormals);
    }
}

}  // namespace velk
