#pragma once

#include <span>
#include <vector>

#include "base/math/shapes.h"
#include "runtime/assets/asset.h"
#include "runtime/graphics/resources/texture.h"

namespace velk {

/// One material of a terrain, painted where its splat weight is high.
struct TerrainLayer {
    Ref<Texture> diffuseTexture;
    Ref<Texture> normalMapTexture;
    float normalScale = 1;
    /// The world size of one repeat of the textures, and where the repeats start.
    Vector2 tileSize{15, 15};
    Vector2 tileOffset;
};

/// The shape and paint of a terrain: a square grid of heights from 0 to 1 times the height of `Size()`, and a splat
/// weight for each layer at each point of a second grid. Grids are indexed [z][x], row by row. Main thread only.
class TerrainData final : public Asset {
public:
    /// Throws `ArgumentException` for a resolution below 2 or above 4097.
    explicit TerrainData(int heightmapResolution = 33, int alphamapResolution = 16);

    int HeightmapResolution() const { return m_resolution; }
    /// Width (x), greatest height (y) and length (z), in world units. Throws `ArgumentException` unless all are
    /// above 0.
    Vector3 Size() const { return m_size; }
    void SetSize(Vector3 size);
    /// The world distance between neighbouring heights, and the world height of 1.
    Vector3 HeightmapScale() const;
    /// From the terrain's position, which is its corner of lowest x and z.
    Bounds GetBounds() const;

    /// 0 to 1; coordinates outside are clamped.
    float GetHeight(int x, int z) const;
    /// `width` x `height` values from (x, z), row by row. Throws `ArgumentOutOfRangeException` outside the grid.
    std::vector<float> GetHeights(int x, int z, int width, int height) const;
    /// Rows of `width` values from (x, z), clamped to 0 to 1. Throws `ArgumentException` when they don't fit.
    void SetHeights(int x, int z, int width, std::span<const float> heights);
    /// All of them, row by row: what a height-field collider takes.
    std::span<const float> Heights() const { return m_heights; }
    /// In world units above the terrain, at a point from 0 to 1 across each side, blended from its four neighbours.
    float GetInterpolatedHeight(float u, float v) const;
    /// Of length 1.
    Vector3 GetInterpolatedNormal(float u, float v) const;

    int AlphamapResolution() const { return m_alphaResolution; }
    int AlphamapLayers() const { return static_cast<int>(m_layers.size()); }
    /// [z][x][layer] weights of `width` x `height` points from (x, z). Throws `ArgumentOutOfRangeException` outside.
    std::vector<float> GetAlphamaps(int x, int z, int width, int height) const;
    /// Throws `ArgumentException` unless it holds whole points of every layer and fits.
    void SetAlphamaps(int x, int z, int width, std::span<const float> weights);

    std::span<const TerrainLayer> Layers() const { return m_layers; }
    /// Keeps the weights of layers that stay; a new layer starts at weight 0, or 1 when it is the first.
    void SetLayers(std::vector<TerrainLayer> layers);

    /// Rises with each change, so that drawers know when to rebuild.
    std::uint64_t Version() const { return m_version; }

private:
    std::size_t HeightIndex(int x, int z) const;
    void CheckArea(int x, int z, int width, int height, int resolution) const;

    int m_resolution;
    int m_alphaResolution;
    Vector3 m_size{100, 30, 100};
    std::vector<float> m_heights;
    std::vector<float> m_alphamaps;
    std::vector<TerrainLayer> m_layers;
    std::uint64_t m_version = 1;
};

}  // namespace velk
