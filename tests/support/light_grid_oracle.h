#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "base/math/vector.h"

namespace velk::test {

/// A light as the grid bins it: where it is, how far it reaches (squared, range + 2) and how bright it ranks.
struct BinnedLight {
    Vector3 position;
    float reachSQ = 0;
    float intensity = 0;
};

/// The lights of each cell of a grid, found the plain way: every light against every cell of its box, the four
/// brightest over squared distance where more reach a cell. Cells are numbered x + cells.x * (z + cells.z * y);
/// each holds light indices + 1, sorted, 0 for an empty slot.
inline std::vector<std::array<std::uint8_t, 4>> BinLights(std::span<const BinnedLight> lights, Vector3 origin,
                                                          std::array<int, 3> cells) {
    constexpr float CELL = 8;
    std::vector<std::array<std::uint8_t, 4>> result(static_cast<std::size_t>(cells[0]) * cells[1] * cells[2]);
    std::vector<std::vector<std::pair<float, int>>> reached(result.size());
    const auto distanceSQ = [](float p, float min) {
        const float d = std::max(std::max(min - p, p - (min + CELL)), 0.0f);
        return d * d;
    };
    for (int index = 0; index < static_cast<int>(lights.size()); ++index) {
        const BinnedLight& light = lights[static_cast<std::size_t>(index)];
        const float reach = std::sqrt(light.reachSQ);
        std::array<int, 3> lo, hi;
        for (int axis = 0; axis < 3; ++axis) {
            lo[axis] = std::clamp(static_cast<int>(std::floor((light.position[axis] - reach - origin[axis]) / CELL)), 0,
                                  cells[axis] - 1);
            hi[axis] = std::clamp(static_cast<int>(std::floor((light.position[axis] + reach - origin[axis]) / CELL)), 0,
                                  cells[axis] - 1);
        }
        for (int y = lo[1]; y <= hi[1]; ++y)
            for (int z = lo[2]; z <= hi[2]; ++z)
                for (int x = lo[0]; x <= hi[0]; ++x) {
                    const float d = distanceSQ(light.position.x, origin.x + CELL * x) +
                                    distanceSQ(light.position.y, origin.y + CELL * y) +
                                    distanceSQ(light.position.z, origin.z + CELL * z);
                    if (d < light.reachSQ)
                        reached[static_cast<std::size_t>(x + cells[0] * (z + cells[2] * y))].emplace_back(
                            d > 1 ? light.intensity / d : light.intensity, index);
                }
    }
    for (std::size_t cell = 0; cell < result.size(); ++cell) {
        auto& found = reached[cell];
        std::ranges::sort(found, [](const auto& a, const auto& b) { return a.first > b.first; });
        for (std::size_t slot = 0; slot < 4 && slot < found.size(); ++slot)
            result[cell][slot] = static_cast<std::uint8_t>(found[slot].second + 1);
        std::ranges::sort(result[cell]);
    }
    return result;
}

}  // namespace velk::test
