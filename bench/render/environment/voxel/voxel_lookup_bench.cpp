/*
 * Times a million random lookups in a packed voxel grid against the same lookups in the plain byte
 * array it was made from. SceneGrid fills the array, Lookups packs it, reports the size of the
 * result and runs both loops over one shared list of positions. Fixed seeds keep grid and
 * positions the same from run to run.
 */
#include <random>
#include <vector>

#include "bench/support/comparison.h"
#include "render/environment/voxel/opt_data_3d_8bit.h"

namespace velk::bench {
namespace {

/// A scene's audio areas: a few large boxes of types over a ground of type 1, with scattered single cells.
Bytes SceneGrid(Vector3Int size) {
    Bytes grid(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * static_cast<std::size_t>(size.z),
               0);
    std::mt19937 random(7);
    // x runs fastest, then y, then z: in a 1024 x 52 x 1024 grid, cell (1, 2, 3) is 1 + 1024 * (2
    // + 52 * 3) = 161793. The plain lookup in Lookups repeats this formula and must change with
    // it.
    const auto index = [&](int x, int y, int z) {
        return static_cast<std::size_t>(x) +
               static_cast<std::size_t>(size.x) *
                   (static_cast<std::size_t>(y) + static_cast<std::size_t>(size.y) * static_cast<std::size_t>(z));
    };
    for (int z = 0; z < size.z; ++z)
        for (int x = 0; x < size.x; ++x)
            for (int y = 0; y < size.y / 4; ++y)
                grid[index(x, y, z)] = 1;
    for (int box = 0; box < 40; ++box) {
        // The size must be over 100 in x and z, or the modulus is zero or wraps. At 1024 a box
        // starts at 923 or less and is at most 99 wide, so its last cell is 1021 and needs no
        // clamping.
        const int x0 = static_cast<int>(random() % static_cast<unsigned>(size.x - 100)),
                  z0 = static_cast<int>(random() % static_cast<unsigned>(size.z - 100));
        const int w = 20 + static_cast<int>(random() % 80), l = 20 + static_cast<int>(random() % 80);
        const auto type = static_cast<std::uint8_t>(2 + box % 6);
        for (int z = z0; z < z0 + l; ++z)
            for (int x = x0; x < x0 + w; ++x)
                for (int y = 0; y < size.y / 2; ++y)
                    grid[index(x, y, z)] = type;
    }
    // Written last, over ground and boxes alike; repeated picks can leave fewer than 2000 such
    // cells.
    for (int i = 0; i < 2000; ++i)
        grid[random() % grid.size()] = 9;
    return grid;
}

void Lookups(Vector3Int size, double target) {
    const Bytes grid = SceneGrid(size);
    const OptData3D8Bit::Data packed = OptData3D8Bit::ConvertOriDataToOptData(grid, 0, size);
    std::vector<Vector3Int> positions(1'000'000);
    std::mt19937 random(11);
    for (auto& p : positions)
        p = {static_cast<int>(random() % static_cast<unsigned>(size.x)),
             static_cast<int>(random() % static_cast<unsigned>(size.y)),
             static_cast<int>(random() % static_cast<unsigned>(size.z))};
    Report("packed to " + std::to_string(packed.data.size() * 4) + " bytes of " + std::to_string(grid.size()) + " (" +
           std::to_string(100.0 * static_cast<double>(packed.data.size() * 4) / static_cast<double>(grid.size())) +
           " %)");
    Compare(
        {.target = target, .noAllocation = true},
        [&] {
            unsigned sum = 0;
            for (const Vector3Int p : positions)
                sum += packed.Get(p);
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            // Types go up to 9, so a million of them add up to 9,000,000 at most and the sum
            // cannot overflow.
            unsigned sum = 0;
            for (const Vector3Int p : positions)
                if (p.x >= 0 && p.y >= 0 && p.z >= 0 && p.x < size.x && p.y < size.y && p.z < size.z)
                    sum += grid[static_cast<std::size_t>(p.x) +
                                static_cast<std::size_t>(size.x) *
                                    (static_cast<std::size_t>(p.y) +
                                     static_cast<std::size_t>(size.y) * static_cast<std::size_t>(p.z))];
            benchmark::DoNotOptimize(sum);
        });
}

}  // namespace

VELK_BENCHMARK(VoxelLookup) {
    Lookups({1024, 52, 1024}, 3);
}

// A grid of 1,048,576 bytes, against about 54.5 million in the larger case.
VELK_BENCHMARK(VoxelLookupSmall) {
    Lookups({256, 16, 256}, 3);
}

}  // namespace velk::bench
