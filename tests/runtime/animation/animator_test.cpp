#include "runtime/animation/animator.h"

#include "base/reflection/describe.h"
#include "runtime/animation/animator_override_controller.h"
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
    clip->SetCurve("Arm", "", "localPosition.x", Curve::Linear(0, from, length, to));
    return clip;
}

AnimatorState StateOf(const std::string& name, Ref<AnimationClip> clip) {
    AnimatorState state;
    state.name = name;
    state.motion = std::move(clip);
    return state;
}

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

    animator->Update(0);
    animator->CrossFadeInFixedTime("Walk", 0.25f);
    animator->Update(0);
    EXPECT_TRUE(animator->IsInTransition(0));
    for (const float elapsed : {0.0625f, 0.125f, 0.1875f}) {
        animator->Update(0.0625f);
        const float walk = 10 + 5 * elapsed;
        EXPECT_NEAR(ArmX(), walk * elapsed / 0.25f, 1e-4f) << elapsed;
    }
    animator->Update(0.0625f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
}

TEST_F(Animating, TriggerTakesTransitionOnceAndIsUsedUp) {
    auto controller = MakeRef<AnimatorController>();
    controller->parameters.push_back({.name = "Attack", .type = AnimatorControllerParameterType::Trigger});
    AnimatorControllerLayer layer{.name = "Base"};
    layer.states = {StateOf("Idle", Slide("idle", 0, 0)),
                    StateOf("Attack", Slide("attack", 5, 5, 1, AnimationWrapMode::Once))};
    layer.states[0].transitions.push_back(
        {.destination = "Attack", .conditions = {{AnimatorConditionMode::If, "Attack", 0}}, .duration = 0});
    layer.states[1].transitions.push_back({.destination = "Idle", .hasExitTime = true, .exitTime = 1, .duration = 0});
    controller->layers.push_back(layer);
    const auto animator = root->AddComponent<Animator>();
    animator->SetController(controller);

    animator->SetTrigger("Attack");
    animator->Update(0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
    EXPECT_FALSE(animator->GetBool("Attack"));
    EXPECT_EQ(ArmX(), 5);
    animator->Update(1);
    animator->Update(0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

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

}  // namespace
}  // namespace velk::test
