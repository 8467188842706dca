/*
 * Plays acts built from effect, projectile, dash, grab and bind point components on actors in a
 * test scene, steps the frames by hand, and checks where things stand during an act and what is
 * left after it. Play puts the components into an act, copies the fixture's `targets` into it and
 * starts it, so a test has to fill `targets` first. The tests keep their own pointers to the
 * components and read effect handles, movers and end points back through them. An act that ends
 * leaves its owner and goes to a static pool under its name, from which some tests take it again
 * to show that nothing of the first play carries over.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "base/math/finite.h"
#include "camera/zoe_camera.h"
#include "engine/act/act_support.h"
#include "engine/act/components/zoe_act_actor_effect.h"
#include "engine/act/components/zoe_act_attachments.h"
#include "engine/act/components/zoe_act_move.h"
#include "engine/act/components/zoe_act_move_step.h"
#include "engine/act/components/zoe_act_projectile_effect.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/act/zoe_entity_effect_move.h"
#include "engine/act/zoe_entity_follow_transform.h"
#include "engine/act/zoe_entity_move_to_direct.h"
#include "engine/core/engine_delegate.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/trail_renderer.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/engine/entity/actor_world.h"
#include "tests/support/render/scripted_effects.h"
#include "tests/support/vector_matchers.h"

namespace velk::ZoEngine::Implement {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Acts that move things, on real actors in the test level (a wall from x -10 to 6 at z 0), with scripted effects.
class ActMovement : public test::ActorWorld {
protected:
    ActMovement() {
        // The flag is static, so it is set for each test and does not depend on which test ran
        // before.
        ZoERoot::IsEditor = false;
        hero = LoadedActor(EActorType::HERO, {0, 0, -5});
        scene->SetHero(hero);
    }

    // Both the delegate and the pool are static and outlive the fixture. A callback left in the
    // delegate would refer to the local variables of a finished test, and a pooled act named
    // "test" could be handed to the next test that asks for that name.
    ~ActMovement() override {
        EngineDelegateCore::EnableCameraMove = {};
        ZoEEntityAct::ClearPool();
    }

    /// An act of `components` played on `owner`, named so that it goes back to a pool when it ends.
    std::shared_ptr<ZoEEntityAct> Play(const std::shared_ptr<Entity>& owner,
                                       std::vector<std::shared_ptr<ZoEActComponent>> components, float lifeTime = 2) {
        // This builds a new act each time and never draws on the pool; tests of reuse call
        // GetActInstance themselves. Components, owner and targets are all in place before the act
        // starts, because some components read their target or bind point as soon as they play.
        auto act = std::make_shared<ZoEEntityAct>();
        act->ActName = "test";
        act->LifeTime = lifeTime;
        // Only the vector's own pointers are moved away. A test that kept its shared pointer still
        // refers to the same component and can look into it while the act runs.
        for (auto& component : components)
            act->AddComponent(std::move(component));
        owner->AddComponent(act);
        for (const auto& target : targets)
            act->AddTarget(target);
        act->Play();
        return act;
    }

    // True only when no act at all is left on the owner, so with two acts running it waits for
    // both. It is also true for an owner that never had one.
    bool Ended(const std::shared_ptr<Entity>& owner) const { return owner->GetComponents<ZoEEntityAct>().empty(); }

    // Counts what the effect manager still enumerates, whichever component or actor asked for it,
    // so 0 means that no effect is left anywhere in the test.
    int LiveEffects() const {
        int count = 0;
        for (Quarv::EffectEnumerator walk = effects.GetEffectEnumerator(); walk.MoveNext();)
            ++count;
        return count;
    }

    /// Nothing that an act made is left on `entity`.
    static void ExpectNoMovers(const Entity& entity) {
        EXPECT_TRUE(entity.GetComponents<ZoEEntityEffectMove>().empty());
        EXPECT_TRUE(entity.GetComponents<ZoEEntityFollowTransform>().empty());
        EXPECT_TRUE(entity.GetComponents<ZoEEntityMoveToDirect>().empty());
    }

    // With a parent, `pos` is local to it and has to be transformed; without one it is already a
    // world position. For an unturned, unscaled parent at (3, 0, -5), a `pos` of (0, 1, 0) gives
    // (3, 1, -5). The handle's effect must not be null.
    static Vector3 WorldPosition(const Quarv::EffectHandle& handle) {
        const Quarv::LodCommonTransformParam placement = handle.effect->GetTransformParams();
        return placement.parent ? placement.parent->TransformPoint(placement.pos) : placement.pos;
    }

    // Declared ahead of `hero` and `targets`, so it exists before the constructor body loads an
    // actor and is destroyed after those pointers are released.
    test::ScriptedEffectMgr effects;
    std::shared_ptr<ZoEActorEntity> hero;
    std::vector<std::shared_ptr<IEntity>> targets;
};

TEST_F(ActMovement, AnActorEffectSitsOnItsBindPointFollowsItAndGoesWithTheAct) {
    auto effect = std::make_shared<ZoEActActorEffect>();
    effect->EffectName = "spark.prefab";
    effect->BindPoint = "Bone_weaponR";
    effect->AttachToActor = true;
    effect->LocalOffset = {0, 1, 0};
    effect->Speed = 1.5f;
    hero->SetTimeScale(0.5f);
    const auto act = Play(hero, {effect}, 1);
    // Set after Play, so the new speed has to reach an effect that is already running. The factors
    // 2 and 0.5 cancel out, which leaves the effect's own 1.5.
    act->SetActSpeed(2);
    ASSERT_EQ(effect->EffectHandles().size(), 1u);
    const Quarv::EffectHandle handle = effect->EffectHandles()[0];
    ASSERT_TRUE(handle.IsAlive());
    const Ref<Transform> bind = hero->GetBindPoint("Bone_weaponR");
    EXPECT_EQ(handle.effect->GetTransformParams().parent, bind);
    EXPECT_EQ(effects.asked[0].flag, Quarv::EffectCtrlBase::IsSelf) << "no flag: the hero's group";
    EXPECT_FLOAT_EQ(static_cast<test::ScriptedEffectCtrl&>(*handle.effect).Lod().speed, 1.5f)
        << "act speed 2 times the time scale 0.5, times its own";
    EXPECT_EQ(WorldPosition(handle), bind->Position() + Vector3(0, 1, 0));

    // No frame is stepped between the move and the check. The effect is a child of the bone's
    // transform, so its world position changes together with the hero's.
    hero->SetPosition({3, 0, -5});
    EXPECT_EQ(WorldPosition(handle), Vector3(3, 1, -5)) << "it moves with its bind point";
    hero->SetVisible(false);
    EXPECT_FALSE(handle.effect->IsVisible(Quarv::EffectCtrlBase::Default));
    hero->SetVisible(true);

    ASSERT_TRUE(StepUntil([&] { return Ended(hero); }));
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_TRUE(effect->EffectHandles().empty());
    EXPECT_EQ(LiveEffects(), 0);
}

TEST_F(ActMovement, APlacedEffectNeedsTheCameraAndKeepsToTheBindPointFacingItsMaster) {
    auto effect = std::make_shared<ZoEActActorEffect>();
    effect->EffectName = "spark.prefab";
    effect->BindPoint = "Bone_weaponR";
    effect->KeepPosition = true;
    effect->Offset = {0, 2, 0};
    // Without a camera the component makes no effect and logs an error, but the act still has to
    // run out and leave the hero as usual.
    Play(hero, {effect});
    EXPECT_TRUE(effect->EffectHandles().empty());
    EXPECT_THAT(log.errors, testing::Contains(HasSubstr("ActorEffect :test :can not find Act Camera! ")));
    ASSERT_TRUE(StepUntil([&] { return Ended(hero); }));

    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    scene->GetCamera()->OnCreateCamera(camera);
    const auto target = LoadedActor(EActorType::MONSTER, {4, 0, -5});
    targets = {target};
    // The same component that failed in the first act is changed and goes into a second one, so it
    // also has to start properly after a play that made nothing.
    effect->IsTargetActor = true;
    effect->IsLookAtMaster = true;
    effect->BindPoint = "self";
    Play(hero, {effect});
    ASSERT_EQ(effect->EffectHandles().size(), 1u);
    const Quarv::EffectHandle handle = effect->EffectHandles()[0];
    // The target's position (4, 0, -5) plus the Offset (0, 2, 0).
    EXPECT_EQ(WorldPosition(handle), Vector3(4, 2, -5));
    target->SetPosition({4, 0, -8});
    frames.Step();
    EXPECT_EQ(WorldPosition(handle), Vector3(4, 2, -8)) << "kept on the target's bind point";
    // From (4, 2, -8) to the owner at (0, 0, -5) the way is (-4, -2, 3). The height counts, so the
    // effect tilts down towards the owner and does not merely turn about the y axis.
    const Vector3 facing = handle.effect->GetTransformParams().rotation * Vector3::Forward();
    EXPECT_EQ(facing, (Vector3(0, 0, -5) - Vector3(4, 2, -8)).Normalized()) << "towards the owner";
}

TEST_F(ActMovement, MountedEffectsGoOverToTheMountAndBackOrEndWhenTheRiderGetsOff) {
    // The mount stands exactly where the hero stands, so positions could not tell their bones
    // apart. The checks below therefore compare the parent transforms.
    const auto mount = LoadedActor(EActorType::MONSTER, {0, 0, -5});
    hero->SetHasMount(true);
    hero->SetMoveProxyActor(mount);
    const auto riding = [](int type) {
        auto effect = std::make_shared<ZoEActActorEffect>();
        effect->EffectName = "spark.prefab";
        effect->BindPoint = "Bone_weaponR";
        effect->AttachToActor = true;
        effect->EffectType = type;
        return effect;
    };
    // Both types start on the mount. Type 3 is expected to outlast the ride and type 2 to end with
    // it.
    const auto both = riding(3), onlyRiding = riding(2);
    Play(hero, {both, onlyRiding}, 5);
    ASSERT_EQ(both->EffectHandles().size(), 1u);
    ASSERT_EQ(onlyRiding->EffectHandles().size(), 1u);
    const Quarv::EffectHandle stays = both->EffectHandles()[0], ends = onlyRiding->EffectHandles()[0];
    EXPECT_EQ(stays.effect->GetTransformParams().parent, mount->GetBindPoint("Bone_weaponR"));
    EXPECT_EQ(ends.effect->GetTransformParams().parent, mount->GetBindPoint("Bone_weaponR"));

    hero->SetHasMount(false);
    hero->SetMoveProxyActor(nullptr);
    // One frame is enough for the change to be noticed. `stays` is the handle taken before, so the
    // running effect itself is given a new parent and is not replaced by another.
    frames.Step();
    EXPECT_EQ(stays.effect->GetTransformParams().parent, hero->GetBindPoint("Bone_weaponR"));
    EXPECT_FALSE(ends.IsAlive()) << "an effect only for riding ends when the rider gets off";
}

/// The caster at (0, 0, -5) facing +z, its target 8 m ahead.
class Projectiles : public ActMovement {
protected:
    // Member initialisers run before this body, so `projectile` already exists here. The tests
    // adjust these defaults before they call Play, since the flight's start, end and duration are
    // worked out at the launch.
    Projectiles() {
        target = LoadedActor(EActorType::MONSTER, {0, 0, 3});
        targets = {target};
        projectile->EffectName = "spark.prefab";
        projectile->ToTarget = true;
        projectile->TargetBindPoint = "self";
        projectile->Time = 1;
    }

    std::shared_ptr<ZoEActorEntity> target;
    std::shared_ptr<ZoEActProjectileEffect> projectile = std::make_shared<ZoEActProjectileEffect>();
};

TEST_F(Projectiles, AHomingFlightChasesItsTargetAndThenWhereItWasLastSeen) {
    projectile->IsTraceTarget = true;
    // Speed and bend are set here to be ignored. At a speed of 100 the 8 m would take 0.08 s, yet
    // the duration has to stay at Time, which is 1.
    projectile->FixedSpeed = true;
    projectile->Speed = 100;
    projectile->BezierOffsetRatio = {0, 1, 0};
    Play(hero, {projectile}, 3);
    ASSERT_EQ(projectile->MoveControllers().size(), 1u);
    const auto mover = projectile->MoveControllers()[0];
    EXPECT_FLOAT_EQ(mover->Duration, 1) << "a homing flight keeps its time";
    EXPECT_EQ(mover->MidPos, Vector3::Zero()) << "and is never bent";
    const Quarv::EffectHandle handle = mover->EffectHandle();
    const Vector3 facing = handle.effect->GetTransformParams().rotation * Vector3::Forward();
    EXPECT_EQ(facing, Vector3::Forward()) << "it faces its target at the launch";

    frames.RunFor(0.3);
    target->SetPosition({4, 0, 3});
    frames.RunFor(0.2);
    const Vector3 halfway = WorldPosition(handle);
    EXPECT_GT(halfway.x, 0.1f) << "it turns after the target";
    EXPECT_GT(halfway.z, -4.0f);
    scene->DelEntity(target);
    // `targets` still holds a pointer, so the entity is out of the scene but its object is not
    // freed. The flight has to notice the removal itself and go on to the place it last saw.
    target.reset();
    // The wait stops on either outcome, and the checks after it tell which one came. Testing
    // IsAlive first also keeps WorldPosition from being called for an effect that has ended.
    ASSERT_TRUE(StepUntil(
        [&] { return !handle.IsAlive() || (WorldPosition(handle) - Vector3(4, 0, 3)).Magnitude() < 0.01f; }, 2));
    EXPECT_TRUE(handle.IsAlive()) << "it reaches the last known place while it still flies";
    EXPECT_LT((WorldPosition(handle) - Vector3(4, 0, 3)).Magnitude(), 0.01f);
    ASSERT_TRUE(StepUntil([&] { return Ended(hero); }));
    EXPECT_EQ(LiveEffects(), 0);
    ExpectNoMovers(*hero);
}

TEST_F(Projectiles, AFlightsEndClearsTheTrailsUnderItsEffect) {
    Play(hero, {projectile}, 3);
    ASSERT_EQ(projectile->MoveControllers().size(), 1u);
    const auto mover = projectile->MoveControllers()[0];
    const auto& lod = static_cast<test::ScriptedEffectCtrl&>(*mover->EffectHandle().effect).Lod();
    // Lod() gives a const reference, hence the cast. `shown` is itself a reference into the group,
    // so assigning to it makes the test's own object the one that the effect shows.
    auto& shown = const_cast<test::ScriptedEffectLodGroup&>(lod).object;
    shown = SceneObject::Create("Bolt");
    const auto trail = SceneObject::Create("Tail", shown->GetTransform())->AddComponent<TrailRenderer>();
    const auto hidden = SceneObject::Create("Hidden", shown->GetTransform())->AddComponent<TrailRenderer>();
    // A trail gathers points only while it moves, so the object is shifted by one unit per frame
    // until both trails have more than one.
    for (int frame = 0; frame < 4; ++frame) {
        shown->GetTransform()->SetPosition({0, 0, static_cast<float>(frame)});
        frames.Step();
    }
    // Switched off only now, because it had to collect its points while active. Clearing must
    // therefore reach trails on inactive children as well.
    hidden->GetSceneObject()->SetActive(false);
    ASSERT_GT(trail->PositionCount(), 1);
    ASSERT_GT(hidden->PositionCount(), 1);

    ZoEEntityEffectMove::ClearTrail(shown);
    EXPECT_EQ(trail->PositionCount(), 0);
    EXPECT_EQ(hidden->PositionCount(), 0);
    // The direct call above emptied the trails. New points are laid so that the end of the flight
    // has something to clear and the last check proves something.
    for (const float z : {9, 10, 11}) {
        shown->GetTransform()->SetPosition({0, 0, z});
        frames.Step();
    }
    ASSERT_GT(trail->PositionCount(), 1);
    ASSERT_TRUE(StepUntil([&] { return Ended(hero); }));
    // The mover's end clears them too; what may follow is the point where the trail stands.
    ASSERT_LE(trail->PositionCount(), 1);
    if (trail->PositionCount() == 1) {
        EXPECT_EQ(trail->GetPosition(0), shown->GetTransform()->Position());
    }
}

TEST_F(Projectiles, AFlightWhoseEffectObjectIsDestroyedUnderItFliesOnAndMovesNothing) {
    Play(hero, {projectile}, 3);
    ASSERT_EQ(projectile->MoveControllers().size(), 1u);
    const Quarv::EffectHandle handle = projectile->MoveControllers()[0]->EffectHandle();
    // Comparing this with the position one frame later proves that the mover is already driving
    // the effect when its object is destroyed.
    const Vector3 before = WorldPosition(handle);
    frames.Step();
    ASSERT_NE(WorldPosition(handle), before) << "it flies";
    // The controller lives on under its guid; its object is gone and must not be reached again.
    DestroyNow(handle.effect->EffectObject());
    ASSERT_TRUE(handle.IsAlive());
    ASSERT_EQ(handle.effect->Effect(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return Ended(hero); }));
    ExpectNoMovers(*hero);
}

TEST_F(Projectiles, FixedFlightsBendAndTakeTheirTimeFromTheSpeed) {
    projectile->BezierOffsetRatio = {0, 0.5f, 0};
    projectile->CasterBindPoint = "self";
    projectile->CasterOffset = {1, 2, 0.5f};
    projectile->FixedSpeed = true;
    projectile->Speed = 20;
    projectile->DestroyDelay = 0.5f;
    Play(hero, {projectile}, 3);
    const auto mover = projectile->MoveControllers().at(0);
    // The hero's (0, 0, -5) plus the CasterOffset (1, 2, 0.5).
    EXPECT_EQ(mover->StartPos, Vector3(1, 2, -4.5f)) << "right, up and forward of the caster";
    EXPECT_EQ(mover->EndPos, Vector3(0, 0, 3));
    const float length = (mover->EndPos - mover->StartPos).Magnitude();
    // From (1, 2, -4.5) to (0, 0, 3) it is about 7.83 m, so the flight takes about 0.39 s at speed
    // 20, and the Time of 1 does not count. The bend is a share of the same length: 0.5 of it
    // lifts MidPos about 3.91 above the start.
    EXPECT_FLOAT_EQ(mover->Duration, length / 20);
    EXPECT_EQ(mover->MidPos, mover->StartPos + Vector3(0, 0.5f * length, 0));

    frames.Step(mover->Duration / 2);
    const Vector3 middle = WorldPosition(mover->EffectHandle());
    // The weights are those of a quadratic Bezier curve at t = 0.5: (1 - t)² = 0.25, 2t(1 - t) =
    // 0.5 and t² = 0.25. The result is about (0.75, 3.46, -2.63).
    EXPECT_EQ(middle, mover->StartPos * 0.25f + mover->MidPos * 0.5f + mover->EndPos * 0.25f)
        << "half way along the curve at half its time";
    // Together with the half before, this runs to one and a half durations. The effect has to stop
    // at EndPos and not shoot past it.
    frames.Step(mover->Duration);
    EXPECT_TRUE(mover->EffectHandle().IsAlive()) << "it lives on for its delay";
    EXPECT_EQ(WorldPosition(mover->EffectHandle()), mover->EndPos);
    // Longer than the DestroyDelay of 0.5, and one more frame follows before the effect has to be
    // gone.
    frames.Step(0.6);
    frames.Step();
    EXPECT_FALSE(mover->EffectHandle().IsAlive());
    ExpectNoMovers(*hero);
}

TEST_F(Projectiles, AFlightOfAFastActorIsShortenedByItsScaleAndRunsOnItsScaledClock) {
    // The scale counts twice, as it does for the act's own clock: a time of 1 at scale 2 is a quarter second.
    hero->SetTimeScale(2);
    Play(hero, {projectile}, 3);
    const auto mover = projectile->MoveControllers().at(0);
    EXPECT_FLOAT_EQ(mover->Duration, 0.5f);
    EXPECT_FLOAT_EQ(static_cast<test::ScriptedEffectCtrl&>(*mover->EffectHandle().effect).Lod().speed, 2);

    // On the doubled clock 0.125 s counts as 0.25 s, which is half of the shortened duration of
    // 0.5. The second step of the same length completes the flight.
    frames.Step(0.125);
    EXPECT_THAT(WorldPosition(mover->EffectHandle()), test::IsNear((mover->StartPos + mover->EndPos) / 2, 1e-4f));
    frames.Step(0.125);
    EXPECT_EQ(WorldPosition(mover->EffectHandle()), mover->EndPos);
}

TEST_F(Projectiles, RandomDirectionFlightsStartFiveMetresOutOnTheLevelOfTheirTarget) {
    auto random = std::make_shared<ZoEActEffectRandomDirToTarget>();
    random->EffectName = "spark.prefab";
    const auto second = LoadedActor(EActorType::MONSTER, {-4, 0, 3});
    // The null entry between two real targets must be skipped: two flights come out of three
    // entries, and the second target's flight moves up to index 1.
    targets.push_back(nullptr);
    targets.push_back(second);
    Play(hero, {random});
    ASSERT_EQ(random->EffectMoveCtrls().size(), 2u);
    for (const auto& mover : random->EffectMoveCtrls()) {
        // The direction is random, so only what holds for each direction is checked: the distance
        // from the target and the equal height.
        EXPECT_NEAR((mover->StartPos - mover->EndPos).Magnitude(), 5, 1e-4f);
        EXPECT_FLOAT_EQ(mover->StartPos.y, mover->EndPos.y);
    }
    EXPECT_EQ(random->EffectMoveCtrls()[1]->EndPos, Vector3(-4, 0, 3));
    EXPECT_EQ(second->GetComponents<ZoEEntityEffectMove>().size(), 1u) << "each flight is its target's";

    // With no targets the component has nothing to fly to and logs an error, whose text says that
    // the target list is empty.
    targets.clear();
    Play(hero, {std::make_shared<ZoEActEffectRandomDirToTarget>()});
    EXPECT_THAT(log.errors, testing::Contains(HasSubstr("EffectRandomToTarget :目标列表为空")));
}

TEST_F(ActMovement, TheHerosDashStopsAtTheWallAndIsReportedOnTheWay) {
    std::vector<std::string> said;
    hero->SetOnClientMagicMove([&](Vector3 position, Vector3) { said.push_back(Stamp() + " " + Text(position)); });
    std::vector<bool> cameraMoves;
    EngineDelegateCore::EnableCameraMove = [&](bool enable) { cameraMoves.push_back(enable); };
    auto dash = std::make_shared<ZoEActMoveStep>();
    // Speed 10 for 1 s would carry the hero 10 m, from z -5 to z 5 and through the wall at z 0.
    // The end point therefore has to be shortened before the dash begins.
    dash->MoveSpeed = 10;
    dash->MoveTime = 1;
    dash->IsEnableEndCamera = false;
    const auto act = Play(hero, {dash});
    ASSERT_TRUE(dash->IsStartMove());
    const Vector3 end = dash->TargetPos();
    EXPECT_GT(end.z, -1.0f);
    EXPECT_LT(end.z, -0.25f) << "cut short in front of the wall";
    EXPECT_NEAR(end.x, 0, 1e-4f);
    ASSERT_TRUE(StepUntil([&] { return Ended(hero); }));
    // Compared exactly: the hero has to be set down on the end point, not merely come near it
    // through added-up frame steps.
    EXPECT_EQ(hero->Position(), end);
    EXPECT_THAT(cameraMoves, ElementsAre(true, false));
    ASSERT_GE(said.size(), 5u) << "the start, about four a second, and the end";
    EXPECT_THAT(said.front(), HasSubstr("(0.0, 0.0, -5.0)"));
    EXPECT_THAT(said.back(), HasSubstr(Text(end)));

    // Played again from its pool on an actor that is not the hero, with a destroyed first target: no dash along the
    // last play's direction, and nothing reported.
    const auto other = LoadedActor(EActorType::MONSTER, {-3, 0, -6});
    const auto gone = LoadedActor(EActorType::MONSTER, {-3, 0, -2});
    scene->DelEntity(gone);
    said.clear();
    cameraMoves.clear();
    // The pool returns the very act that has just ended, so `dash` is the same component and still
    // reachable through the test's pointer. Whatever the first play stored in it must be reset, or
    // the dash would start again with the old end point.
    const auto again = ZoEEntityAct::GetActInstance("test");
    EXPECT_EQ(again, act);
    other->AddComponent(again);
    again->AddTarget(gone);
    again->Play();
    EXPECT_FALSE(dash->IsStartMove());
    frames.RunFor(0.5);
    EXPECT_EQ(other->Position(), Vector3(-3, 0, -6));
    EXPECT_TRUE(said.empty());
    EXPECT_TRUE(cameraMoves.empty());
}

TEST_F(ActMovement, ADashWithNothingInItsWayGoesItsWholeLength) {
    auto dash = std::make_shared<ZoEActMoveStep>();
    dash->MoveSpeed = 10;
    dash->MoveTime = 0.2f;
    Play(hero, {dash});
    ASSERT_TRUE(dash->IsStartMove()) << "an open way is no reason to stay";
    // 10 * 0.2 = 2 m straight ahead, from z -5 to z -3.
    EXPECT_EQ(dash->TargetPos(), Vector3(0, 0, -3));
    ASSERT_TRUE(StepUntil([&] { return Ended(hero); }));
    EXPECT_EQ(hero->Position(), Vector3(0, 0, -3));

    // So far out that the mesh gives no answer and the end lies on no mesh: no dash.
    auto far = std::make_shared<ZoEActMoveStep>();
    // 1e9 * 0.2 asks for a dash of 200,000 km. The hero is also turned away from the wall, so that
    // it cannot be the wall that stops the dash.
    far->MoveSpeed = 1e9f;
    far->MoveTime = 0.2f;
    hero->SetOrientation({0, 0, -1});
    Play(hero, {far});
    EXPECT_FALSE(far->IsStartMove());
    frames.RunFor(0.5);
    EXPECT_EQ(hero->Position(), Vector3(0, 0, -3));
}

TEST_F(ActMovement, AStraightMoveTurnsByItsAngleAndLandsOnItsEnd) {
    auto move = std::make_shared<ZoEActMove>();
    move->Speed = 4;
    move->MoveTime = 0.5f;
    // A quarter turn takes the hero's forward direction from +z to +x, so the 4 * 0.5 = 2 m all go
    // into x.
    move->Angle = 90;
    Play(hero, {move});
    frames.Step(0.25);
    EXPECT_EQ(hero->Position(), Vector3(1, 0, -5));
    // The steps add up to 0.55 s, more than the MoveTime of 0.5. Without a limit the hero would
    // come to x 2.2 instead of 2.
    frames.Step(0.3);
    EXPECT_EQ(hero->Position(), Vector3(2, 0, -5));
    ASSERT_TRUE(StepUntil([&] { return Ended(hero); }));
    frames.Step();
    ExpectNoMovers(*hero);
    EXPECT_EQ(hero->Position(), Vector3(2, 0, -5));
}

TEST_F(ActMovement, AnAttachmentAndAGrabMoveWithTheirBonesAndLeaveAtTheEnd) {
    auto attachment = std::make_shared<ZoEActActorAttachment>();
    attachment->EffectName = "spark.prefab";
    attachment->BindPoint = "Bone_weaponR";
    attachment->LocalOffset = {0, 0, 1};
    auto grab = std::make_shared<ZoEActAttachTarget>();
    grab->BindPoint = "Bone_weaponR";
    // Shorter than the act's 5 s, so the release seen below comes from this limit and not from the
    // end of the act.
    grab->MaxTime = 3;
    const auto victim = LoadedActor(EActorType::MONSTER, {5, 0, -5});
    targets = {victim};
    Play(hero, {attachment, grab}, 5);
    ASSERT_EQ(attachment->EffectEntities().size(), 1u);
    const auto held = std::static_pointer_cast<Entity>(attachment->EffectEntities()[0]);
    // The attached entity loads its resource over some frames, so the test waits until it is ready
    // before checking its layer and position.
    ASSERT_TRUE(frames.RunUntil([&] { return held->GetResStatus() == ResStatus::OK; }));
    EXPECT_EQ(held->Layer(), hero->Layer());
    const Ref<Transform> bone = hero->GetBindPoint("Bone_weaponR");
    hero->SetPosition({2, 0, -7});
    frames.Step();
    EXPECT_EQ(held->Position(), bone->Position() + Vector3(0, 0, 1));
    EXPECT_EQ(victim->Position(), bone->Position()) << "held on the bone";
    ASSERT_TRUE(StepUntil([&] { return victim->GetComponents<ZoEEntityFollowTransform>().empty(); }, 4));
    // The hero moves on while the act still runs. A victim that was still held would follow, so
    // staying at (2, 0, -7) proves the release.
    hero->SetPosition({0, 0, -7});
    frames.Step();
    EXPECT_EQ(victim->Position(), Vector3(2, 0, -7)) << "let go after its time";
    ASSERT_TRUE(StepUntil([&] { return Ended(hero); }));
    // The test's own pointer keeps the object readable here, although the act has already
    // destroyed the entity.
    EXPECT_EQ(held->GetResStatus(), ResStatus::DESTROYED);
    EXPECT_TRUE(hero->Attaches().empty());
    ExpectNoMovers(*victim);
}

TEST_F(ActMovement, ABindPointIsHeldAtItsHeightAndPutBack) {
    const Ref<Transform> bone = hero->GetBindPoint("Bone_weaponR");
    bone->SetPosition(hero->Position() + Vector3(0, 0.8f, 0));
    auto height = std::make_shared<ZoEActAddjustBindHeight>();
    height->BindName = "Bone_weaponR";
    height->Height = 1.2f;
    const auto act = Play(hero, {height}, 0.5f);
    frames.Step();
    // Moved in the middle of the act, so the height has to be held while the actor walks and not
    // only set once at the start.
    hero->SetPosition({1, 0, -5});
    frames.Step();
    EXPECT_FLOAT_EQ(bone->Position().y, 1.2f);
    ASSERT_TRUE(StepUntil([&] { return Ended(hero); }));
    EXPECT_FLOAT_EQ(bone->Position().y, 0.8f);

    // Level with the actor: put back all the same.
    bone->SetPosition(hero->Position());
    ASSERT_EQ(ZoEEntityAct::GetActInstance("test"), act);
    hero->AddComponent(act);
    act->Play();
    frames.Step();
    EXPECT_FLOAT_EQ(bone->Position().y, 1.2f);
    ASSERT_TRUE(StepUntil([&] { return Ended(hero); }));
    EXPECT_FLOAT_EQ(bone->Position().y, 0);
}

TEST_F(ActMovement, ChildrenOfABindPointAreTakenOffAndPutBack) {
    const Ref<Transform> bone = hero->GetBindPoint("Bone_weaponR");
    const Ref<Transform> child = SceneObject::Create("Sword")->GetTransform();
    child->SetParent(bone, false);
    // Set after the child is put under the bone, so the 0.5 is measured from the bone.
    child->SetLocalPosition({0, 0.5f, 0});
    auto detach = std::make_shared<ZoEActDetachBinding>();
    detach->BindPoint = "Bone_weaponR";
    Play(hero, {detach}, 0.5f);
    EXPECT_EQ(bone->ChildCount(), 0);
    // Moving the hero while the child is off makes the last check strict. Keeping the child's
    // world position on its return would leave it 3 m away from the bone, so the old local
    // position has to be restored.
    hero->SetPosition({3, 0, -5});
    EXPECT_NE(child->Position(), bone->Position() + Vector3(0, 0.5f, 0)) << "it stays where it was";
    ASSERT_TRUE(StepUntil([&] { return Ended(hero); }));
    EXPECT_EQ(child->Parent(), bone);
    EXPECT_EQ(child->LocalPosition(), Vector3(0, 0.5f, 0));
}

}  // namespace
}  // namespace velk::ZoEngine::Implement

namespace velk::ZoEngine::Implement {
namespace {

/// Every moving kind at once, with one bad value in all its times and speeds.
std::vector<std::shared_ptr<ZoEActComponent>> BadlyTimed(float bad) {
    auto projectile = std::make_shared<ZoEActProjectileEffect>();
    projectile->EffectName = "spark.prefab";
    projectile->ToTarget = true;
    projectile->IsTraceTarget = true;
    projectile->TargetBindPoint = "self";
    projectile->Time = bad;
    projectile->DestroyDelay = bad;
    // The second projectile does not home in on its target, so it takes the other way through the
    // code, where the duration comes from length / Speed. A Speed of 0 there means a division by
    // zero, and -1 a negative time.
    auto bent = std::make_shared<ZoEActProjectileEffect>();
    bent->EffectName = "spark.prefab";
    bent->ToTarget = true;
    bent->FixedSpeed = true;
    bent->Speed = bad;
    bent->Time = bad;
    bent->BezierOffsetRatio = {bad, 1, 0};
    auto random = std::make_shared<ZoEActEffectRandomDirToTarget>();
    random->EffectName = "spark.prefab";
    random->Time = bad;
    auto move = std::make_shared<ZoEActMove>();
    move->Speed = bad;
    move->MoveTime = bad;
    move->Angle = bad;
    auto dash = std::make_shared<ZoEActMoveStep>();
    dash->MoveSpeed = bad;
    dash->MoveTime = bad;
    // This stays a usable value, and it falls within the 0.3 s that both callers run before they
    // remove an entity.
    dash->TriggerTime = 0.1f;
    auto effect = std::make_shared<ZoEActActorEffect>();
    effect->EffectName = "spark.prefab";
    effect->AttachToActor = true;
    effect->Speed = bad;
    effect->Scale = bad;
    auto attachment = std::make_shared<ZoEActActorAttachment>();
    attachment->EffectName = "spark.prefab";
    attachment->MaxTime = bad;
    auto grab = std::make_shared<ZoEActAttachTarget>();
    grab->BindPoint = "Bone_weaponR";
    grab->MaxTime = bad;
    auto height = std::make_shared<ZoEActAddjustBindHeight>();
    height->BindName = "Bone_weaponR";
    height->Height = bad;
    return {projectile, bent, random, move, dash, effect, attachment, grab, height};
}

TEST_F(ActMovement, TimesAndSpeedsThatAreNoNumbersOrNegativeMoveNothingAwayAndLeaveNothing) {
    // Each value defeats a different simple end condition. NaN makes every comparison false, an
    // infinite time is never reached, and zero or a negative number breaks divisions and progress
    // ratios.
    for (const float bad : {std::nanf(""), INFINITY, -INFINITY, -1.0f, 0.0f}) {
        SCOPED_TRACE(bad);
        const auto target = LoadedActor(EActorType::MONSTER, {0, 0, 3});
        targets = {target};
        Play(hero, BadlyTimed(bad));
        frames.RunFor(0.3);
        // The target goes in mid-flight.
        scene->DelEntity(target);
        // The act's own LifeTime is the usual 2 s, so it has to end within the limit of 5 whatever
        // its components make of the bad value.
        ASSERT_TRUE(StepUntil([&] { return Ended(hero); }, 5));
        frames.Step();
        EXPECT_TRUE(IsFinite(hero->Position())) << Text(hero->Position());
        EXPECT_EQ(LiveEffects(), 0);
        ExpectNoMovers(*hero);
        EXPECT_TRUE(hero->Attaches().empty());
        // A round may have moved the hero, so it goes back to its start. Clearing the pool then
        // drops the ended act with this round's value in its components.
        hero->SetPosition({0, 0, -5});
        ZoEEntityAct::ClearPool();
    }
}

TEST_F(ActMovement, AnOwnerDestroyedMidActLeavesItsTargetAndTheEffectsClean) {
    const auto owner = LoadedActor(EActorType::HUMAN, {3, 0, -5});
    const auto target = LoadedActor(EActorType::MONSTER, {3, 0, 3});
    targets = {target};
    // 2 is an ordinary value here: after 0.3 s the flights and the grab are still under way when
    // the owner is removed.
    Play(owner, BadlyTimed(2));
    frames.RunFor(0.3);
    // Without this check the later ones could pass simply because the target had never been
    // grabbed.
    ASSERT_FALSE(target->GetComponents<ZoEEntityFollowTransform>().empty()) << "grabbed";
    scene->DelEntity(owner);
    frames.RunFor(0.5);
    EXPECT_EQ(LiveEffects(), 0);
    // The target carries more than the grab's follower: flights from a random direction add their
    // mover to the target's entity, so these too have to go with the owner.
    ExpectNoMovers(*target);
    // Read after the clean-up and compared half a second later, to show that nothing goes on
    // moving the released target.
    const Vector3 left = target->Position();
    frames.RunFor(0.5);
    EXPECT_EQ(target->Position(), left);
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
