/*
 * Times path searches on a grid and ray casts through voxels, each against a dense structure built
 * from the same data. Maps and queries come from formulas and fixed seeds and are made before the
 * timing, so both sides answer the same questions in every run. The ray benchmark also reports how
 * much memory each form of the terrain takes.
 */
#include "base/text/format.h"
#include "bench/support/comparison.h"
#include "hosting/paths/grid/astar.h"
#include "runtime/system/log.h"
#include "tests/support/paths/dense_grid.h"
#include "tests/support/paths/dense_voxels.h"

namespace velk::bench {
namespace {

constexpr int SIDE = 512;
constexpr int HEIGHT = 64;

int GroundAt(int x, int z) {
    // The waves add at most 17 either way, so the ground lies between 3 and 37, well under HEIGHT;
    // at 0, 0 it is 20.
    return static_cast<int>(20 + 12 * std::sin(x * 0.021) * std::cos(z * 0.017) + 5 * std::sin(x * 0.09 + z * 0.07));
}

/// From the air to a place at least half the map away; some of them end in a hill.
std::vector<std::pair<Vector3, Vector3>> LongRays(std::size_t count) {
    Random random(2);
    const auto place = [&](float lowest) {
        return Vector3{random.Range(0.0f, SIDE - 1.0f), random.Range(lowest, HEIGHT - 1.0f),
                       random.Range(0.0f, SIDE - 1.0f)};
    };
    std::vector<std::pair<Vector3, Vector3>> rays;
    while (rays.size() < count) {
        // Starts at 38 or higher, above any ground, while the aim may be as low as 10 and so
        // inside a hill.
        const Vector3 from = place(38), to = place(10);
        // Pairs that are too close are drawn again. The distance is at least 256, so there is
        // always a direction to normalise.
        if (Vector3::Distance(from, to) >= SIDE / 2)
            rays.emplace_back(from, (to - from).Normalized());
    }
    return rays;
}

// Adds up the node, its child slots, empty ones included, and everything below them. Allocator
// overhead is not counted.
std::size_t SizeInBytes(const SpOctree::OctNode& node) {
    std::size_t size = sizeof(node);
    if (node.childrens)
        for (const auto& child : *node.childrens)
            size += sizeof(child) + (child ? SizeInBytes(*child) : 0);
    return size;
}

}  // namespace

VELK_BENCHMARK(GridPath) {
    // Keeps console output out of the timing.
    Log::SetConsoleEnabled(false);
    Random random(1);
    test::DenseGrid grid(SIDE, 0.25, random);
    AStar::AStar search(grid.ToMap(1), std::make_shared<AStar::DiagonalHeuristic>());
    std::vector<std::pair<AStar::Point, AStar::Point>> pairs(1000);
    for (auto& pair : pairs)
        pair = {grid.FreeCell(random), grid.FreeCell(random)};

    Compare(
        {.target = 3},
        [&] {
            for (const auto& [start, goal] : pairs)
                benchmark::DoNotOptimize(search.calcShortestPath(start.x, start.y, goal.x, goal.y));
        },
        [&] {
            for (const auto& [start, goal] : pairs)
                benchmark::DoNotOptimize(grid.Search(start, goal));
        });
}

VELK_BENCHMARK(OctreeRay) {
    Log::SetConsoleEnabled(false);
    SpOctree::Octree tree;
    tree.Init(SIDE, SIDE, HEIGHT);
    test::DenseVoxels dense(SIDE, HEIGHT);
    for (int x = 0; x < SIDE; ++x)
        for (int z = 0; z < SIDE; ++z)
            for (int y = GroundAt(x, z); y >= 0; --y)
                dense.Mark(tree, x, y, z);
    // Saved only to report the size of the image; the rays run on the tree in memory.
    BinaryWriter image;
    tree.Save(image);
    const auto rays = LongRays(100'000);

    Compare(
        {.target = 5},
        [&] {
            Vector3 hitPos, normal;
            for (const auto& [start, dir] : rays)
                benchmark::DoNotOptimize(tree.Raycast(start, dir, hitPos, normal));
        },
        [&] {
            for (const auto& [start, dir] : rays)
                benchmark::DoNotOptimize(dense.Raycast(start, dir));
        });
    Report(Format("image {0} KiB, in-memory tree {1} KiB, dense bits {2} KiB", image.Written().size() / 1024,
                  SizeInBytes(*tree.root) / 1024, dense.SizeInBytes() / 1024));
}

}  // namespace velk::bench
