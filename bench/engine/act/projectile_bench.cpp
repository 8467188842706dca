#include <cmath>
#include <memory>
#include <vector>

#include "base/math/scalar.h"
#include "bench/support/comparison.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/act/zoe_entity_effect_move.h"
#include "engine/core/zoe_root.h"
#include "engine/core/zoe_time_mgr.h"
#include "engine/entity/entity.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "tests/support/engine/packed_world.h"
#include "tests/support/frame_driver.h"
#include "tests/support/render/scripted_effects.h"

namespace velk::bench {
namespace {

using namespace ZoEngine::Implement;

constexpr int FLIGHTS = 500;

/// One flight as a plain loop would keep it, making each frame the same choices as a flight of ours: whether it goes
/// anywhere, whether it homes, and whether it is straight or bent. Its time is clamped once, as ours is, and the
/// blends take it as it is.
struct PlainFlight {
    Vector3 start, mid, end, position;
    float elapsed = 0, duration = 0, delay = 0;
    bool over = false;
    bool homing = false;
    Vector3 target;

    void Step(float dt) {
        elapsed += dt;
        if (!(elapsed <= duration + delay))
            over = true;
        if (end == start)
            return;
        const float t = duration > 0 ? Math::Clamp01(elapsed / duration) : 0;
        Vector3 point;
        if (homing) {
            point = Math::LerpUnclamped(position, target, t);
        } else if (mid.x == 0 && mid.y == 0 && mid.z == 0) {
            point = Math::LerpUnclamped(start, end, t);
        } else {
            const Vector3 a = Math::LerpUnclamped(start, mid, t), b = Math::LerpUnclamped(mid, end, t);
            point = Math::LerpUnclamped(a, b, t);
        }
        if (std::isnan(point.x) || std::isnan(point.y) || std::isnan(point.z)) {
            over = true;
            point = Vector3::Zero();
        }
        if (!(point == position))
            position = point;
    }
};

// 500 projectiles in flight on one caster, stepped by the caster's pass over its parts, each placing its effect
// through the effect manager; against the same curve in a plain loop over plain records.
VELK_BENCHMARK(ProjectileFrame) {
    test::FrameDriver frames;
    test::PackedWorld world;
    world.Pack();
    bool ready = false;
    world.Start([&] { ready = true; });
    (void)frames.RunUntil([&] { return ready; }, test::FrameDriver::FRAME);
    ZoEngine::ZoERoot::IsEditor = false;
    test::ScriptedEffectMgr effects;
    const auto caster = std::static_pointer_cast<Entity>(ZoEngine::ZoERoot::SceneImp()->AddEntity("caster.prefab"));
    const auto act = std::make_shared<ZoEEntityAct>();
    caster->AddComponent(act);

    std::vector<PlainFlight> plain;
    for (int i = 0; i < FLIGHTS; ++i) {
        const auto mover = caster->AddComponent<ZoEEntityEffectMove>();
        const float lane = static_cast<float>(i);
        // Long and far, so that every frame moves every effect.
        mover->EffectName = "spark.prefab";
        mover->Duration = 1e5f;
        mover->StartPos = {lane, 1, 0};
        mover->MidPos = {lane, 40, 5e4f};
        mover->EndPos = {lane, 0, 1e5f};
        mover->StartMove(*act, 1, false);
        plain.push_back({mover->StartPos, mover->MidPos, mover->EndPos, mover->StartPos, 0, 1e5f, 0});
    }
    for (int i = 0; i < 10; ++i)
        caster->Update();
    const float dt = ZoEngine::ZoETimeMgr::DeltaTime();
    Report("live effects " + std::to_string(effects.asked.size()));
    const Times times = Compare(
        {.target = 2, .noAllocation = true}, [&] { caster->Update(); },
        [&] {
            for (PlainFlight& flight : plain)
                flight.Step(dt);
        });
    Report("a flight: " + std::to_string(times.velk * 1e9 / FLIGHTS) + " ns ours, " +
           std::to_string(times.baseline * 1e9 / FLIGHTS) + " ns baseline");
    // Before the effect manager goes.
    caster->Destroy();
}

}  // namespace
}  // namespace velk::bench
