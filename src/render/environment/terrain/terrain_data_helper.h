#pragma once

#include <cstdint>
#include <vector>

#include "base/math/vector.h"
#include "runtime/scene/ref.h"

namespace velk {

class TerrainData;

/// Samples the active terrain's heights, normals and layer weights on the processor, in metres from its corner.
/// Without an active terrain it throws, as it does for a layer that the terrain doesn't have.
class TerrainDataHelper {
public:
    static constexpr std::uint32_t kMaxHeight = 32766;

    TerrainDataHelper();

    /// At a height-map sample, clamped to the map; in metres.
    float GetHeight(float x, float y) const;
    /// Between samples: each cell is two planar triangles split along its (0, 0)-(1, 1) diagonal.
    float GetMapHeight(float x, float z) const;
    Vector3 GetTerrainPos(float x, float z) const { return {x, GetMapHeight(x, z), z}; }
    Vector3 GetNormal(float x, float y) const;
    void getSplatUVParam(int chanel, Vector2& scale, Vector2& offset) const;
    /// A bit for each layer weighing more than 0.1 there; 0 outside the map.
    int GetAlphaKey(float x, float z) const;
    int GetAlphaCount(float x, float z) const;
    /// Blended from the four nearest weights.
    float GetAlpha(float x, float z, int chanel) const;
    /// Clamped to the map.
    float GetAlphaPoint(int xp, int zp, int chanel) const;

    float m_mapWdith = 0;
    float m_mapHeight = 0;
    /// [row z][column x], 0 to 1.
    std::vector<float> terrainHeightData;
    /// [row z][column x][layer].
    std::vector<float> alphaMap;
    Vector3 heightmapScale;
    Ref<TerrainData> tData;

private:
    int Layer(int chanel) const;
    int m_resolution = 0;
    int m_alphaResolution = 0;
    int m_layers = 0;
    Vector3 m_size;
};

}  // namespace velk
