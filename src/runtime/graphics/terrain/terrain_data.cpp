/*
 * Keeps a square grid of heights from 0 to 1 and a second grid of layer weights, and answers
 * questions about them in grid, normalised or terrain units. Areas are checked before they are
 * read or written, while single heights are clamped to the grid. Each setter that succeeds raises
 * the version, by which users of the data notice a change. `SetLayers` gives the weight grid its
 * size, so it has to come before `SetAlphamaps`.
 */
#include "runtime/graphics/terrain/terrain_data.h"

#include <algorithm>

#include "base/errors.h"
#include "base/reflection/describe.h"

namespace velk {
namespace {

constexpr int MAX_RESOLUTION = 4097;

}  // namespace

VELK_REGISTER_TYPE(TerrainData, "TerrainData").Base<Asset>();

TerrainData::TerrainData(int heightmapResolution, int alphamapResolution)
    : m_resolution(heightmapResolution), m_alphaResolution(alphamapResolution) {
    // Two heights a side make the smallest grid with a cell in it; `HeightmapScale` divides by the
    // number of cells, and interpolation reads both ends of one.
    if (heightmapResolution < 2 || heightmapResolution > MAX_RESOLUTION || alphamapResolution < 1 ||
        alphamapResolution > MAX_RESOLUTION)
        throw ArgumentException("A terrain's grids have from 2 to 4097 points a side.", "heightmapResolution");
    m_heights.assign(static_cast<std::size_t>(m_resolution) * static_cast<std::size_t>(m_resolution), 0.0f);
}

void TerrainData::SetSize(Vector3 size) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(size.x > 0 && size.y > 0 && size.z > 0))
        throw ArgumentException("A terrain's size must be above 0 on every axis.", "size");
    m_size = size;
    ++m_version;
}

// The x and z parts are the width of one cell, while y is the whole height: a size of (320, 50,
// 320) with 33 heights a side gives (10, 50, 10).
Vector3 TerrainData::HeightmapScale() const {
    const auto cells = static_cast<float>(m_resolution - 1);
    return {m_size.x / cells, m_size.y, m_size.z / cells};
}

Bounds TerrainData::GetBounds() const {
    // Walks all the heights on each call. The constructor's limits keep the grid from being empty,
    // which `minmax` requires.
    const auto [low, high] = std::ranges::minmax(m_heights);
    return Bounds::Between({0, low * m_size.y, 0}, {m_size.x, high * m_size.y, m_size.z});
}

// Rows of x follow each other along z. On a grid of 33, the point (40, 1) is clamped to (32, 1)
// and gives 33 + 32 = 65.
std::size_t TerrainData::HeightIndex(int x, int z) const {
    x = std::clamp(x, 0, m_resolution - 1);
    z = std::clamp(z, 0, m_resolution - 1);
    return static_cast<std::size_t>(z) * static_cast<std::size_t>(m_resolution) + static_cast<std::size_t>(x);
}

void TerrainData::CheckArea(int x, int z, int width, int height, int resolution) const {
    // Subtracting from the resolution, rather than adding to x or z, cannot overflow once negative
    // sizes are ruled out. An empty area passes, even right at the far edge.
    if (x < 0 || z < 0 || width < 0 || height < 0 || x > resolution - width || z > resolution - height)
        throw ArgumentOutOfRangeException("The area lies outside the terrain's grid.", "x");
}

float TerrainData::GetHeight(int x, int z) const {
    return m_heights[HeightIndex(x, z)];
}

std::vector<float> TerrainData::GetHeights(int x, int z, int width, int height) const {
    CheckArea(x, z, width, height, m_resolution);
    std::vector<float> heights;
    heights.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = z; row < z + height; ++row)
        for (int column = x; column < x + width; ++column)
            heights.push_back(m_heights[HeightIndex(column, row)]);
    return heights;
}

void TerrainData::SetHeights(int x, int z, int width, std::span<const float> heights) {
    // The width is tested first, as the remainder would otherwise divide by zero.
    if (width <= 0 || heights.size() % static_cast<std::size_t>(width) != 0)
        throw ArgumentException("The heights must fill whole rows.", "heights");
    const int rows = static_cast<int>(heights.size() / static_cast<std::size_t>(width));
    CheckArea(x, z, width, rows, m_resolution);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < width; ++column) {
            const float value = heights[static_cast<std::size_t>(row * width + column)];
            // `std::clamp` would let NaN through, hence the separate test; infinities also become
            // 0 rather than 1.
            m_heights[HeightIndex(x + column, z + row)] = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0;
        }
    ++m_version;
}

float TerrainData::GetInterpolatedHeight(float u, float v) const {
    const float cells = static_cast<float>(m_resolution - 1);
    const float fx = std::clamp(std::isfinite(u) ? u : 0, 0.0f, 1.0f) * cells;
    const float fz = std::clamp(std::isfinite(v) ? v : 0, 0.0f, 1.0f) * cells;
    // Holding the cell to the last but one point keeps `x + 1` on the grid. With 5 heights a side,
    // u = 0.4 gives fx = 1.6, so cell 1 and tx = 0.6; u = 1 gives fx = 4, so cell 3 and tx = 1.
    const int x = std::min(static_cast<int>(fx), m_resolution - 2),
              z = std::min(static_cast<int>(fz), m_resolution - 2);
    const float tx = fx - static_cast<float>(x), tz = fz - static_cast<float>(z);
    const float bottom = Math::LerpUnclamped(GetHeight(x, z), GetHeight(x + 1, z), tx);
    const float top = Math::LerpUnclamped(GetHeight(x, z + 1), GetHeight(x + 1, z + 1), tx);
    return Math::LerpUnclamped(bottom, top, tz) * m_size.y;
}

// Takes the slope between the heights one cell to either side, as rise over distance in terrain
// units. A ground that climbs 1 for each 1 along x gives (-1, 1, 0) before it is normalised.
Vector3 TerrainData::GetInterpolatedNormal(float u, float v) const {
    const float du = 1.0f / static_cast<float>(m_resolution - 1);
    const float slopeX = (GetInterpolatedHeight(u + du, v) - GetInterpolatedHeight(u - du, v)) / (2 * du * m_size.x);
    const float slopeZ = (GetInterpolatedHeight(u, v + du) - GetInterpolatedHeight(u, v - du)) / (2 * du * m_size.z);
    return Vector3(-slopeX, 1, -slopeZ).Normalized();
}

// Returns the weights row by row with a point's layers next to each other, the order that
// `SetAlphamaps` takes. Without layers the result is empty.
std::vector<float> TerrainData::GetAlphamaps(int x, int z, int width, int height) const {
    CheckArea(x, z, width, height, m_alphaResolution);
    const std::size_t layers = m_layers.size();
    std::vector<float> weights;
    weights.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * layers);
    for (int row = z; row < z + height; ++row)
        for (int column = x; column < x + width; ++column) {
            const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(m_alphaResolution) +
                                    static_cast<std::size_t>(column)) *
                                   layers;
            weights.insert(weights.end(), m_alphamaps.begin() + static_cast<std::ptrdiff_t>(at),
                           m_alphamaps.begin() + static_cast<std::ptrdiff_t>(at + layers));
        }
    return weights;
}

void TerrainData::SetAlphamaps(int x, int z, int width, std::span<const float> weights) {
    const std::size_t layers = m_layers.size();
    if (layers == 0 || width <= 0 || weights.size() % (layers * static_cast<std::size_t>(width)) != 0)
        throw ArgumentException("The weights must fill whole rows of points of every layer.", "weights");
    // With 3 layers and a width of 4, a row takes 12 weights, so 24 of them make 2 rows.
    const int rows = static_cast<int>(weights.size() / (layers * static_cast<std::size_t>(width)));
    CheckArea(x, z, width, rows, m_alphaResolution);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < width; ++column)
            for (std::size_t layer = 0; layer < layers; ++layer) {
                // Each weight is limited on its own; nothing here makes a point's weights add up
                // to 1.
                const float value = weights[(static_cast<std::size_t>(row * width + column)) * layers + layer];
                m_alphamaps[(static_cast<std::size_t>(z + row) * static_cast<std::size_t>(m_alphaResolution) +
                             static_cast<std::size_t>(x + column)) *
                                layers +
                            layer] = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0;
            }
    ++m_version;
}

// Weights follow a layer's index, not its identity, so reordering layers leaves the painting where
// it was. Going from 2 layers to 3, layer 1 of point 5 moves from 5 * 2 + 1 = 11 to 5 * 3 + 1 =
// 16. Added layers start at 0, except that layer 0 covers everything when there were no layers
// before.
void TerrainData::SetLayers(std::vector<TerrainLayer> layers) {
    const std::size_t oldCount = m_layers.size(), newCount = layers.size();
    const std::size_t points =
        static_cast<std::size_t>(m_alphaResolution) * static_cast<std::size_t>(m_alphaResolution);
    std::vector<float> weights(points * newCount, 0.0f);
    for (std::size_t point = 0; point < points; ++point)
        for (std::size_t layer = 0; layer < newCount; ++layer)
            weights[point * newCount + layer] =
                layer < oldCount ? m_alphamaps[point * oldCount + layer] : (layer == 0 ? 1.0f : 0.0f);
    // Replaced only now, because the loop above still reads the old weights with the old stride.
    m_alphamaps = std::move(weights);
    m_layers = std::move(layers);
    ++m_version;
}

}  // namespace velk
