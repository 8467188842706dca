#pragma once

#include <string>

#include "runtime/graphics/resources/mesh.h"

namespace velk {

class Json;

/// A mesh as ".mesh" text: flat arrays of numbers under "positions" (3 a vertex), "normals" (3, optional),
/// "colors" (4 bytes a vertex, optional), "uvs" (2, optional), "indices", and for a skin "boneIndices" and
/// "boneWeights" (4 a vertex), "bindPoses" (16 a bone, column by column) and "blendShapes" (each a "name" and
/// "frames" of a "weight", "deltas" and optionally "normalDeltas", 3 a vertex).
struct MeshText {
    static std::string Write(const MeshData& data);
    /// Throws `FormatException` for arrays whose lengths don't fit, and what `Mesh::SetData` throws.
    static MeshData Read(const Json& json);
};

}  // namespace velk
