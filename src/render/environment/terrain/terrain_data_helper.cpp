/*
 * Answers point queries about the active terrain from copies of its heights and layer weights,
 * which the constructor takes once, so later edits to them need a new object. GetNormal reads
 * through GetMapHeight, and that through GetHeight; GetAlpha blends what GetAlphaPoint reads.
 * getSplatUVParam instead asks the terrain data for its layers at each call.
 */
#include "render/environment/terrain/terrain_data_helper.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "base/errors.h"
#include "base/math/scalar.h"
#include "base/text/format.h"
#include "runtime/graphics/terrain/terrain.h"

namespace velk {

TerrainDataHelper::TerrainDataHelper() {
    const Ref<Terrain> terrain = Terrain::Active();
    tData = terrain->terrainData;
    m_resolution = tData->HeightmapResolution();
    m_mapWdith = m_mapHeight = static_cast<float>(m_resolution);
    terrainHeightData = tData->GetHeights(0, 0, m_resolution, m_resolution);
    heightmapScale = tData->HeightmapScale();
    m_alphaResolution = tData->AlphamapResolution();
    m_layers = tData->AlphamapLayers();
    alphaMap = tData->GetAlphamaps(0, 0, m_alphaResolution, m_alphaResolution);
    m_size = tData->Size();
}

// Guards the index into the interleaved weights: with 3 layers, layer 3 of one texel would read
// layer 0 of the next.
int TerrainDataHelper::Layer(int chanel) const {
    if (chanel < 0 || chanel >= m_layers)
        throw IndexOutOfRangeException(Format("The terrain has no layer {0}", chanel));
    return chanel;
}

float TerrainDataHelper::GetHeight(float x, float y) const {
    // The clamp lets GetMapHeight ask for the sample after the last one: on a map of 513 samples,
    // column 513 reads column 512.
    const int column = std::clamp(Math::ToInt(x), 0, m_resolution - 1);
    const int row = std::clamp(Math::ToInt(y), 0, m_resolution - 1);
    return terrainHeightData[static_cast<std::size_t>(row * m_resolution + column)] * heightmapScale.y;
}

float TerrainDataHelper::GetMapHeight(float x, float z) const {
    const float gx = x / heightmapScale.x, gz = z / heightmapScale.z;
    const float x0 = std::trunc(gx), z0 = std::trunc(gz);
    const float fx = gx - x0, fz = gz - z0;
    const float h00 = GetHeight(x0, z0);
    // Picks the triangle that holds the point and walks its edges, x first here, z first below.
    // With h00 = 0, h10 = 2, h11 = 3, fx = 0.75 and fz = 0.25 the height is 0 + 0.75 * 2 + 0.25 *
    // 1 = 1.75. On the diagonal both formulas agree.
    if (fx > fz) {
        const float h10 = GetHeight(x0 + 1, z0);
        return h00 + fx * (h10 - h00) + fz * (GetHeight(x0 + 1, z0 + 1) - h10);
    }
    const float h01 = GetHeight(x0, z0 + 1);
    return h00 + fx * (GetHeight(x0 + 1, z0 + 1) - h01) + fz * (h01 - h00);
}

// A Sobel filter over the eight heights one metre around the point; its negated sums tilt the
// normal away from rising ground. The fixed y of 5 rules out a zero length, so flat ground gives
// (0, 1, 0).
Vector3 TerrainDataHelper::GetNormal(float x, float y) const {
    const auto h = [&](float dx, float dy) { return GetMapHeight(x + dx, y + dy); };
    const float dx = m_size.x / static_cast<float>(m_alphaResolution - 1);
    const float dz = m_size.z / static_cast<float>(m_alphaResolution - 1);
    const float nx = -((h(1, -1) + 2 * h(1, 0) + h(1, 1)) - (h(-1, -1) + 2 * h(-1, 0) + h(-1, 1))) / dx;
    const float nz = -((h(-1, 1) + 2 * h(0, 1) + h(1, 1)) - (h(-1, -1) + 2 * h(0, -1) + h(1, -1))) / dz;
    return Vector3(nx, 5, nz).Normalized();
}

void TerrainDataHelper::getSplatUVParam(int chanel, Vector2& scale, Vector2& offset) const {
    const TerrainLayer& layer = tData->Layers()[static_cast<std::size_t>(Layer(chanel))];
    const float width = static_cast<float>(m_alphaResolution), height = static_cast<float>(m_alphaResolution);
    // With 512 texels and a tile size of 8 the scale is 64; a tile offset of 2 then gives 64 * 2 /
    // 512 = 0.25 of a tile.
    scale = {width / layer.tileSize.x, height / layer.tileSize.y};
    offset = {scale.x * layer.tileOffset.x / width, scale.y * layer.tileOffset.y / height};
}

int TerrainDataHelper::GetAlphaKey(float x, float z) const {
    const int column = Math::ToInt(x / m_size.x * static_cast<float>(m_alphaResolution));
    const int row = Math::ToInt(z / m_size.z * static_cast<float>(m_alphaResolution));
    if (column < 0 || row < 0 || column >= m_alphaResolution || row >= m_alphaResolution)
        return 0;
    int key = 0;
    const std::size_t at = static_cast<std::size_t>((row * m_alphaResolution + column) * m_layers);
    // Weights of 0.6, 0.05 and 0.35 set bits 0 and 2, so the key is 5 and GetAlphaCount gives 2.
    // Layers from 32 on have no bit in an int.
    for (int i = 0; i < m_layers && i < 32; ++i)
        if (alphaMap[at + static_cast<std::size_t>(i)] > 0.1f)
            key |= static_cast<int>(1u << i);
    return key;
}

int TerrainDataHelper::GetAlphaCount(float x, float z) const {
    return std::popcount(static_cast<unsigned>(GetAlphaKey(x, z)));
}

float TerrainDataHelper::GetAlpha(float x, float z, int chanel) const {
    const float cx = m_size.x / static_cast<float>(m_alphaResolution - 1);
    const float cz = m_size.z / static_cast<float>(m_alphaResolution - 1);
    // Points far outside read the border, as do the samples beside them.
    const int xp =
        std::clamp(Math::ToInt((x - cx / 2) / m_size.x * static_cast<float>(m_alphaResolution)), -1, m_alphaResolution);
    const int zp =
        std::clamp(Math::ToInt((z - cz / 2) / m_size.z * static_cast<float>(m_alphaResolution)), -1, m_alphaResolution);
    const float tx = std::clamp((x - cx / 2 - cx * static_cast<float>(xp)) / cx, 0.0f, 1.0f);
    const float tz = std::clamp((z - cz / 2 - cz * static_cast<float>(zp)) / cz, 0.0f, 1.0f);
    const float a = Math::Lerp(GetAlphaPoint(xp, zp, chanel), GetAlphaPoint(xp + 1, zp, chanel), tx);
    const float b = Math::Lerp(GetAlphaPoint(xp, zp + 1, chanel), GetAlphaPoint(xp + 1, zp + 1, chanel), tx);
    return Math::Lerp(a, b, tz);
}

float TerrainDataHelper::GetAlphaPoint(int xp, int zp, int chanel) const {
    xp = std::clamp(xp, 0, m_alphaResolution - 1);
    zp = std::clamp(zp, 0, m_alphaResolution - 1);
    // The layer varies fastest: with 512 texels a row and 3 layers, layer 1 at (2, 1) is entry (1
    // * 512 + 2) * 3 + 1 = 1543.
    return alphaMap[static_cast<std::size_t>((zp * m_alphaResolution + xp) * m_layers + Layer(chanel))];
}

}  // namespace velk
