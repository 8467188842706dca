/*
 * Checks what an actor is made of and how its parts answer together: components by type, clock,
 * water, shadows, model swaps, bind points, move proxies, refused moves and the animator. Actors
 * come from the ActorWorld helpers or from the scene's AddActor and are then changed through their
 * own methods, with frames stepped where a result needs time. Listener is a component that records
 * notices from its actor. The Animated fixture puts an animator built by Layers on a loaded hero
 * before the actor's own animator set-up runs.
 */
#include "engine/entity/zoe_actor_entity.h"

#include <typeinfo>

#include "base/errors.h"
#include "engine/core/zoe_layer_def.h"
#include "engine/core/zoe_time_mgr.h"
#include "engine/entity/components/zoe_entity_animator_recorder.h"
#include "engine/entity/components/zoe_entity_character_controller.h"
#include "engine/entity/components/zoe_entity_idle.h"
#include "engine/entity/components/zoe_entity_time_clock.h"
#include "engine/entity/move/zoe_entity_move_to.h"
#include "engine/entity/move/zoe_entity_qing_gong.h"
#include "render/actor/render_effects/render_effect_controller.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/animator_controller.h"
#include "runtime/physics/character_controller.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/engine/entity/actor_world.h"
#include "tests/support/vector_matchers.h"

namespace velk::ZoEngine::Implement {
namespace {

using test::IsNear;
using testing::ElementsAreArray;

// Lists the dynamic classes of the components in the order the actor returns them, without
// namespaces. With a mangled nested name such as N4velk13ZoEEntityIdleE, the first cut leaves
// ZoEEntityIdleE, and the erase removes trailing digits and capital E, giving ZoEEntityIdle. A
// class name without ZoEEntity makes substr throw, since find then returns npos.
std::vector<std::string> ComponentNames(const ZoEActorEntity& actor) {
    std::vector<std::string> names;
    for (const auto& component : actor.GetComponents<ZoEBaseComponent>()) {
        const std::string name = typeid(*component).name();
        names.push_back(name.substr(name.find("ZoEEntity")));
        names.back().erase(names.back().find_last_not_of("0123456789E") + 1);
    }
    return names;
}

class Actors : public test::ActorWorld {};

TEST_F(Actors, TheActorTypeChoosesTheComponentsInTheirOrder) {
    // Shared by all rows of the table, in this order. Components special to a type follow after
    // them, so a changed order of creation fails here too.
    const std::vector<std::string> common{"ZoEEntityIdle", "ZoEEntityTimeClock", "ZoEEntityJumpPoint",
                                          "ZoEEntityTemplateAC", "ZoEEntityAnimatorRecorder"};
    const auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> all = common;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const struct {
        EActorType type;
        std::vector<std::string> components;
    } rows[] = {
        {EActorType::HERO,
         with({"ZoEEntityMoveTo", "ZoEEntityQingGong", "ZoEEntityCharacterController", "ZoEEntityRotateTo"})},
        {EActorType::HUMAN, with({"ZoEEntityMoveTo", "ZoEEntityQingGongSync", "ZoEEntityCharacterController"})},
        {EActorType::Mount, with({"ZoEEntityMoveTo", "ZoEEntityCharacterController"})},
        {EActorType::BULLET, with({"ZoEEntityMoveTo"})},
        {EActorType::Drop, common},
        {EActorType::TRIGGER, common},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        const auto actor = std::static_pointer_cast<ZoEActorEntity>(scene->AddActor(row.type));
        EXPECT_THAT(ComponentNames(*actor), ElementsAreArray(row.components));
        EXPECT_EQ(actor->ActorType(), row.type);
        EXPECT_EQ(actor->GetMotionAilityFlags(), 15);
    }
    // An actor added by prefab name becomes an NPC and has another order: the move component comes
    // second and the clock follows the jump point.
    const auto npc = std::static_pointer_cast<ZoEActorEntity>(scene->AddActor("npc.prefab"));
    EXPECT_EQ(npc->ActorType(), EActorType::NPC);
    EXPECT_EQ(npc->Name(), "npc.prefab");
    EXPECT_THAT(ComponentNames(*npc),
                ElementsAreArray({"ZoEEntityIdle", "ZoEEntityMoveTo", "ZoEEntityJumpPoint", "ZoEEntityTimeClock",
                                  "ZoEEntityTemplateAC", "ZoEEntityAnimatorRecorder"}));
    EXPECT_FALSE(npc->mEntityMoveComp->Enable()) << "movement starts disabled";
    EXPECT_TRUE(npc->mEntityTimeClockComp->Enable());

    // Numbers for which no actor is made. The exception is caught by hand because its parameter
    // name and message are checked, and ADD_FAILURE lets the loop go on to the other numbers.
    for (const int bad : {0, 3, 1 << 24}) {
        try {
            scene->AddActor(static_cast<EActorType>(bad));
            ADD_FAILURE() << bad << " made an actor";
        } catch (const ArgumentOutOfRangeException& error) {
            EXPECT_EQ(error.ParamName, "actorType");
            EXPECT_THAT(error.Message(), testing::HasSubstr(std::to_string(bad)));
        }
    }
}

/// Counts what it hears.
struct Listener : ZoEEntityComponent {
    void OnTimeScaleChanged() override { ++timeScaleChanges; }
    void OnMoveProxyActorChanged(bool isProxy) override { proxyChanges.push_back(isProxy); }
    int timeScaleChanges = 0;
    std::vector<bool> proxyChanges;
};

TEST_F(Actors, TheClockScalesOnTopOfTheGlobalScaleAndTellsEveryComponent) {
    const auto actor = NewActor(EActorType::HERO, {0, 0, -6});
    const auto listener = std::make_shared<Listener>();
    listener->SetEnable(false);
    actor->AddComponent(listener);
    // The changes counted in this test are the global scale, the local scale, the pause and the
    // restart, four in all.
    ZoETimeMgr::SetGlobalTimeScale(2);
    EXPECT_EQ(listener->timeScaleChanges, 1) << "disabled components hear it too";
    actor->SetTimeScale(0.5f);
    EXPECT_EQ(listener->timeScaleChanges, 2);
    frames.Step();
    // Local 0.5 times global 2 is 1, which makes scaled and unscaled delta time equal.
    EXPECT_EQ(actor->TimeScale(), 1);
    EXPECT_FLOAT_EQ(actor->DeltaTime(), actor->UnScaledDeltaTime());
    actor->Pause();
    EXPECT_EQ(actor->TimeScale(), 0);
    actor->Restart();
    EXPECT_EQ(actor->mEntityTimeClockComp->LocalTimeScale(), 1) << "not the 0.5 from before the pause";
    EXPECT_EQ(listener->timeScaleChanges, 4);

    // The test still holds the actor, so its clock has to stop listening through the deletion and
    // not through the destructor. A clock still listening would raise the count to 5 when the
    // global scale is reset.
    scene->DelEntity(actor);
    frames.Step();
    ZoETimeMgr::ResetGlobalTimeScale();
    EXPECT_EQ(listener->timeScaleChanges, 4) << "a destroyed actor's clock no longer listens";
}

TEST_F(Actors, WaterIsReportedOnlyWhenTheStateChanges) {
    const auto actor = NewActor(EActorType::HERO, {0, 0, 3});
    std::vector<std::pair<bool, bool>> said;
    actor->SetOnInWater([&](bool in, bool deep) { said.emplace_back(in, deep); });
    // Entering the water reports once, the next move stays in it and adds nothing, and the third
    // leaves it: two entries for three moves.
    actor->SetPosition({0, 0, 8});
    EXPECT_TRUE(actor->IsInWater);
    EXPECT_NEAR(actor->Position().y, 0.5f, 1e-3f) << "on the water's surface";
    actor->SetPosition({1, 0, 8});
    actor->SetPosition({1, 0, 12});
    EXPECT_THAT(said, ElementsAreArray({std::pair{true, false}, {false, false}}));

    bool in = true, deep = true;
    actor->CheckInWater({0, 0, 3}, in, deep, true);
    EXPECT_FALSE(in);
    EXPECT_FALSE(deep);
    actor->IsInWater = true;
    // This overload answers for the given point and leaves a stored true alone when the point is
    // dry. The two-argument form below takes no point and stores its answer even when dry.
    actor->CheckInWater({0, 0, 3}, in, deep, true);
    EXPECT_TRUE(actor->IsInWater) << "a dry answer is not stored";
    actor->CheckInWater(in, deep);
    EXPECT_FALSE(actor->IsInWater) << "the interface form always stores";
    EXPECT_EQ(said.size(), 2u);

    const std::vector<Vector3> bad{{std::nanf(""), 0, 0}, {1, std::numeric_limits<float>::infinity(), 0}};
    for (const Vector3 v : bad) {
        actor->SetPosition(v);
        actor->DirectSetPos(v);
    }
    EXPECT_THAT(actor->Position(), IsNear({1, 0, 12})) << "positions that are no numbers are refused";
}

TEST_F(Actors, ShadowKindsAndABadKindThatChangesNothing) {
    const auto actor = std::static_pointer_cast<ZoEActorEntity>(scene->AddActor(EActorType::HERO));
    actor->SetName("quad.prefab");
    LoadAndWait(actor);
    actor->SetShadowType(EShadowType::E_RealShadow);
    EXPECT_EQ(actor->Layer(), ZoELayerDef::Player);
    // The kind is checked before the current one is left, so the throw keeps kind and layer as
    // they were.
    EXPECT_THROW(actor->SetShadowType(static_cast<EShadowType>(5)), ArgumentOutOfRangeException);
    EXPECT_EQ(actor->ShadowType(), EShadowType::E_RealShadow) << "the old kind was not left";
    EXPECT_EQ(actor->Layer(), ZoELayerDef::Player);

    actor->SetShadowType(EShadowType::E_FakeShadow, {0, 0.1f, 0}, {2, 2, 2});
    EXPECT_EQ(actor->Layer(), ZoELayerDef::Default);
    ASSERT_TRUE(frames.RunUntil([&] { return bool(actor->ShadowObject()); }, test::FrameDriver::FRAME));
    const Ref<SceneObject> shadow = actor->ShadowObject();
    EXPECT_EQ(shadow->Layer(), ZoELayerDef::FakeShadow);
    EXPECT_EQ(shadow->GetTransform()->Parent(), actor->GetTransform());
    EXPECT_THAT(shadow->GetTransform()->LocalScale(), IsNear({2, 2, 2}));
    actor->SetShadowType(EShadowType::E_FakeShadow);
    EXPECT_EQ(actor->ShadowObject(), shadow) << "the same kind again does nothing";
    actor->SetShadowType(EShadowType::E_None);
    EXPECT_FALSE(actor->ShadowObject());
}

TEST_F(Actors, AModelSwapLeavesTheOldModelsRenderEffectsBehind) {
    const auto actor = std::static_pointer_cast<ZoEActorEntity>(scene->AddActor(EActorType::HERO));
    actor->SetName("glowing.prefab");
    LoadAndWait(actor);
    // Holding the old model keeps it alive, so the comparison below cannot match a new object at a
    // reused address.
    const Ref<SceneObject> glowing = actor->GameObject();
    ASSERT_EQ(actor->RenderEffectControllder(), glowing->GetComponent<RenderEffectController>())
        << "the model's own controller is taken";
    actor->SetName("quad.prefab");
    LoadAndWait(actor);
    ASSERT_NE(actor->GameObject(), glowing);
    const Ref<RenderEffectController> next = actor->RenderEffectControllder();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->GetSceneObject(), actor->GameObject()) << "effects run on the model shown, not a pooled one";
}

TEST_F(Actors, BindPointsFallBackToTheRootButDoNotCountAsFound) {
    const auto actor = LoadedActor(EActorType::HERO, {0, 0, -6});
    EXPECT_EQ(actor->GetBindPoint("nowhere"), actor->GetTransform());
    EXPECT_FALSE(actor->GetIsHaveBindPoint("nowhere"));
    EXPECT_TRUE(actor->GetIsHaveBindPoint("Bone_weaponR"));
    EXPECT_NE(actor->GetBindPoint("Bone_weaponR"), actor->GetTransform());
}

TEST_F(Actors, AProxyChangeGoesOnOnlyWithAPathMove) {
    const auto monster = NewActor(EActorType::MONSTER, {0, 0, -6});
    const auto monsterListener = std::make_shared<Listener>();
    monster->AddComponent(monsterListener);
    const auto mount = NewActor(EActorType::Mount, {3, 0, -6});
    monster->SetMoveProxyActor(mount);
    EXPECT_EQ(monster->GetMoveProxyActor(), mount);
    EXPECT_TRUE(monsterListener->proxyChanges.empty()) << "only heroes and other players are told";

    const auto hero = LoadedActor(EActorType::HERO, {0, 0, -6});
    int stops = 0;
    hero->SetOnUserStopMove([&](bool) { ++stops; });
    ASSERT_TRUE(hero->MoveToDirection({1, 0, 0}, {1, 0, 0}));
    frames.StepFrames(4);
    // Ends the collider move silently: the move component is disabled, the mount stays put and no
    // stop is reported.
    hero->SetMoveProxyActor(mount);
    EXPECT_FALSE(hero->mEntityMoveComp->Enable()) << "a collider move is not turned into a walk to an old target";
    const Vector3 held = mount->Position();
    frames.StepFrames(10);
    EXPECT_THAT(mount->Position(), IsNear(held));
    EXPECT_EQ(stops, 0);

    hero->SetMoveProxyActor(nullptr);
    ASSERT_TRUE(hero->MoveTo({8, 0, -10}, 0, 0, false));
    frames.StepFrames(4);
    // The mount stands elsewhere, so the hero's path does not fit it; the target is kept and the
    // way there is planned anew.
    hero->SetMoveProxyActor(mount);
    EXPECT_TRUE(hero->mEntityMoveComp->Enable()) << "a path move plans again from the mount";
    ASSERT_TRUE(StepUntil([&] { return !hero->mEntityMoveComp->Enable(); }, 10));
    EXPECT_THAT(mount->Position(), IsNear({8, 0, -10}, 0.05f));
}

TEST_F(Actors, MovesThatTheActorCannotMakeAnswerFalse) {
    // A trigger has no move or leap component, so these calls have to answer for a missing
    // component instead of reaching into it.
    const auto trap = NewActor(EActorType::TRIGGER, {0, 0, -6});
    EXPECT_FALSE(trap->MoveTo({3, 0, -6}, 0, 0, false));
    EXPECT_FALSE(trap->MoveDir({1, 0}));
    EXPECT_EQ(trap->GetPath(), nullptr);
    EXPECT_FALSE(trap->QingGongTo(1, 0, 0, {}, 0, 0, 0, 0, {}, 0, 1, 1, 0, 1, {}, [](int) {}, {}));
    EXPECT_THAT(trap->Position(), IsNear({0, 0, -6}));

    const auto hero = NewActor(EActorType::HERO, {0, 0, -6});
    // The throw has to come before the leap changes any state, which the next two checks confirm.
    EXPECT_THROW(hero->QingGongTo(1, 0, 8, {}, 0, 0, 0, 10, {}, 10, 1, 12, 0, 1, {}, {}, {}), ArgumentException)
        << "a segment needs its act callback";
    EXPECT_FALSE(hero->mEntityQingGongComp->IsQingGong());
    EXPECT_FALSE(hero->mEntityQingGongComp->Enable());
    bool reached = false;
    hero->SetOnUserStopMove([&](bool r) { reached = r; });
    // False here means that no move was started, not that the target was missed: the stop is still
    // reported as reached, inside the call.
    EXPECT_FALSE(hero->MoveTo({0, 0, -6}, 0, 0, false)) << "already there";
    EXPECT_TRUE(reached);
}

TEST_F(Actors, AStraightMoveReportsOnlyItsStopAtItsOwnSpeed) {
    const auto actor = NewActor(EActorType::NPC, {0, 0, -6});
    std::vector<std::string> said;
    actor->SetOnUserMoveTo([&](Vector3, Vector3, Vector3, Vector3, int) { said.push_back("MoveTo"); });
    actor->SetOnUserMoveSync([&](Vector3) { said.push_back("MoveSync"); });
    actor->SetOnUserStopMove([&](bool reached) { said.push_back(reached ? "reached" : "stopped"); });
    // A duration of 0 gives no usable speed, so the move is refused. In the next call the speed
    // follows from distance and time: 10 units in 2 s are 5 a second.
    EXPECT_FALSE(actor->MoveStraightByTime({10, 0, -6}, 0));
    ASSERT_TRUE(actor->MoveStraightByTime({10, 0, -6}, 2));
    frames.RunFor(1);
    EXPECT_NEAR(actor->Position().x, 5, 0.2f) << "5 units a second";
    ASSERT_TRUE(StepUntil([&] { return !said.empty(); }, 3));
    EXPECT_THAT(said, ElementsAreArray({"reached"}));
    EXPECT_THAT(actor->Position(), IsNear({10, 0, -6}, 0.01f));
}

TEST_F(Actors, AColliderMoveOffTheRoofSnapsBackAndReportsTheFall) {
    const auto hero = LoadedActor(EActorType::HERO, {-12, 3.6f, -12});
    int falls = 0;
    // The callback counts and starts no fall, so the hero is still up on the roof when the checks
    // below run.
    hero->SetOnQingGongFall([&] { ++falls; });
    std::vector<std::string> hits;
    hero->SetOnCCColliderHit(
        [&](const ControllerColliderHit& hit) { hits.push_back(hit.collider->GetSceneObject()->Name()); });
    ASSERT_TRUE(hero->MoveToDirection({1, 0, 0}, {1, 0, 0}));
    ASSERT_TRUE(StepUntil([&] { return falls > 0; }, 5));
    EXPECT_GT(hero->Position().y, 3) << "put back on the roof";
    EXPECT_GT(hero->Position().x, -10);
    EXPECT_THAT(hits, testing::Contains("Roof"));
    hero->StopMove();
    EXPECT_FALSE(hero->GetCharacterController()->Controller()->Enabled()) << "the controller rests between moves";
}

// The animator --------------------------------------------------------------------------------------------------

Ref<AnimatorController> Layers(int count, float length) {
    auto controller = MakeRef<AnimatorController>();
    controller->parameters = {{.name = "idle01", .type = AnimatorControllerParameterType::Trigger},
                              {.name = "Attack", .type = AnimatorControllerParameterType::Trigger}};
    for (int i = 0; i < count; ++i) {
        AnimatorControllerLayer layer{.name = Format("L{0}", i), .defaultWeight = 1};
        AnimatorState state;
        state.name = "Pose";
        auto clip = MakeRef<AnimationClip>();
        clip->SetCurve("Bone_weaponR", "", "localPosition.x", Curve::Linear(0, 0, length, 1));
        state.motion = clip;
        layer.states = {state};
        controller->layers.push_back(layer);
    }
    return controller;
}

class Animated : public test::ActorWorld {
protected:
    // The order matters: the animator goes on the model, so the actor has to be loaded first, and
    // the two Init calls come last so that they meet an animator with its controller set.
    // Update(0) lets the animator enter its first states without advancing them.
    void Animate(int layers, float length) {
        actor = LoadedActor(EActorType::HERO, {0, 0, -6});
        animator = actor->GameObject()->AddComponent<Animator>();
        animator->SetController(Layers(layers, length));
        animator->Update(0);
        actor->InitAnimator();
        actor->InitAnimatorRecorder();
    }

    std::shared_ptr<ZoEActorEntity> actor;
    Ref<Animator> animator;
};

TEST_F(Animated, TheRecorderKeepsFourLayersAndReplaysOnlyStatesThatWouldStillRun) {
    Animate(6, 2);
    animator->Update(1);
    actor->DoRecordAnimator();
    const auto& records = actor->mEntityAnimatorRecorderComp->Records();
    EXPECT_EQ(records.size(), 4u);
    EXPECT_NEAR(records.TryGet(0)->NormalizedTime, 0.5f, 1e-4f);
    frames.RunFor(0.625);
    // Rebind puts the states back to their start, so a later time can only come from the replay,
    // which adds the time passed since the recording: 0.5 + 0.625 / 2 = 0.8125.
    animator->Rebind();
    actor->DoPlayRecord();
    animator->Update(0);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f + 0.625f / 2, 1e-3f);
    // Now 1.25 s have passed since the recording: 0.5 + 1.25 / 2 = 1.125 lies beyond the end, so
    // the record is not played and the state stays where Rebind left it.
    frames.RunFor(0.625);
    animator->Rebind();
    actor->DoPlayRecord();
    animator->Update(0);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0, 1e-3f) << "it would have ended";
}

TEST_F(Animated, AZeroLengthStateIsReplayedAtItsRecordedTime) {
    Animate(1, 0);
    // Built by hand, with zeros after the state's hash. Turning elapsed seconds into normalized
    // time divides by the state's length, which is 0 here and could give NaN, so the recorded time
    // has to be used as it is.
    ZoEEntityAnimatorRecorder::AnimatorRecordInfo pose{Animator::StringToHash("Pose"), 0, 0, 0};
    actor->mEntityAnimatorRecorderComp->PlayByRecord(0, pose);
    animator->Update(0);
    EXPECT_FALSE(std::isnan(animator->GetCurrentAnimatorStateInfo(0).normalizedTime));
}

TEST_F(Animated, TriggersRememberTheLastOneAndIdleTriggersGoThroughTheActor) {
    Animate(1, 1);
    actor->SetTrigger("Attack");
    EXPECT_EQ(actor->LastAnimatorTrigger(), "Attack");
    // Attack is still pending in the animator at this point; the reset has to clear it there too,
    // not just in what the actor remembers.
    actor->SetTrigger("Wink_Blink");
    EXPECT_EQ(actor->LastAnimatorTrigger(), "") << "the additive layer's trigger reset the last one";
    EXPECT_FALSE(animator->GetBool("Attack"));
    actor->EntityIdle()->SetAnimator(animator);
    // The idle component sets its trigger through the actor, which is how the actor comes to
    // remember it; setting it on the animator directly would leave the last trigger empty.
    actor->EntityIdle()->SimpleSetTrigger("idle01");
    EXPECT_EQ(actor->LastAnimatorTrigger(), "idle01");
    EXPECT_EQ(actor->GetLayerWeight(0), 1);
    EXPECT_EQ(actor->GetLayerWeight(9), 0);
    actor->SetTimeScale(0.5f);
    EXPECT_EQ(animator->speed, 0.5f) << "the animator follows the actor's clock";
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
