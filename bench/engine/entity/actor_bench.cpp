/*
 * Times a frame of 200 monsters walking among about a thousand pillars against plain records that
 * follow the same paths and scan the boxes for the ground. The set-up order matters: the colliders
 * come before the navigation mesh built from them, the mesh before the paths, and the paths before
 * the walkers. Walks start again when they end, so the load does not run out during the timing.
 */
#include <algorithm>
#include <random>

#include "bench/engine/entity/plain_ground.h"
#include "bench/support/comparison.h"
#include "engine/entity/move/zoe_entity_move_to.h"
#include "engine/entity/navigation/detour_mgr.h"
#include "engine/entity/navigation/i_detour_sender.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "engine/entity/scene/zoe_scene_entity_container.h"
#include "engine/entity/zoe_actor_entity.h"
#include "runtime/navigation/nav_mesh_builder.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/frame_driver.h"

namespace velk::bench {
namespace {

using namespace ZoEngine::Implement;

constexpr int ACTORS = 200;
constexpr std::size_t CORNERS = 20;
constexpr float SIDE = 96;
/// Pillars on a staggered grid this far apart: about a thousand of them.
constexpr float SPACING = 3;
constexpr float SPEED = 4;

/// A walker on a path, followed plainly: towards the next corner by the frame's step, then onto the ground.
struct PlainWalker {
    // Points into the benchmark's list of paths, which must not grow or go away while walkers use
    // it.
    const std::vector<Vector3>* path;
    std::size_t next = 1;
    Vector3 position;

    void Step(const std::vector<Box>& boxes, float step) {
        // Past the last corner the walker is put back on the first and still takes its step in the
        // same call. A path needs at least two corners.
        if (next >= path->size()) {
            next = 1;
            position = path->front();
        }
        const Vector3 target = (*path)[next];
        // Leaves height out, so distance and speed are measured along the ground. The height is
        // looked up after the move, at the new place.
        Vector3 to(target.x - position.x, 0, target.z - position.z);
        const float left = to.Magnitude();
        // With a step of 4 / 32 = 0.125, a walker 0.1 from its corner lands on it and the rest of
        // the step is dropped. This branch also takes a distance of 0, which would otherwise be
        // divided by below.
        if (left <= step) {
            position = {target.x, position.y, target.z};
            ++next;
        } else {
            position += to * (step / left);
        }
        position.y = ScanHeight(boxes, position);
    }
};

VELK_BENCHMARK(ActorMoveFrame) {
    // A fixed seed, so that repeated runs get the same pillars and paths.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> jitter(-0.6f, 0.6f), size(0.6f, 1.8f);
    // The floor must stay first, as the loop that makes the colliders tells it by index 0. Its top
    // is at height 0, where the pillars stand, which reach up to 2.
    std::vector<Box> boxes{{{0, -0.5f, 0}, {SIDE / 2, 0.5f, SIDE / 2}}};
    // Each axis goes from -46 in steps of 3 to 44, which is 31 places, so there are 31 * 31 = 961
    // pillars.
    for (float x = -SIDE / 2 + 2; x < SIDE / 2 - 2; x += SPACING)
        for (float z = -SIDE / 2 + 2; z < SIDE / 2 - 2; z += SPACING)
            boxes.push_back({{x + jitter(random), 1, z + jitter(random)}, {size(random) / 2, 1, size(random) / 2}});
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Ref<SceneObject> object = SceneObject::Create(i == 0 ? "Floor" : "Pillar");
        object->SetLayer(i == 0 ? 12 : 13);
        object->GetTransform()->SetPosition(boxes[i].center);
        // Boxes keep half sizes and the collider takes full ones.
        object->AddComponent<BoxCollider>()->SetSize(boxes[i].half * 2);
    }
    NavMeshSettings settings;
    settings.agentRadius = 0.3f;
    settings.cellSize = 0.3f;
    settings.tileSize = 64;
    const Bytes navigation = BuildNavMesh(settings);

    const auto scene = std::make_shared<ZoEGameScene>();
    scene->GetDetourMgr()->RegisterErrorCallBack();
    scene->GetDetourMgr()->LoadNavMesh(navigation);
    // One frame of 1/32 s, which the actors' clocks read from then on.
    test::FrameDriver frames;
    frames.Step();

    const ZoEngine::DetourFlags walker(15);
    std::uniform_real_distribution<float> place(-SIDE / 2 + 2, SIDE / 2 - 2);
    std::vector<std::vector<Vector3>> paths;
    std::vector<Vector3> found;
    // Draws random ends until 200 paths have at least 20 corners. Longer ones are cut to their
    // first 20, so all walkers have equally long lists.
    while (paths.size() < ACTORS)
        if (scene->FindPath(&walker, {place(random), 0, place(random)}, {place(random), 0, place(random)}, found,
                            false) &&
            found.size() >= CORNERS)
            paths.emplace_back(found.begin(), found.begin() + CORNERS);

    // The callbacks below hold references to this list and to the elements of paths, so paths must
    // be complete before the first actor is set up.
    const std::vector<Vector3> faces;
    std::vector<std::shared_ptr<ZoEActorEntity>> actors;
    std::vector<PlainWalker> plain;
    for (const std::vector<Vector3>& path : paths) {
        const auto actor = std::static_pointer_cast<ZoEActorEntity>(scene->AddActor(EActorType::MONSTER));
        actor->SetMoveSpeed(SPEED);
        // A walk that ends starts again from its first corner.
        const std::weak_ptr<ZoEActorEntity> weak = actor;
        // Holds the actor weakly, since a shared pointer kept in its own callback would keep the
        // actor alive for good.
        actor->SetOnUserStopMove([weak, &path, &faces](bool) {
            if (const auto self = weak.lock()) {
                self->DirectSetPos(path.front());
                self->MoveTo(path, faces, 0);
            }
        });
        actor->DirectSetPos(path.front());
        actor->MoveTo(path, faces, 0);
        actors.push_back(actor);
        plain.push_back({&path, 1, path.front()});
    }
    const auto& container = scene->GetEntityContainer();
    const float step = SPEED * static_cast<float>(test::FrameDriver::FRAME);
    // Warm: every list has its room and every walk has begun.
    for (int i = 0; i < 10; ++i)
        container->Update();
    Report("colliders " + std::to_string(boxes.size()) + ", corners per path " + std::to_string(CORNERS));
    Compare(
        {.target = 2, .noAllocation = true}, [&] { container->Update(); },
        [&] {
            for (PlainWalker& walk : plain)
                walk.Step(boxes, step);
        });
}

}  // namespace
}  // namespace velk::bench
