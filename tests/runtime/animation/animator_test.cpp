/*
 * Plays small controllers and checks where the Arm child ends up, along with the states,
 * transitions and parameters that the Animator reports. Slide and StateOf build clips and states
 * whose positions are easy to compute, Locomotion and Pair build ready controllers, and the
 * Animating fixture supplies the root and arm that the clips reach by path. Most tests call Update
 * with a chosen step instead of running frames, so time is exact, and Update(0) applies pending
 * changes without moving it. Watcher records the state callbacks.
 */
#include "runtime/animation/animator.h"

#include "base/reflection/describe.h"
#include "base/text/format.h"
#include "runtime/animation/animator_override_controller.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

/// A clip that moves "Arm" along x from `from` to `to` over `length` seconds.
Ref<AnimationClip> Slide(const std::string& name, float from, float to, float length = 1,
                         AnimationWrapMode wrap = AnimationWrapMode::Loop) {
    auto clip = MakeRef<AnimationClip>();
    clip->SetName(name);
    clip->wrapMode = wrap;
    // The path is relative to the object holding the Animator, so that object needs a child called
    // Arm for the curve to move anything.
    clip->SetCurve("Arm", "", "localPosition.x", Curve::Linear(0, from, length, to));
    return clip;
}

// Sets only the name and the clip; tests add transitions, behaviours or a blend tree to the state
// afterwards.
AnimatorState StateOf(const std::string& name, Ref<AnimationClip> clip) {
    AnimatorState state;
    state.name = name;
    state.motion = std::move(clip);
    return state;
}

// Holds a root with an arm below it, so that an Animator added to root finds the "Arm" path of the
// Slide clips. The arm starts at x 0, which is also what a test sees when nothing has been
// written.
class Animating : public RuntimeTest {
protected:
    Animating() { arm->GetTransform()->SetParent(root->GetTransform(), false); }

    float ArmX() const { return arm->GetTransform()->LocalPosition().x; }

    Ref<SceneObject> root = SceneObject::Create("Root");
    Ref<SceneObject> arm = SceneObject::Create("Arm");
};

TEST_F(Animating, CrossFadeMixesTheTwoPosesByElapsedTime) {
    auto controller = MakeRef<AnimatorController>();
    AnimatorControllerLayer layer{.name = "Base"};
    layer.states = {StateOf("Idle", Slide("idle", 0, 0)), StateOf("Walk", Slide("walk", 10, 20, 2))};
    controller->layers.push_back(layer);
    const auto animator = root->AddComponent<Animator>();
    animator->SetController(controller);

    // Settles the animator in Idle, so that the cross-fade has a pose to leave. The second zero
    // step starts the fade without using any of its time.
    animator->Update(0);
    animator->CrossFadeInFixedTime("Walk", 0.25f);
    animator->Update(0);
    EXPECT_TRUE(animator->IsInTransition(0));
    for (const float elapsed : {0.0625f, 0.125f, 0.1875f}) {
        animator->Update(0.0625f);
        // Walk climbs 10 units in 2 seconds, so it stands at 10 + 5 * elapsed, and its weight is
        // elapsed / 0.25. Idle stays at 0 and adds nothing: at 0.125 s the arm is at 10.625 * 0.5
        // = 5.3125.
        const float walk = 10 + 5 * elapsed;
        EXPECT_NEAR(ArmX(), walk * elapsed / 0.25f, 1e-4f) << elapsed;
    }
    // The fourth step of 0.0625 brings the fade to its full 0.25 s, which makes Walk the current
    // state.
    animator->Update(0.0625f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
}

// Attack is entered by a trigger and left by exit time alone. Both transitions have no duration,
// so the current state changes at once with no fade to wait for.
TEST_F(Animating, TriggerTakesTransitionOnceAndIsUsedUp) {
    auto controller = MakeRef<AnimatorController>();
    controller->parameters.push_back({.name = "Attack", .type = AnimatorControllerParameterType::Trigger});
    AnimatorControllerLayer layer{.name = "Base"};
    layer.states = {StateOf("Idle", Slide("idle", 0, 0)),
                    StateOf("Attack", Slide("attack", 5, 5, 1, AnimationWrapMode::Once))};
    layer.states[0].transitions.push_back(
        {.destination = "Attack", .conditions = {{AnimatorConditionMode::If, "Attack", 0}}, .duration = 0});
    // With no conditions, the exit time is the only gate: Attack leaves after one full play of its
    // one-second clip.
    layer.states[1].transitions.push_back({.destination = "Idle", .hasExitTime = true, .exitTime = 1, .duration = 0});
    controller->layers.push_back(layer);
    const auto animator = root->AddComponent<Animator>();
    animator->SetController(controller);

    animator->SetTrigger("Attack");
    animator->Update(0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
    // Taking the transition resets the trigger. If it stayed set, Idle would go straight back to
    // Attack on its return.
    EXPECT_FALSE(animator->GetBool("Attack"));
    EXPECT_EQ(ArmX(), 5);
    // The whole second carries Attack past its exit time, and the zero step gives the transition
    // back to Idle another chance to be taken without moving time.
    animator->Update(1);
    animator->Update(0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// The override is looked up by the clip's name "attack", not by the state's name "Attack". Until
// one is set, Get returns the controller's own clip, here the empty placeholder.
TEST_F(Animating, OverrideSwapsClipByPlaceholderName) {
    auto base = MakeRef<AnimatorController>();
    AnimatorControllerLayer layer{.name = "Base"};
    auto placeholder = MakeRef<AnimationClip>();
    placeholder->SetName("attack");
    layer.states = {StateOf("Attack", placeholder)};
    base->layers.push_back(layer);
    auto overrides = MakeRef<AnimatorOverrideController>(base);
    EXPECT_TRUE(overrides->Get("attack")->Empty());
    overrides->Set("attack", Slide("swing", 7, 7));

    const auto animator = root->AddComponent<Animator>();
    animator->SetController(overrides);
    animator->Update(0);
    EXPECT_EQ(ArmX(), 7);
}

/// Counts its calls, and keeps a field that the controller sets.
struct Watcher : StateMachineBehaviour {
    void OnStateEnter(Animator&, const AnimatorStateInfo& state, int layer) override {
        // Only the hash of the name is compared, so any state other than Walk is logged as Idle.
        // That suits the two-state controller it is used with.
        calls.push_back(Format("enter {0} {1}", state.shortNameHash == NameHash::Of("Walk") ? "Walk" : "Idle", layer));
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
    void OnStateExit(Animator&, const AnimatorStateInfo& state, int layer) override {
        calls.push_back(Format("exit {0} {1}", state.shortNameHash == NameHash::Of("Walk") ? "Walk" : "Idle", layer));
    }

    std::string label;
    std::vector<std::string> calls;
    int updates = 0;
};

// Registers label as a reflected field. The behaviour test sets it on the controller's watcher and
// expects to find it on each animator's own copy.
VELK_REGISTER_TYPE(Watcher, "Test.Watcher").Base<StateMachineBehaviour>().Field("label", &Watcher::label);

/// Idle and Walk on "Base" and a "Speed" float and "Jump" trigger: Walk while Speed > 0.5.
Ref<AnimatorController> Locomotion() {
    auto controller = MakeRef<AnimatorController>();
    controller->parameters = {{.name = "Speed"}, {.name = "Jump", .type = AnimatorControllerParameterType::Trigger}};
    AnimatorControllerLayer layer{.name = "Base"};
    layer.states = {StateOf("Idle", Slide("idle", 0, 0)), StateOf("Walk", Slide("walk", 0, 10))};
    // The two conditions are strict and share one threshold, so at exactly 0.5 neither fires and
    // the animator stays in the state it is in.
    layer.states[0].transitions.push_back(
        {.destination = "Walk", .conditions = {{AnimatorConditionMode::Greater, "Speed", 0.5f}}, .duration = 0.5f});
    layer.states[1].transitions.push_back(
        {.destination = "Idle", .conditions = {{AnimatorConditionMode::Less, "Speed", 0.5f}}, .duration = 0.5f});
    controller->layers.push_back(layer);
    return controller;
}

/// Idle and Walk with no transitions between them.
Ref<AnimatorController> Pair() {
    // Reuses Locomotion's states, clips and parameters. With the transitions gone, a state changes
    // only when a test calls Play or CrossFade.
    auto controller = Locomotion();
    for (AnimatorState& state : controller->layers[0].states)
        state.transitions.clear();
    return controller;
}

TEST_F(Animating, AMaskedLayerMovesOnlyTheUpperBody) {
    const auto spine = SceneObject::Create("Spine", root->GetTransform());
    // Moves the arm below Spine before the animator exists, so its path is "Spine/Arm" and it
    // falls under the upper layer's mask.
    arm->GetTransform()->SetParent(spine->GetTransform(), false);
    const auto leg = SceneObject::Create("Leg", root->GetTransform());
    const auto clip = [](float x) {
        auto both = MakeRef<AnimationClip>();
        both->SetCurve("Spine/Arm", "", "localPosition.x", Curve::Linear(0, x, 1, x));
        both->SetCurve("Leg", "", "localPosition.x", Curve::Linear(0, x, 1, x));
        return both;
    };
    auto controller = MakeRef<AnimatorController>();
    // The mask names only Spine, yet it must let through everything below it, as the arm is a
    // child of Spine. Leg lies outside, though the upper clip has a curve for it.
    AnimatorControllerLayer base{.name = "Base"}, upper{.name = "Upper", .mask = std::vector<std::string>{"Spine"}};
    base.states = {StateOf("Stand", clip(1))};
    upper.states = {StateOf("Wave", clip(5))};
    controller->layers = {base, upper};
    const auto animator = root->AddComponent<Animator>();
    animator->SetController(controller);

    // The upper layer blends over the base by its weight: at 0.5 the arm is at 1 + (5 - 1) * 0.5 =
    // 3. The leg keeps the base layer's 1 at all three weights.
    for (const auto& [weight, armX] : {std::pair{1.0f, 5.0f}, {0.5f, 3.0f}, {0.0f, 1.0f}}) {
        animator->SetLayerWeight(1, weight);
        animator->Update(0);
        EXPECT_FLOAT_EQ(arm->GetTransform()->LocalPosition().x, armX) << weight;
        EXPECT_FLOAT_EQ(leg->GetTransform()->LocalPosition().x, 1) << weight;
    }
}

// The recorded speeds cross the 0.5 threshold up, down and up again, so the replay covers fades in
// both directions as well as plain playing.
TEST_F(Animating, RebindStartsOverAndARecordedRunOfParametersReplaysTheSame) {
    const auto animator = root->AddComponent<Animator>();
    animator->SetController(Locomotion());
    // Each step: a time, then what is set before it.
    const std::vector<std::pair<float, float>> recording = {{0.1f, 0}, {0.3f, 1}, {0.2f, 1}, {0.4f, 0}, {0.1f, 1}};
    const auto play = [&] {
        for (const auto& [step, speed] : recording) {
            animator->SetFloat("Speed", speed);
            animator->Update(step);
        }
        // Gathers state, fade, time and pose, so that a difference in any of them makes the two
        // runs unequal.
        return std::tuple(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, animator->IsInTransition(0),
                          animator->GetCurrentAnimatorStateInfo(0).normalizedTime, ArmX());
    };
    const auto first = play();
    // The run must stop in the middle of a fade; otherwise the comparison would not cover
    // half-finished transitions.
    EXPECT_TRUE(animator->IsInTransition(0));

    animator->Rebind();
    // Rebind has to restore parameters as well as the state. A Speed left over from the first run
    // would start the second one differently.
    EXPECT_EQ(animator->GetFloat("Speed"), 0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    // Compares floats exactly: the same steps from the same start must give the same bits, not
    // merely close values.
    EXPECT_EQ(play(), first);
}

// One watcher is put on both states of a controller that two animators share. Each animator must
// get its own copy for each state, and the controller's original must hear nothing.
TEST_F(Animating, EachAnimatorHasItsOwnBehavioursThatHearEnterUpdateAndExit) {
    const auto controller = Locomotion();
    auto watcher = MakeRef<Watcher>();
    watcher->label = "feet";
    for (AnimatorState& state : controller->layers[0].states)
        state.behaviours.push_back(watcher);
    const auto first = root->AddComponent<Animator>();
    first->SetController(controller);
    const auto second = SceneObject::Create("Other")->AddComponent<Animator>();
    second->SetController(controller);

    // The copies come in the order of the states, so mine[0] belongs to Idle and mine[1] to Walk.
    const auto mine = first->GetBehaviours<Watcher>();
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0]->label, "feet");
    EXPECT_NE(mine[0]->InstanceId(), second->GetBehaviours<Watcher>()[0]->InstanceId());
    EXPECT_NE(mine[0]->InstanceId(), watcher->InstanceId());

    // The first step enters Idle, the second sees Speed above 0.5 and enters Walk with a fade, and
    // the third ends that half-second fade, which is when Idle hears its exit.
    first->Update(0.1f);
    first->SetFloat("Speed", 1);
    first->Update(0.1f);
    first->Update(0.5f);
    EXPECT_THAT(mine[0]->calls, testing::ElementsAre("enter Idle 0", "exit Idle 0"));
    EXPECT_THAT(mine[1]->calls, testing::ElementsAre("enter Walk 0"));
    // Idle is updated alone, then with Walk during the transition; the last step ends it first.
    EXPECT_EQ(mine[0]->updates, 2);
    EXPECT_EQ(mine[1]->updates, 2);
    EXPECT_TRUE(watcher->calls.empty());
    // The second animator has never been updated, so callbacks found here would have leaked from
    // the first.
    EXPECT_TRUE(second->GetBehaviours<Watcher>()[0]->calls.empty());
}

TEST_F(Animating, UnknownStatesLayersAndParametersAreIgnored) {
    const auto animator = root->AddComponent<Animator>();
    animator->SetController(Locomotion());
    animator->Update(0.25f);
    // None of these calls may throw or change anything. Had the Play on layer 3 fallen back to
    // layer 0, the animator would now be in Walk.
    animator->Play("Missing");
    animator->CrossFade(12345, 0.2f);
    animator->Play("Walk", 3);
    animator->SetFloat("Missing", 2);
    // Speed is a float, so setting it as an integer is ignored rather than converted, and GetFloat
    // still gives 0.
    animator->SetInteger("Speed", 2);
    animator->SetLayerWeight(5, 1);
    animator->Update(0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(animator->GetFloat("Speed"), 0);
    EXPECT_EQ(animator->GetLayerWeight(5), 0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(3).Empty());
    EXPECT_EQ(animator->GetLayerIndex("Base"), 0);
    EXPECT_EQ(animator->GetLayerIndex("Upper"), -1);
    // A state can be looked up by its layer and name joined with a dot as well as by its bare
    // name.
    EXPECT_TRUE(animator->HasState(0, NameHash::Of("Base.Walk")));
    EXPECT_FALSE(animator->HasState(1, NameHash::Of("Walk")));
}

TEST_F(Animating, NormalisedTimeRunsOnWhileLoopingAndHoldsAtTheEndOtherwise) {
    auto controller = MakeRef<AnimatorController>();
    AnimatorControllerLayer layer{.name = "Base"};
    layer.states = {StateOf("Loop", Slide("loop", 0, 10, 2)),
                    StateOf("Once", Slide("once", 0, 10, 2, AnimationWrapMode::Once))};
    controller->layers.push_back(layer);
    const auto animator = root->AddComponent<Animator>();
    animator->SetController(controller);
    // 5 s of a 2 s clip is 2.5 plays. The whole part counts finished loops and the fraction 0.5
    // places the arm at 5.
    animator->Update(5);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f);
    EXPECT_FLOAT_EQ(ArmX(), 5);
    animator->Play("Once", 0, 0.25f);
    animator->Update(0);
    EXPECT_FLOAT_EQ(ArmX(), 2.5f);
    // Without the clamp the time would be 0.25 + 5 / 2 = 2.75. A clip that plays once stops at 1,
    // with the arm on its last value.
    animator->Update(5);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
    EXPECT_FLOAT_EQ(ArmX(), 10);
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).loop);
}

TEST_F(Animating, SpeedScalesTimeAndADampedFloatEasesToItsValue) {
    const auto animator = root->AddComponent<Animator>();
    animator->SetController(Locomotion());
    animator->speed = 2;
    // 0.25 s at speed 2 is half of the one-second Idle clip.
    animator->Update(0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    std::vector<float> values;
    for (int i = 0; i < 20; ++i) {
        // The last two arguments are the damping time and the time step. The easing happens inside
        // SetFloat, as no Update runs in this loop: 20 steps of 0.05 make 1 s, five damping times,
        // which brings the value close to 1.
        animator->SetFloat("Speed", 1, 0.2f, 0.05f);
        values.push_back(animator->GetFloat("Speed"));
    }
    EXPECT_TRUE(std::ranges::is_sorted(values));
    EXPECT_GT(values[1], 0);
    // Two steps cover only half the damping time, so a value of 0.5 or more here would mean a
    // jump, not an ease.
    EXPECT_LT(values[1], 0.5f);
    EXPECT_NEAR(values.back(), 1, 0.01f);
}

// The Keeper object has no Arm, so the clips have nothing to move, and only the state and the
// parameter are compared.
TEST_F(Animating, DisablingStartsOverUnlessTheStateIsKept) {
    for (const bool keep : {false, true}) {
        const auto animator = SceneObject::Create("Keeper")->AddComponent<Animator>();
        animator->keepAnimatorStateOnDisable = keep;
        animator->SetController(Locomotion());
        animator->SetFloat("Speed", 1);
        // Two one-second steps leave room for the half-second fade to start and to finish, so Walk
        // is the current state before disabling.
        animator->Update(1);
        animator->Update(1);
        animator->SetEnabled(false);
        animator->SetEnabled(true);
        EXPECT_EQ(animator->GetFloat("Speed"), keep ? 1 : 0) << keep;
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"), keep) << keep;
    }
}

TEST_F(Animating, AnimatorsStepAfterUpdatesAndBeforeLateUpdates) {
    struct Probe : Component {
        // Each Update overwrites the arm with -1. An animator that stepped before updates would be
        // overwritten, and one that stepped after late updates would come too late; either way the
        // probe would see -1.
        void OnUpdate() override { GetTransform()->Find("Arm")->SetLocalPosition({-1, 0, 0}); }
        void OnLateUpdate() override { seen = GetTransform()->Find("Arm")->LocalPosition().x; }
        float seen = 0;
    };
    const auto animator = root->AddComponent<Animator>();
    animator->SetController(Pair());
    animator->Play("Walk");
    const auto probe = root->AddComponent<Probe>();
    // Half a second of Walk, which goes from 0 to 10 in one second, gives the expected 5.
    frames.RunFor(0.5);
    EXPECT_NEAR(probe->seen, 5, 1e-3f);
}

TEST_F(Animating, CrossFadeByNormalisedDurationAndPlayAtATime) {
    const auto animator = root->AddComponent<Animator>();
    animator->SetController(Pair());
    animator->Play("Walk", 0, 0.5f);
    animator->Update(0);
    EXPECT_FLOAT_EQ(ArmX(), 5);
    // A tenth of the one-second walk, to an idle that stays at 0: half way after 0.05 s.
    animator->CrossFade("Idle", 0.1f);
    animator->Update(0.05f);
    // Walk keeps running while it fades out: it has reached 5.5, and half of that is 2.75.
    EXPECT_NEAR(ArmX(), (5 + 0.5f) / 2, 1e-4f);
    EXPECT_FLOAT_EQ(animator->GetAnimatorTransitionInfo(0).normalizedTime, 0.5f);
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Idle"));
    // The last argument is a normalised start time, so Walk begins at 0.2 and the arm at 2. With
    // no duration, this replaces the running fade on the next Update.
    animator->CrossFade("Walk", 0, 0, 0.2f);
    animator->Update(0);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(ArmX(), 2);
}

// Stored files hold these numbers, so the hash may never change.
static_assert(NameHash::Of("123456789") == -873187034 && NameHash::Of("Idle") == 0x7C161A2B && NameHash::Of("") == 0);

TEST_F(Animating, ATwoDimensionalBlendWeighsItsClipsByDistance) {
    auto controller = MakeRef<AnimatorController>();
    controller->parameters = {{.name = "X"}, {.name = "Y"}};
    BlendTree pad{.type = BlendTreeType::Freeform2D, .blendParameter = "X", .blendParameterY = "Y"};
    pad.children = {{.clip = Slide("still", 0, 0), .position = {0, 0}},
                    {.clip = Slide("far", 10, 10), .position = {1, 0}},
                    {.clip = Slide("up", 40, 40), .position = {0, 1}}};
    AnimatorControllerLayer layer{.name = "Base"};
    layer.states = {AnimatorState{.name = "Pad", .blendTree = pad}};
    controller->layers.push_back(layer);
    const auto animator = root->AddComponent<Animator>();
    animator->SetController(controller);

    // At (0.5, 0) the squared distances are 0.25, 0.25 and 1.25, giving weights 4, 4 and 0.8. The
    // first clip holds 0, so the arm is at (10 * 4 + 40 * 0.8) / 8.8, about 8.18. On a child the
    // distance is 0 and has no inverse, hence the separate rule.
    struct Row {
        float x, y, expected;
    };
    // On a child, that child alone; elsewhere each by the inverse of its squared distance.
    for (const Row row : {Row{1, 0, 10}, Row{0, 1, 40}, Row{0, 0, 0}, Row{0.5f, 0, (10 * 4 + 40 * 0.8f) / 8.8f}}) {
        animator->SetFloat("X", row.x);
        animator->SetFloat("Y", row.y);
        animator->Update(0);
        EXPECT_NEAR(ArmX(), row.expected, 1e-4f) << row.x << ", " << row.y;
    }
}

// Runs the same steps twice, changing only the interruption source. With None the fade carries on;
// with Source another transition of the state being left may replace it.
TEST_F(Animating, ATransitionStartsAtItsOffsetAndOnlyItsSourceMayCutItShort) {
    for (const auto source : {TransitionInterruptionSource::None, TransitionInterruptionSource::Source}) {
        auto controller = MakeRef<AnimatorController>();
        controller->parameters = {{.name = "Go", .type = AnimatorControllerParameterType::Bool},
                                  {.name = "Back", .type = AnimatorControllerParameterType::Bool}};
        AnimatorControllerLayer layer{.name = "Base"};
        layer.states = {StateOf("A", Slide("a", 0, 0)), StateOf("B", Slide("b", 0, 10)),
                        StateOf("C", Slide("c", 100, 100))};
        layer.states[0].transitions = {{.destination = "B",
                                        .conditions = {{.parameter = "Go"}},
                                        .duration = 0.5f,
                                        .offset = 0.5f,
                                        .interruptionSource = source},
                                       {.destination = "C", .conditions = {{.parameter = "Back"}}, .duration = 0}};
        controller->layers.push_back(layer);
        const auto owner = SceneObject::Create("Owner");
        // Each round has its own animator, so the single arm moves under the new owner for the
        // clips to find it there.
        arm->GetTransform()->SetParent(owner->GetTransform(), false);
        const auto animator = owner->AddComponent<Animator>();
        animator->SetController(controller);

        animator->SetBool("Go", true);
        // Starts the fade at time 0, so the next 0.25 s is exactly half of its duration.
        animator->Update(0);
        animator->Update(0.25f);
        // Half way from A's 0 to B, which began at its middle and is now three quarters through.
        EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.75f);
        // B is at 0.75 of its climb to 10, so 7.5, and at half weight against A's 0 that gives
        // 3.75.
        EXPECT_NEAR(ArmX(), 7.5f / 2, 1e-4f);

        // Go is still true and listed first, yet C must win: the transition already running may
        // not count as its own interruption.
        animator->SetBool("Back", true);
        animator->Update(0);
        const bool cut = source == TransitionInterruptionSource::Source;
        EXPECT_EQ(animator->IsInTransition(0), !cut);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(cut ? "C" : "A"));
        EXPECT_NEAR(ArmX(), cut ? 100 : 7.5f / 2, 1e-4f);
    }
}

// Both fades are requested before any Update, so each layer has to keep its own pending offset.
TEST_F(Animating, AFixedTimeOffsetGoesOnlyToTheLayerOfItsOwnCrossFade) {
    auto controller = MakeRef<AnimatorController>();
    AnimatorControllerLayer base{.name = "Base"}, upper{.name = "Upper"};
    base.states = {StateOf("Idle", Slide("idle", 0, 0)), StateOf("Walk", Slide("walk", 0, 10))};
    upper.states = {StateOf("Rest", Slide("rest", 0, 0)), StateOf("Lift", Slide("lift", 0, 10, 2))};
    controller->layers = {base, upper};
    const auto animator = root->AddComponent<Animator>();
    animator->SetController(controller);
    animator->Update(0);

    // Layer 1 gets no offset. If Walk's 0.5 s reached it, the two-second Lift clip would begin at
    // 0.25 instead of 0.
    animator->CrossFadeInFixedTime("Lift", 1, 1);
    // The offset is in seconds, and on the one-second Walk clip 0.5 s is also 0.5 in normalised
    // time.
    animator->CrossFadeInFixedTime("Walk", 1, 0, 0.5f);
    animator->Update(0);
    EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(1).normalizedTime, 0);
}

TEST_F(Animating, AnAdditiveLayerAddsItsClipsChangeFromTheirFirstFrame) {
    auto controller = MakeRef<AnimatorController>();
    AnimatorControllerLayer base{.name = "Base"},
        nod{.name = "Nod", .blendingMode = AnimatorLayerBlendingMode::Additive};
    base.states = {StateOf("Stand", Slide("stand", 3, 3))};
    nod.states = {StateOf("Nod", Slide("nod", 10, 14))};
    controller->layers = {base, nod};
    const auto animator = root->AddComponent<Animator>();
    animator->SetController(controller);
    animator->SetLayerWeight(1, 0.5f);
    animator->Update(0.5f);
    // At 0.5 s the nod stands at 12, a change of 2 from its first frame at 10. At weight 0.5 that
    // adds 1 to the base's 3, making 4.
    EXPECT_FLOAT_EQ(ArmX(), 3 + 0.5f * 2);
}

TEST_F(Animating, OuterSamplesPoseInPlaceOfTheController) {
    const auto animator = root->AddComponent<Animator>();
    animator->SetController(Locomotion());
    // Each sample is a clip, a time in it and a weight: the first gives 5 * 0.5 and the second 4 *
    // 0.5, together 4.5.
    const WeightedClip samples[] = {{Slide("a", 0, 10), 0.5f, 0.5f}, {Slide("b", 4, 4), 0, 0.5f}};
    animator->SetExternalPose(samples);
    animator->Update(1);
    EXPECT_FLOAT_EQ(ArmX(), 4.5f);
    // The controller stands still while the outer pose is in force: a whole second has passed and
    // Idle is still at 0.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    animator->ClearExternalPose();
    animator->Update(0.25f);
    EXPECT_FLOAT_EQ(ArmX(), 0);
}

// The body is a child of the arm and its renderer is disabled, so nothing under the animator is
// shown and the culling mode decides what still runs.
TEST_F(Animating, WithoutARendererShownACulledAnimatorStopsWritingOrStopsAltogether) {
    const auto animator = root->AddComponent<Animator>();
    animator->SetController(Pair());
    animator->Play("Walk");
    const auto renderer = SceneObject::Create("Body", arm->GetTransform())->AddComponent<MeshRenderer>();
    renderer->SetEnabled(false);
    struct Row {
        AnimatorCullingMode mode;
        float time, armX;
    };
    // The rows build on each other, so their order matters: the first leaves time at 0, the second
    // moves it to 0.25 without touching the arm, and the third moves it to 0.5 and writes 5.
    for (const Row& row :
         {Row{AnimatorCullingMode::CullCompletely, 0, 0}, Row{AnimatorCullingMode::CullUpdateTransforms, 0.25f, 0},
          Row{AnimatorCullingMode::AlwaysAnimate, 0.5f, 5}}) {
        animator->cullingMode = row.mode;
        animator->Update(0.25f);
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, row.time);
        EXPECT_FLOAT_EQ(ArmX(), row.armX);
    }
    // With the renderer enabled even the strictest mode animates, going on from 0.5 to 0.75.
    renderer->SetEnabled(true);
    animator->cullingMode = AnimatorCullingMode::CullCompletely;
    animator->Update(0.25f);
    EXPECT_FLOAT_EQ(ArmX(), 7.5f);
}

}  // namespace
}  // namespace velk::test
