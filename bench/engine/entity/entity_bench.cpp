#include <random>

#include "bench/engine/entity/plain_ground.h"
#include "bench/support/comparison.h"
#include "engine/entity/components/zoe_entity_component.h"
#include "engine/entity/components/zoe_entity_idle.h"
#include "engine/entity/entity.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "engine/entity/scene/zoe_scene_entity_container.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/scene_object.h"

namespace velk::bench {
namespace {

using namespace ZoEngine::Implement;

constexpr int COLLIDERS = 1000;
constexpr int ACTORS = 200;
constexpr float AREA = 200;
constexpr int GROUND = 1 << 12 | 1 << 13;

VELK_BENCHMARK(GroundRays) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> place(-AREA / 2, AREA / 2), size(0.5f, 4), height(0, 6);
    std::vector<Box> boxes{{{0, -0.5f, 0}, {AREA / 2, 0.5f, AREA / 2}}};
    for (int i = 1; i < COLLIDERS; ++i)
        boxes.push_back({{place(random), height(random), place(random)}, {size(random), size(random), size(random)}});
    for (const Box& box : boxes) {
        const Ref<SceneObject> object = SceneObject::Create("Box");
        object->SetLayer(13);
        object->GetTransform()->SetPosition(box.center);
        object->AddComponent<BoxCollider>()->SetSize(box.half * 2);
    }
    const auto scene = std::make_shared<ZoEGameScene>();
    std::vector<Vector3> actors;
    for (int i = 0; i < ACTORS; ++i)
        actors.emplace_back(place(random), 0.5f, place(random));

    double disagreement = 0;
    std::vector<Vector3> snapped = actors;
    const auto ours = [&] {
        for (std::size_t i = 0; i < actors.size(); ++i) {
            snapped[i] = actors[i];
            scene->GetHeight(snapped[i], GROUND);
        }
    };
    const auto theirs = [&] {
        for (std::size_t i = 0; i < actors.size(); ++i)
            disagreement += std::abs(ScanHeight(boxes, actors[i]) - snapped[i].y);
    };
    ours();
    theirs();
    if (disagreement > 1e-2)
        Report("the two sides disagree by " + std::to_string(disagreement));
    Compare({.target = 0.2, .noAllocation = true}, ours, theirs);
}

/// A component with a little work in its step.
struct Ticker : ZoEEntityComponent {
    int ticks = 0;
    void Update() override { ++ticks; }
};

// The scene's entities, each with its idle part (off until it is started) and ten parts of its own, stepped by the
// scene's container; against a plain loop over the same parts, each reached through the parts' common class as a
// list of mixed parts must be, and an idle part that is off in each row.
VELK_BENCHMARK(ContainerFrame) {
    constexpr int ENTITIES = 200, COMPONENTS = 10;
    const auto scene = std::make_shared<ZoEGameScene>();
    std::vector<std::vector<std::shared_ptr<ZoEEntityComponent>>> plain;
    for (int e = 0; e < ENTITIES; ++e) {
        const auto entity = std::make_shared<Entity>();
        scene->AddEntity(entity);
        auto& row = plain.emplace_back();
        const auto idle = std::make_shared<Ticker>();
        idle->SetEnable(entity->EntityIdle()->Enable());
        row.push_back(idle);
        for (int c = 0; c < COMPONENTS; ++c) {
            const auto ticker = std::make_shared<Ticker>();
            entity->AddComponent(ticker);
            row.push_back(std::make_shared<Ticker>());
        }
    }
    const auto& container = scene->GetEntityContainer();
    const auto ours = [&] { container->Update(); };
    const auto theirs = [&] {
        for (const auto& row : plain)
            for (const auto& ticker : row)
                if (ticker->Enable())
                    ticker->Update();
    };
    Compare({.target = 2, .noAllocation = true}, ours, theirs);
}

}  // namespace
}  // namespace velk::bench
