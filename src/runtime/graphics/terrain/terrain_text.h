#pragma once

#include "runtime/graphics/terrain/terrain_data.h"

namespace velk {

class Json;
class JsonMapper;

/// A terrain as ".terrain" text: "heightmapResolution" and "heights" (that many squared, row by row, from 0 to 1),
/// "size" (width, greatest height, length), "layers" (each a "diffuseTexture" and optionally a "normalMapTexture",
/// "normalScale", "tileSize" and "tileOffset"), and "alphamapResolution" with "alphamaps" (that many squared points,
/// each a weight for every layer; both left out, the first layer lies everywhere).
struct TerrainText {
    /// Follows texture references through `mapper`. Throws `FormatException` for arrays whose lengths don't fit, and
    /// what `TerrainData` throws for resolutions and sizes out of range.
    static Ref<TerrainData> Read(const Json& json, const JsonMapper& mapper);
};

}  // namespace velk
