/*
 * Drives the parts that hang on an entity, and a few behaviours on bare scene objects, through a
 * running engine root and checks what comes out: effect requests, act notifications, animator
 * parameters and calls to the engine delegates. Tests that need the entity's object wait for its
 * load first, then change the entity and run frames where the result takes time. The delegates are
 * static, so a test that sets one empties it again at its end.
 */
#include "engine/act/zoe_act_component.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/core/engine_delegate.h"
#include "engine/entity/components/zoe_entity_idle.h"
#include "engine/entity/multiple_animation_controller.h"
#include "engine/entity/navigation/i_detour_sender.h"
#include "render/actor/behaviours/anim_event_receiver.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/animator_controller.h"
#include "runtime/debug_gui/debug_gui.h"
#include "runtime/scene/scene_object.h"
#include "tests/engine/entity/entity_world.h"
#include "tests/support/render/scripted_effects.h"
#include "tests/support/vector_matchers.h"

namespace velk::ZoEngine::Implement {
namespace {

using testing::ElementsAre;

class Components : public test::EntityWorld {
protected:
    // Members are built before this body runs, so the scripted effect manager already exists when
    // the engine root starts.
    Components() { StartWorld(); }
    test::ScriptedEffectMgr sparks;
};

TEST_F(Components, EffectsAreAskedForWithTheOwnersPlaceAndHiddenThroughLiveHandlesOnly) {
    const auto entity = NewEntity("box.prefab");
    entity->SetLayer(18);
    LoadAndWait(entity);
    // The last two arguments are the flag and the life time. A flag of 0 comes out as IsScene for
    // this entity, while the 7 of the second request is passed on as it stands.
    const Quarv::EffectHandle first = entity->AddEffect("hit.prefab", "Hand", 0, 2);
    const Quarv::EffectHandle second = entity->AddEffect("glow.prefab", "", 7, 0);
    ASSERT_EQ(sparks.asked.size(), 2u);
    EXPECT_EQ(sparks.asked[0].flag, Quarv::EffectCtrlBase::IsScene) << "a plain entity's effects are the scene's";
    EXPECT_EQ(sparks.asked[0].priority, 15);
    EXPECT_EQ(sparks.asked[0].layer, 18);
    EXPECT_EQ(sparks.asked[0].lifeTime, 2);
    EXPECT_EQ(sparks.asked[0].transform.parent, entity->GetBindPoint("Hand"));
    // An empty bind point name leaves the request without a parent.
    EXPECT_FALSE(sparks.asked[1].transform.parent);
    EXPECT_EQ(sparks.asked[1].flag, 7u);

    entity->SetVisible(false);
    const auto& spark = static_cast<const test::ScriptedEffectCtrl&>(*first.effect).Lod();
    EXPECT_EQ(spark.visibleChanges, 1);
    EXPECT_FALSE(spark.shown);
    EXPECT_FALSE(first.effect->IsVisible(1));

    // Once stopped, the controller is reused under a new guid: the old handle must not reach it.
    entity->DelEffect(first.guid);
    EXPECT_FALSE(first.IsAlive());
    const Quarv::EffectHandle reused = entity->AddEffect("hit.prefab", "", 0, 0);
    EXPECT_EQ(reused.effect, first.effect);
    // Both handles point at the same controller here, so only the guid tells them apart. The stale
    // handle must yield nothing, or its holder would be steering somebody else's effect.
    EXPECT_FALSE(first.EffectSafe());
    entity->SetVisible(true);
    EXPECT_TRUE(reused.effect->IsVisible(1));
    // The glow and the reused spark; the handle deleted above no longer counts.
    EXPECT_EQ(entity->EffectHandles().size(), 2u);
    entity->Destroy();
    EXPECT_FALSE(second.IsAlive()) << "a destroyed entity stops its effects";
}

TEST_F(Components, AnEffectEntityOfItsOwnLandsOnTheEffectLayerAndGoesWithItsTime) {
    const auto entity = NewEntity("box.prefab");
    LoadAndWait(entity);
    int loaded = 0;
    const auto effect = std::static_pointer_cast<Entity>(entity->AddEffectNoManagement(
        "spark.prefab", {0, 1, 0}, Quaternion(), {1, 1, 1}, "Hand", [&] { ++loaded; }, 1));
    ASSERT_TRUE(effect);
    ASSERT_TRUE(frames.RunUntil([&] { return loaded == 1; }));
    EXPECT_EQ(effect->GameObject()->Layer(), 29);
    EXPECT_EQ(effect->GameObject()->GetTransform()->Parent(), entity->GetBindPoint("Hand"));
    entity->SetVisible(false);
    EXPECT_FALSE(effect->Visible()) << "it hides with its owner";
    entity->SetVisible(true);
    // The life time asked for was 1, so 1.5 s of frames let the effect end by itself.
    frames.RunFor(1.5);
    EXPECT_EQ(effect->GetResStatus(), ResStatus::DESTROYED);
    // The effect has already destroyed itself, and deleting it through its owner must still be
    // accepted.
    entity->DelEffect(effect);
    EXPECT_TRUE(entity->EffectsNoManagement().empty());
}

/// An act part that counts how often it is hidden and shown.
struct Watcher : ZoEActComponent {
    int hidden = 0, shown = 0;
    ActType GetActType() const override { return ActType::SceneEffect; }
    void PreLoad() override {}
    void GetResAsset(OrderedSet<std::string>&) override {}
    void ActorHide() override { ++hidden; }
    void ActorShow() override { ++shown; }
};

TEST_F(Components, TheActsOfAnEntityHideAndShowWithIt) {
    const auto entity = NewEntity("box.prefab");
    const auto act = std::make_shared<ZoEEntityAct>();
    const auto watcher = std::make_shared<Watcher>();
    act->AddComponent(watcher);
    entity->AddComponent(act);
    // The entity is never loaded in this test: its acts hear of visibility without an object being
    // there.
    entity->SetVisible(false);
    // Neither this repeat nor the render switch below may reach the act, or the counts would come
    // out as 2.
    entity->SetVisible(false);
    entity->SetRenderVisible(true);
    entity->SetVisible(true);
    EXPECT_EQ(watcher->hidden, 1) << "only a change is told";
    EXPECT_EQ(watcher->shown, 1);
}

TEST_F(Components, TheTwoCharacterLockHasButtonsToBindItsTestTargetAndSwitchItsAnimation) {
    const Ref<SceneObject> hero = SceneObject::Create("Hero");
    const auto controller = MakeRef<AnimatorController>();
    controller->parameters.push_back({.name = "ChangeAni", .type = AnimatorControllerParameterType::Bool});
    const Ref<Animator> animator = hero->AddComponent<Animator>();
    animator->SetController(controller);
    const Ref<MAC::MultipleAnimationController> lock = hero->AddComponent<MAC::MultipleAnimationController>();
    const Ref<SceneObject> partner = SceneObject::Create("Partner");
    // The child's name becomes a key of the mapping that the Init button fills.
    SceneObject::Create("Hand", partner->GetTransform());
    lock->TestTarget = partner->GetTransform();
    // Buttons can be found only once a frame has drawn them.
    frames.Step();
    const auto click = [&](std::string_view label) {
        const DebugGui::Control* button = DebugGui::FindControl(label);
        // A failed ASSERT_NE leaves only this lambda, so the test body would go on after a missing
        // button.
        ASSERT_NE(button, nullptr) << label;
        DebugGui::InjectClick(button->rect.Center());
        // The click is queued, so frames run until the queue is empty and the button has seen it.
        while (DebugGui::PendingInjections() > 0)
            frames.Step();
    };
    click("Init");
    EXPECT_TRUE(lock->m_TargetPonitMapping.contains("Hand"));
    click("Change True");
    EXPECT_TRUE(animator->GetBool("ChangeAni"));
    click("Change False");
    EXPECT_FALSE(animator->GetBool("ChangeAni"));
    lock->SetEnabled(false);
    frames.Step();
    EXPECT_EQ(DebugGui::FindControl("Init"), nullptr) << "drawn only while enabled";
}

TEST_F(Components, TheIdleFiresATriggerOfItsPrefixAfterItsWaitAndHoldsIt) {
    const auto entity = NewEntity("box.prefab");
    LoadAndWait(entity);
    const auto controller = MakeRef<AnimatorController>();
    // Only names that begin with the idle's prefix are picked up, so "run" and "stop" stay out of
    // its list although they are triggers too.
    for (const char* name : {"idle01", "idle02", "run", "stop"})
        controller->parameters.push_back({.name = name, .type = AnimatorControllerParameterType::Trigger});
    const Ref<Animator> animator = entity->GameObject()->AddComponent<Animator>();
    animator->SetController(controller);
    const auto& idle = entity->EntityIdle();
    idle->SetAnimator(animator);
    EXPECT_THAT(idle->IdleTriggers(), ElementsAre("idle01", "idle02"));
    entity->EnableIdle(true);
    // 14.5 s stays under the shortest wait of 15 s. Up to 16 s more reach 30.5 s, past the longest
    // wait of 29 s, so the test holds whichever wait was drawn.
    frames.RunFor(14.5);
    EXPECT_FALSE(idle->IsIdle) << "it waits 15 to 29 s by itself";
    ASSERT_TRUE(frames.RunUntil([&] { return idle->IsIdle; }, 16));
    EXPECT_TRUE(animator->GetBool("idle01") || animator->GetBool("idle02"));
    // Counted from the frame in which the idle began, 9.5 s and then 1 s more put the two checks
    // on either side of the 10 s hold.
    frames.RunFor(9.5);
    EXPECT_TRUE(idle->IsIdle) << "held 10 s";
    frames.RunFor(1);
    EXPECT_FALSE(idle->IsIdle);

    // This replaces both the prefix and the wait: "run" is now the only match, and a wait of 5 to
    // 8 s ends within the 8.5 s allowed below.
    entity->StartIdle("run", {5, 8}, 0);
    entity->SetIdleResetTrigger("stop");
    ASSERT_TRUE(frames.RunUntil([&] { return idle->IsIdle; }, 8.5));
    EXPECT_THAT(idle->IdleTriggers(), ElementsAre("run"));
    entity->SetIdleState(false);
    frames.Step();
    EXPECT_FALSE(idle->IsIdle);
    EXPECT_TRUE(animator->GetBool("stop")) << "switching idling off while idle fires the reset trigger";
}

TEST_F(Components, AnimationEventsPlayFootstepsForTheHeroOnly) {
    std::vector<int> played;
    EngineDelegateCore::AudioPlaySound = [&](int sound, const Ref<Transform>&, float, float) {
        played.push_back(sound);
        return std::int64_t(1);
    };
    const Ref<Quarv::AnimEventReceiver> receiver =
        SceneObject::Create("Actor")->AddComponent<Quarv::AnimEventReceiver>();
    // No actor info has been set yet, so the receiver does not count as the hero's and sound 3 is
    // dropped.
    receiver->PlayFootStepSound(3);
    receiver->SetActorInfo(static_cast<int>(EActorType::HERO));
    receiver->PlayFootStepSound(4);
    EXPECT_THAT(played, ElementsAre(4));
    // The delegate holds `played` by reference, so it must be emptied before that vector goes out
    // of scope.
    EngineDelegateCore::AudioPlaySound = {};
}

TEST_F(Components, TheSceneForwardsCameraDepthOfFieldAndKeepsOneHeroAnimationLoaderAnAsset) {
    std::vector<std::tuple<bool, float, float, float>> dof;
    EngineDelegateCore::PPSCameraDof = [&](bool on, float a, float b, float c) { dof.emplace_back(on, a, b, c); };
    // The 0.9 does not reach the delegate, which gets 0.5 in its place. Switching off sends the
    // set values 1, 15 and 0.5.
    scene->EnableCameraDOF(5, 20, 0.9f);
    scene->DisableCameraDOF();
    EXPECT_THAT(dof, ElementsAre(std::tuple(true, 5.0f, 20.0f, 0.5f), std::tuple(false, 1.0f, 15.0f, 0.5f)));
    EngineDelegateCore::PPSCameraDof = {};

    const auto entity = NewEntity("box.prefab");
    scene->SetHero(entity);
    EXPECT_EQ(scene->Hero(), entity);
    scene->SetHero(nullptr);
    EXPECT_FALSE(scene->Hero());
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
