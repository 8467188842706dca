/*
 * Drives small scene components frame by frame and checks what they leave on their object, in
 * their callbacks or in global state. Each case builds its objects with SceneObject::Create and
 * sets the component's fields; where time matters it moves the clock through the inherited
 * `frames`, since timers, followers and deferred destruction act on a frame step. Some components
 * talk through statics (hero events, the audio delegate, global shader values) that outlive a
 * single case, so those cases end by checking or restoring the empty state.
 */
#include <gmock/gmock.h>

#include "app/events/hero.h"
#include "engine/core/engine_delegate.h"
#include "engine/entity/upper_center_controller.h"
#include "render/actor/behaviours/anim_event_receiver.h"
#include "render/actor/behaviours/animation_state_behaviour.h"
#include "render/actor/behaviours/auto_destroy.h"
#include "render/actor/behaviours/broken_controller.h"
#include "render/actor/behaviours/grass_trigger.h"
#include "render/actor/behaviours/out_line_light.h"
#include "render/actor/behaviours/part_follow_smoothness.h"
#include "render/actor/behaviours/particle_trail_opt.h"
#include "runtime/animation/animator.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/runtime_test.h"

namespace velk::Quarv {
namespace {

using HeroEvents = ZoEGame::Events::Hero;

class Behaviours : public test::RuntimeTest {};

TEST_F(Behaviours, AutoDestroyReportsOnceAfterItsLifeAndNeverWhilePaused) {
    const auto timed = SceneObject::Create("Timed")->AddComponent<AutoDestroy>();
    const auto paused = SceneObject::Create("Paused")->AddComponent<AutoDestroy>();
    int ended = 0, pausedEnded = 0;
    // The first pair fixes the element type, so the second can be plain braces. Each handler
    // copies the pointer to its own counter, which keeps the two reports apart after the loop
    // variables are gone.
    for (const auto& [component, counter] : {std::pair{timed, &ended}, {paused, &pausedEnded}}) {
        component->AutoDestory = true;
        component->OnDestroyHandler = [counter] { ++*counter; };
    }
    paused->Paused = true;
    // Two full seconds pass without a report: the limit has to be exceeded, not just reached. The
    // next step reports and switches the component off, which is why a further second adds
    // nothing. No duration is set here, so the check rests on the component's default.
    frames.RunFor(2);
    EXPECT_EQ(ended, 0);
    frames.Step();
    EXPECT_EQ(ended, 1) << "the first frame after two seconds";
    EXPECT_FALSE(timed->Enabled());
    frames.RunFor(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(pausedEnded, 0);
}

TEST_F(Behaviours, PartFollowSmoothnessTrailsItsParentByItsDelay) {
    const auto parent = SceneObject::Create("Parent")->GetTransform();
    const auto part = SceneObject::Create("Part", parent)->AddComponent<PartFollowSmoothness>();
    part->Speed = 1000;
    // Each row gives a delay and the first frame on which the part stops riding along. That frame
    // is delay + 2, so a delay of 3 gives frame 5; a delay of -1 acts as 0 and gives frame 2.
    const struct {
        int delay;
        int firstFollowingFrame;
    } rows[] = {{0, 2}, {3, 5}, {-1, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.delay);
        // One part serves all the rows, so positions queued by the row before must not carry over;
        // otherwise the part would lag from its first frames instead of riding along.
        part->SetInfo(row.delay, 1000);
        parent->SetPosition({0, 0, 0});
        part->GetTransform()->SetLocalPosition({0, 0, 0});
        // With a delay of 3 the expected x over frames 1 to 7 is 1, 2, 3, 4, 1, 2, 3: from frame 5
        // on the part stands where the parent was four frames earlier.
        for (int frame = 1; frame <= row.firstFollowingFrame + 2; ++frame) {
            parent->SetPosition({static_cast<float>(frame), 0, 0});
            frames.Step();
            // It rides with its parent until the queue is full, then stands where the parent was a delay ago.
            const int expected = frame < row.firstFollowingFrame ? frame : frame - row.firstFollowingFrame + 1;
            EXPECT_EQ(part->GetTransform()->Position().x, static_cast<float>(expected)) << frame;
        }
    }
    // A delay above the upper limit is cut to 100, while the speed is taken as given.
    part->SetInfo(500, 5);
    EXPECT_EQ(part->Delay, 100);
    EXPECT_EQ(part->Speed, 5);
}

TEST_F(Behaviours, ParticleTrailsRestartOnlyWhenTheMotionTurnsBack) {
    const auto object = SceneObject::Create("Trail");
    const auto system = object->AddComponent<ParticleSystem>();
    system->trailsEnabled = true;
    system->emissionRate = 100;
    const auto trail = object->AddComponent<ParticleTrailOpt>();
    trail->m_Particles = {system};
    // Moves by one step and runs one frame, so that the component sees a single motion at a time.
    // The count is taken after the frame, when a restart would already show.
    const auto moveBy = [&](Vector3 step) {
        object->GetTransform()->SetPosition(object->GetTransform()->Position() + step);
        frames.Step();
        return system->ParticleCount();
    };
    frames.StepFrames(2);
    for (int frame = 0; frame < 4; ++frame)
        moveBy({1, 0, 0});
    const int steady = system->ParticleCount();
    EXPECT_GT(steady, 4) << "a steady motion keeps its trail";
    // Each step is judged against the one before it. From {1, 0, 0} to {1, 0.5, 0} the dot product
    // is 1, about 27 degrees apart; from there to {-1, 0, 0} it is -1, about 153 degrees, and the
    // particles are cleared.
    EXPECT_GE(moveBy({1, 0.5f, 0}), steady) << "a turn of less than 90 degrees too";
    EXPECT_LT(moveBy({-1, 0, 0}), steady) << "turning back clears it";
}

TEST_F(Behaviours, GrassTurnsSeeThroughOnlyForItsOwnArea) {
    const auto renderer = SceneObject::Create("Grass")->AddComponent<MeshRenderer>();
    const auto grass = renderer->GetSceneObject()->AddComponent<GrassTrigger>();
    grass->GrassSn = 7;
    // Both materials use the same shader but are separate objects, so the comparisons below tell
    // them apart by identity.
    grass->NormalMaterial = MakeRef<Material>(Shader::Find("Unlit"));
    grass->TransparentMaterial = MakeRef<Material>(Shader::Find("Unlit"));
    frames.Step();
    EXPECT_EQ(renderer->SharedMaterial(), grass->NormalMaterial);
    HeroEvents::OnEnterArea.SafeInvoke(3);
    EXPECT_EQ(renderer->SharedMaterial(), grass->NormalMaterial);
    HeroEvents::OnEnterArea.SafeInvoke(7);
    EXPECT_EQ(renderer->SharedMaterial(), grass->TransparentMaterial);
    HeroEvents::OnLeaveArea.SafeInvoke(3);
    EXPECT_EQ(renderer->SharedMaterial(), grass->TransparentMaterial);
    HeroEvents::OnLeaveArea.SafeInvoke(7);
    EXPECT_EQ(renderer->SharedMaterial(), grass->NormalMaterial);
    // Destruction takes effect with the frame, so the step must come before the look at the event.
    // The event is static: a handler left behind would outlive its component.
    Destroy(grass->GetSceneObject());
    frames.Step();
    EXPECT_TRUE(HeroEvents::OnEnterArea.IsNull()) << "it unsubscribed";
}

TEST_F(Behaviours, TheOutlineLightIsPublishedWhileEnabled) {
    const auto object = SceneObject::Create("Light");
    object->GetTransform()->SetForward({1, 0, 0});
    const auto light = object->AddComponent<Light>();
    light->color = {1, 0.5f, 0, 1};
    // Created apart from the object and attached once its fields are set, because enabling
    // publishes them at once: the globals are read below without a frame in between.
    const auto outline = Component::CreateInstance<OutLineLight>();
    outline->Threshold = 0.25f;
    outline->Intensity = 3;
    object->Attach(outline);
    EXPECT_TRUE(Shader::IsGlobalKeywordEnabled("_OutLineLight"));
    const PropertyBlock& globals = Shader::Globals();
    EXPECT_EQ(globals.GetColor("_OutLineLightColor"), Color(1, 0.5f, 0, 1));
    // The direction is the object's forward vector as it stands, not reversed, with w 0.
    EXPECT_EQ(globals.GetVector("_OutLineLightDir"), Vector4(1, 0, 0, 0));
    EXPECT_EQ(globals.GetFloat("_OutLineLightIntensity"), 3);
    EXPECT_EQ(globals.GetFloat("_OutLineLightThreshold"), 0.25f);
    object->SetActive(false);
    EXPECT_FALSE(Shader::IsGlobalKeywordEnabled("_OutLineLight"));
}

TEST_F(Behaviours, FootstepsSoundForTheHeroOnly) {
    const auto receiver = SceneObject::Create("Actor")->AddComponent<AnimEventReceiver>();
    std::vector<int> played;
    // The delegate is static and this handler refers to locals, so it has to be emptied before
    // they go out of scope. Sound 1 comes before SetActorInfo and sound 3 meets the emptied
    // delegate, which leaves 2 as the one heard.
    ZoEngine::EngineDelegateCore::AudioPlaySound = [&](int sn, const Ref<Transform>& at, float, float) -> std::int64_t {
        EXPECT_EQ(at, receiver->GetTransform());
        played.push_back(sn);
        return 0;
    };
    receiver->PlayFootStepSound(1);
    receiver->SetActorInfo(1);
    receiver->PlayFootStepSound(2);
    ZoEngine::EngineDelegateCore::AudioPlaySound = {};
    receiver->PlayFootStepSound(3);
    EXPECT_THAT(played, testing::ElementsAre(2));
}

TEST_F(Behaviours, AStateResetsItsParametersOnlyFromArraysOfOneLength) {
    const auto animator = SceneObject::Create("Actor")->AddComponent<Animator>();
    const auto controller = MakeRef<AnimatorController>();
    controller->parameters = {{.name = "Lean", .type = AnimatorControllerParameterType::Float}};
    animator->SetController(controller);
    const auto behaviour = MakeRef<AnimationStateBehaviour>();
    behaviour->m_ResetParametersNameArray = {"Lean"};
    // The names array holds one entry. No values or two values leave Lean at 5: even the first of
    // the two is not applied, so a mismatch stops the whole reset. A single 0.5 is written.
    for (const auto& [values, expected] : {std::pair{std::vector<float>{}, 5.0f}, {{1, 2}, 5.0f}, {{0.5f}, 0.5f}}) {
        animator->SetFloat("Lean", 5);
        behaviour->m_ResetParametersValueArray = values;
        behaviour->ResetParameters(*animator);
        EXPECT_EQ(animator->GetFloat("Lean"), expected);
    }
}

TEST_F(Behaviours, AStateAsksForTheUpperBodyAdjustmentWhilePlaying) {
    const auto animator = SceneObject::Create("Actor")->AddComponent<Animator>();
    const auto upperCenter = animator->GetSceneObject()->AddComponent<ZoEngine::UpperCenterController>();
    const auto first = MakeRef<AnimationStateBehaviour>();
    const auto second = MakeRef<AnimationStateBehaviour>();
    const AnimatorStateInfo state;
    // The second state enters before the first one leaves, as happens while one state blends into
    // the next. Requests are kept by instance id, so an exit takes back its own and leaves the
    // other's in place.
    first->OnStateEnter(*animator, state, 0);
    second->OnStateEnter(*animator, state, 0);
    EXPECT_THAT(upperCenter->adjustStates, testing::UnorderedElementsAre(first->InstanceId(), second->InstanceId()));
    first->OnStateExit(*animator, state, 0);
    EXPECT_THAT(upperCenter->adjustStates, testing::ElementsAre(second->InstanceId()));
    second->OnStateExit(*animator, state, 0);
    EXPECT_THAT(upperCenter->adjustStates, testing::IsEmpty());
}

TEST_F(Behaviours, ABreakPushesTheBodiesOnItsLayerAndCallsBackWhenItFindsNone) {
    const auto breakable = SceneObject::Create("Vase")->AddComponent<BrokenController>();
    int called = 0;
    // A break that cannot start still calls back, and at once, so a caller waiting for the end is
    // not left hanging.
    breakable->StartBroken([&] { ++called; });
    EXPECT_EQ(called, 1) << "not ready: no renderers, no pieces";
    breakable->m_Renderers = {SceneObject::Create("Shape")->AddComponent<MeshRenderer>()};
    breakable->m_BrokenPrefabName = "VaseBroken.prefab";
    // The value is 110, whose low five bits are 14: it works as a layer number taken modulo 32,
    // not as a bit mask. Read as a mask, 110 has bits 1, 2, 3, 5 and 6 set, which would pick the
    // object on layer 3 and pass over the one on layer 14.
    breakable->m_LayerMask = 14 + 32 * 3;

    const auto near = SceneObject::Create("Shard");
    near->SetLayer(14);
    near->GetTransform()->SetPosition({1, 0, 0});
    near->AddComponent<BoxCollider>();
    const auto body = near->AddComponent<Rigidbody>();
    // Without gravity, the velocity seen below comes from the push alone.
    body->SetUseGravity(false);
    const auto other = SceneObject::Create("OtherLayer");
    other->SetLayer(3);
    other->GetTransform()->SetPosition({-2, 0, 0});
    other->AddComponent<BoxCollider>();
    const auto untouched = other->AddComponent<Rigidbody>();
    untouched->SetUseGravity(false);
    frames.Step();

    breakable->StartBroken([&] { ++called; });
    // The shard at x 1 is pushed towards positive x, away from the vase. A push that finds a body
    // does not call back, so the count stays at 1 until a later one comes up empty and uses up the
    // callback.
    breakable->DoBroken();
    frames.Step(0.02);
    EXPECT_GT(body->Velocity().x, 0) << "pushed away from the centre";
    EXPECT_EQ(untouched->Velocity(), Vector3()) << "other layers stay";
    EXPECT_EQ(called, 1);
    // The other object is still in the scene, but its layer keeps it out of the search, so nothing
    // is found once the shard is gone.
    Destroy(near);
    frames.Step();
    breakable->DoBroken();
    EXPECT_EQ(called, 2) << "nothing found: the shatter is over";
    breakable->DoBroken();
    EXPECT_EQ(called, 2) << "once";

    breakable->SetRenderVisible(false);
    EXPECT_FALSE(breakable->m_Renderers[0]->Enabled());
}

}  // namespace
}  // namespace velk::Quarv
