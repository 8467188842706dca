/*
 * Measures two per-frame costs of the scene: calling updates through FrameLoop::RunFrame, and
 * bringing world transforms up to date after the roots move. The baselines are a vector of objects
 * with one virtual call each, and a flat array of matrices in which parents come before children.
 * Both sides of the hierarchy case share the counter that moves the roots, so each run sets new
 * positions.
 */
#include "bench/support/comparison.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene_object.h"

namespace velk::bench {

// Overrides no update. Ten on each object put 100,000 of these beside the 10,000 tickers, so the
// frame shows what such components cost.
struct Idle : Component {};

struct Ticker : Component {
    void OnUpdate() override { ++ticks; }
    unsigned ticks = 0;
};

struct Tickable {
    virtual ~Tickable() = default;
    virtual void Tick() = 0;
};

struct PlainTicker : Tickable {
    // Kept out of line so that the baseline pays for a real call on each tick.
    [[gnu::noinline]] void Tick() override { ++ticks; }
    unsigned ticks = 0;
};

VELK_BENCHMARK(SceneFrame) {
    std::vector<std::unique_ptr<Tickable>> plain;
    for (int i = 0; i < 10'000; ++i)
        plain.push_back(std::make_unique<PlainTicker>());
    for (int i = 0; i < 10'000; ++i) {
        const Ref<SceneObject> object = SceneObject::Create();
        object->AddComponent<Ticker>();
        for (int idle = 0; idle < 10; ++idle)
            object->AddComponent<Idle>();
    }

    Compare({.target = 2, .noAllocation = true}, FrameLoop::RunFrame, [&] {
        for (const auto& tickable : plain)
            tickable->Tick();
    });
}

VELK_BENCHMARK(TransformHierarchy) {
    constexpr int ROOTS = 100, NODES = 100, DEPTH = 8;
    struct FlatNode {
        int parent;
        Matrix4 local, world;
    };

    const Vector3 offset(1, 2, 3);
    const Quaternion turn = Quaternion::Euler({10, 20, 30});
    std::vector<Ref<Transform>> nodes;
    std::vector<FlatNode> flat;
    for (int i = 0; i < ROOTS * NODES; ++i) {
        // Chains that hang from each root.
        const int place = i % NODES;
        // Places 1, 8, 15 and so on hang from the root, and the others from the node before them.
        // Node 108 is place 8, so its parent is 108 - 8 = 100, while node 109 hangs from 108. With
        // its root, a full chain is 8 levels deep.
        const int parent = place == 0 ? -1 : (place - 1) % (DEPTH - 1) == 0 ? i - place : i - 1;
        nodes.push_back(SceneObject::Create("Node", parent < 0 ? nullptr : nodes[parent])->GetTransform());
        nodes.back()->SetLocalPosition(offset);
        nodes.back()->SetLocalRotation(turn);
        flat.push_back({parent, Matrix4::TRS(offset, turn, Vector3::One())});
    }

    float x = 0;
    Compare(
        {.target = 3},
        [&] {
            // Moving a root changes the world position of all 100 nodes in its tree, so the reads
            // below cannot reuse old results.
            for (int root = 0; root < ROOTS; ++root)
                nodes[root * NODES]->SetLocalPosition({++x, 0, 0});
            for (const Ref<Transform>& node : nodes)
                benchmark::DoNotOptimize(node->Position());
        },
        [&] {
            for (int root = 0; root < ROOTS; ++root)
                flat[root * NODES].local.SetTranslation({++x, 0, 0});
            for (FlatNode& node : flat) {
                // One pass is enough, because a parent's index is always lower than its child's
                // and its world matrix is already new.
                node.world = node.parent < 0 ? node.local : flat[node.parent].world * node.local;
                benchmark::DoNotOptimize(node.world.Translation());
            }
        });
}

}  // namespace velk::bench
