/*
 * Times LodDisUpdater's pass over static groups scattered at random against a plain loop that
 * calls CalculateLod for every group. Both scenes come from one seed, so their groups stand at
 * equal positions. In the timed scene a level change calls back into the group, which files itself
 * again with new thresholds. The plain scene registers its groups too, but its updater is not run.
 */
#include <random>
#include <vector>

#include "bench/support/comparison.h"
#include "render/quality/lod/lod_dis_updater.h"

namespace velk::bench {
namespace {

using Quarv::LodDisUpdater;

constexpr Vector4 EDGES{30, 60, 120, 240};
constexpr Vector3 BUFFERS{5, 5, 15};

/// A static group: its level, and its record as a real group re-files it when told to step.
struct Group {
    Vector3 pos;
    int lod = 4;
    bool next = false;
    std::uint32_t handle = 0;
};

struct Scene {
    std::vector<Group> groups;
    LodDisUpdater updater;

    explicit Scene(int count) {
        std::mt19937 random(3);
        std::uniform_real_distribution<float> coordinate(-1000, 1000);
        // Sized once, before any callback is made: callbacks keep references to the elements, so
        // the vector must not grow afterwards.
        groups.resize(static_cast<std::size_t>(count));
        for (auto& group : groups)
            group.pos = {coordinate(random), 0, coordinate(random)};
        for (auto& group : groups)
            group.handle = updater.AddStaticLod(group.pos, Thresholds(group), Callback(group));
    }
    static Vector3 Thresholds(const Group& group) {
        return LodDisUpdater::CalculateCheckDisSQ(group.lod, group.next, 0, 4, EDGES, BUFFERS);
    }
    LodDisUpdater::DOnLodChanged Callback(Group& group) {
        // Captures this and the group by reference, so the scene has to stay at its address.
        return [this, &group](int change, bool load) {
            // Level and flag change first, because Thresholds reads both.
            group.lod += change;
            group.next = load;
            updater.ResetStaticLod(group.handle, group.pos, Thresholds(group), Callback(group));
        };
    }
};

/// The viewer walks 1 m a frame along a 1.6 km line and back.
struct Walk {
    int frame = 0;
    Vector3 Next() {
        const int step = frame++ % 3200;
        // Step 0 gives -800, step 1600 gives 800 and step 3199 gives -799.
        const float x = static_cast<float>(step < 1600 ? step : 3200 - step) - 800;
        return {x, 0, x * 0.5f};
    }
};

void LodPass(int count, double target) {
    Scene ours(count), plain(count);
    Walk oursWalk, plainWalk;
    for (int frame = 0; frame < 50; ++frame)
        ours.updater.UpdateStaticLods(oursWalk.Next());
    Compare(
        {.target = target, .noAllocation = true}, [&] { ours.updater.UpdateStaticLods(oursWalk.Next()); },
        [&] {
            const Vector3 viewer = plainWalk.Next();
            for (auto& group : plain.groups)
                LodDisUpdater::CalculateLod(group.lod, group.next, 0, 4, group.pos, viewer, EDGES, BUFFERS);
            benchmark::DoNotOptimize(plain.groups.data());
        });
}

}  // namespace

VELK_BENCHMARK(LodPass) {
    LodPass(20000, 0.2);
}

VELK_BENCHMARK(LodPassAtCap) {
    LodPass(LodDisUpdater::MaxStaticLods, 0.2);
}

}  // namespace velk::bench
