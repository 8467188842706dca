/*
 * Drives a link beam and a look-at controller frame by frame and reads back what they leave on
 * materials, cached quads and a bone. The beam tests share a pool of quads that belongs to the
 * controller class and so outlives any single beam, which is why its test empties the pool at both
 * ends. The look-at tests build an actor whose looping clip rewrites the head's rest pose, after
 * which the controller adds its turn. Their results depend on three things set before the frames
 * run: the target's place, the name of the playing state and the timing values in the look data.
 */
#include <gmock/gmock.h>

#include "render/actor/controllers/link_effect_controller.h"
#include "render/actor/controllers/look_at_controller.h"
#include "runtime/animation/animation_clip.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/animator_controller.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/runtime_test.h"

namespace velk::ZoEngine {
namespace {

class LinkBeam : public test::RuntimeTest {
protected:
    LinkBeam() {
        from = SceneObject::Create("From")->GetTransform();
        to = SceneObject::Create("To")->GetTransform();
        to->SetPosition({0, 4, 0});
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({0, 2, -10});
        beam = SceneObject::Create("Owner")->AddComponent<LinkEffectController>();
    }

    // The four-part values pack two textures each: x and y belong to the first, z and w to the
    // second. The speed therefore scrolls the first texture by -0.8 a second and the second by
    // 0.4, and the scales are (1, 0.1) and (2, 0.5).
    void Start(const Ref<LinkEffectController>& controller, Vector4 speed = {0, -0.8f, 0, 0.4f}) {
        controller->StartLinkEffect(from, to, camera, material, 29, speed, {1, 0.1f, 2, 0.5f}, 0.5f);
    }

    Ref<Material> material = MakeRef<Material>(Shader::Find("Effect/LinkBeam"));
    Ref<Transform> from, to;
    Ref<Camera> camera;
    Ref<LinkEffectController> beam;
};

TEST_F(LinkBeam, ScrollsEachTextureAndKeepsItsOffsetsWithinOne) {
    Start(beam);
    ASSERT_TRUE(beam->m_TempEffectMat);
    EXPECT_NE(beam->m_TempEffectMat, material) << "its own copy";
    frames.RunFor(1);
    const Material& copy = *beam->m_TempEffectMat;
    EXPECT_NEAR(copy.GetTextureOffset("_FirstTex").y, -0.8f, 1e-4f);
    EXPECT_NEAR(copy.GetTextureOffset("_SecondTex").y, 0.4f, 1e-4f);
    EXPECT_EQ(copy.GetTextureScale("_FirstTex"), Vector2(1, 0.1f));
    EXPECT_EQ(copy.GetTextureScale("_SecondTex"), Vector2(2, 0.5f));
    // The wrap keeps the sign. After two seconds the first offset is -1.6 and becomes -0.6, not
    // 0.4, while the second is 0.8, still below one, and stays as it is.
    frames.RunFor(1);
    EXPECT_NEAR(copy.GetTextureOffset("_FirstTex").y, -0.6f, 1e-3f) << "-1.6 less its whole part";
    EXPECT_NEAR(copy.GetTextureOffset("_SecondTex").y, 0.8f, 1e-3f);
    EXPECT_EQ(material->GetTextureOffset("_FirstTex"), Vector2()) << "the given material is untouched";
}

TEST_F(LinkBeam, AStoppedBeamsQuadGoesToTheNextAndARestartGivesItsOwnBackFirst) {
    // The pool is static, so quads left by earlier beams would spoil the counts below.
    LinkEffectController::ReleaseAllMeshes();
    Start(beam);
    EXPECT_EQ(LinkEffectController::CachedMeshCount(), 0u);
    const Ref<Material> firstCopy = beam->m_TempEffectMat;
    Start(beam);
    // A frame has to pass before the destroyed copy is gone. The reference held here does not keep
    // it alive; it turns false.
    frames.Step();
    EXPECT_FALSE(firstCopy) << "the first copy was destroyed";
    EXPECT_EQ(LinkEffectController::CachedMeshCount(), 0u) << "the quad went back and came out again";

    beam->StopLinkEffect();
    EXPECT_FALSE(beam->IsShowing());
    EXPECT_EQ(LinkEffectController::CachedMeshCount(), 1u);
    // Taking the quad out and putting it straight back leaves the count at one, but gives the test
    // a reference with which to see the quad destroyed at the end.
    const Ref<Mesh> quad = LinkEffectController::GetLinkMesh();
    LinkEffectController::ReleaseLinkMesh(quad);
    const auto other = SceneObject::Create("Other")->AddComponent<LinkEffectController>();
    Start(other);
    EXPECT_EQ(LinkEffectController::CachedMeshCount(), 0u) << "the next beam took it";
    other->StopLinkEffect();
    LinkEffectController::ReleaseAllMeshes();
    frames.Step();
    EXPECT_EQ(LinkEffectController::CachedMeshCount(), 0u);
    EXPECT_FALSE(quad) << "the shared quads are destroyed";
}

/// A head bone under an actor whose animator plays a looping state of a name that the test chooses.
class LookAt : public test::RuntimeTest {
protected:
    LookAt() {
        actor = SceneObject::Create("Actor");
        head = SceneObject::Create("Head", actor->GetTransform())->GetTransform();
        head->SetLocalPosition({0, 1, 0});
        target = SceneObject::Create("Target")->GetTransform();
        animator = actor->AddComponent<Animator>();
        const auto controller = MakeRef<AnimatorController>();
        AnimatorControllerLayer layer{.name = "Base"};
        // Both states carry the same rest pose, so only the state's name can make the controller
        // behave differently.
        for (const char* name : {"Idle", "Run"}) {
            const auto clip = MakeRef<AnimationClip>();
            clip->SetName(name);
            clip->wrapMode = AnimationWrapMode::Loop;
            // The head is posed at rest every frame, so that the turn does not pile up.
            for (const auto& [axis, value] : {std::pair{"x", 0.0f}, {"y", 0.0f}, {"z", 0.0f}, {"w", 1.0f}})
                clip->SetCurve("Head", "", std::string("localRotation.") + axis, Curve::Linear(0, value, 1, value));
            AnimatorState state;
            state.name = name;
            state.motion = clip;
            layer.states.push_back(state);
        }
        controller->layers.push_back(layer);
        animator->SetController(controller);
        look = actor->AddComponent<LookAtController>();
        look->m_Animator = animator;
        LookAtController::LookData data;
        data.m_BoneRoot = head;
        // The default limits cover the Idle state but not Run, and stop the turn at 85 degrees.
        // The tests below rely on both.
        data.m_LookLimitedDataArray = {LookAtController::LookLimitedData::Default()};
        look->m_AllLookData = {data};
    }

    // Measured from the world origin, which works because the actor stays there and the head sits
    // straight above it. Forward is +z, so x comes first: a target at x 5, z 5 gives 45 degrees.
    float YawOfTarget() const {
        const Vector3 at = target->Position();
        return std::atan2(at.x, at.z) * Math::RAD_TO_DEG;
    }

    // Returns a reference into the controller's own list, so a test can change the settings while
    // the controller runs.
    LookAtController::LookData& Data() { return look->m_AllLookData[0]; }
    /// Where the head's forward points, in degrees to the right of the actor's.
    float HeadYaw() const { return Vector3::SignedAngle(Vector3::Forward(), head->Forward(), Vector3::Up()); }

    Ref<SceneObject> actor;
    Ref<Transform> head, target;
    Ref<Animator> animator;
    Ref<LookAtController> look;
};

// At 100 degrees the target lies outside the limit. Keeping the limited state holds the head at
// the edge, 85 degrees, while the other choice gives the target up and rests at 0. At 40 degrees
// both follow it.
TEST_F(LookAt, TurnsWithinTheStatesLimitsOrGoesBackToRest) {
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        Data().m_KeepLimitedState = keep;
        Data().m_RotationSpeed = 100;
        Data().m_FadeTime = 10;
        // 100 degrees to the right of the actor, at the head's height.
        target->SetPosition({5 * std::sin(100 * Math::DEG_TO_RAD), 1, 5 * std::cos(100 * Math::DEG_TO_RAD)});
        look->EnableLookAtTarget(target, true);
        frames.RunFor(0.5);
        EXPECT_NEAR(HeadYaw(), keep ? 85 : 0, 0.5f);
        target->SetPosition({5 * std::sin(40 * Math::DEG_TO_RAD), 1, 5 * std::cos(40 * Math::DEG_TO_RAD)});
        frames.RunFor(0.5);
        EXPECT_NEAR(HeadYaw(), 40, 1) << "within the limits it follows";
        look->EnableLookAtTarget(target, false);
        // Eleven seconds outlast the fade of ten, so the second round starts from rest and not
        // from the first round's 40 degrees.
        frames.RunFor(11);
    }
}

TEST_F(LookAt, AMovingTargetHoldsTheHeadUntilItHasStoodStillForTheDelay) {
    Data().m_DelayTime = 0.5f;
    Data().m_RotationSpeed = 100;
    look->EnableLookAtTarget(target, true);
    target->SetPosition({5, 1, 5});
    // Each frame moves the target a little, which starts the wait of half a second over again, so
    // the head never gets to turn.
    for (int frame = 0; frame < 40; ++frame) {
        target->SetPosition(target->Position() + Vector3(0, 0, 0.01f));
        frames.Step();
    }
    EXPECT_NEAR(HeadYaw(), 0, 0.01f) << "held while the target moves";
    // Covers the wait of 0.5 seconds and leaves 0.25 for the turn. The target has drifted to z 5.4
    // by now, about 42.8 degrees, hence the computed yaw in place of a plain 45.
    frames.RunFor(0.75);
    EXPECT_NEAR(HeadYaw(), YawOfTarget(), 0.5f);
}

TEST_F(LookAt, DisablingEasesBackToRestAndThenLeavesTheBoneAlone) {
    Data().m_RotationSpeed = 100;
    Data().m_FadeTime = 0.5f;
    target->SetPosition({5, 1, 5});
    look->EnableLookAtTarget(target, true);
    frames.RunFor(0.4);
    EXPECT_NEAR(HeadYaw(), 45, 1);
    look->EnableLookAtTarget(target, false);
    // Slightly longer than the fade of 0.5 seconds, so the ease back is complete when the pose and
    // the enabled state are read.
    frames.RunFor(0.6);
    EXPECT_NEAR(HeadYaw(), 0, 0.5f);
    EXPECT_FALSE(Data().IsEnabled());
    // Nothing turns the bone any more: a pose of its own stays as it is.
    animator->SetEnabled(false);
    head->SetLocalRotation(Quaternion::Euler({0, 30, 0}));
    frames.StepFrames(3);
    EXPECT_NEAR(HeadYaw(), 30, 0.01f);
}

TEST_F(LookAt, AStateOutOfTheListEasesBackEvenWithADelayAndAMovingTarget) {
    Data().m_RotationSpeed = 100;
    Data().m_DelayTime = 0.25f;
    target->SetPosition({5, 1, 5});
    look->EnableLookAtTarget(target, true);
    frames.RunFor(1);
    EXPECT_NEAR(HeadYaw(), 45, 1);
    animator->Play("Run");
    // The target keeps moving on purpose. If its movement restarted the wait here as it does in a
    // listed state, the head would stay turned and never reach rest.
    for (int frame = 0; frame < 40; ++frame) {
        target->SetPosition(target->Position() + Vector3(0, 0, 0.01f));
        frames.Step();
    }
    EXPECT_NEAR(HeadYaw(), 0, 0.5f) << "the wait is armed once, when the state is left";
    animator->Play("Idle");
    frames.RunFor(1);
    EXPECT_NEAR(HeadYaw(), YawOfTarget(), 0.5f) << "back in a listed state it looks again";
}

}  // namespace
}  // namespace velk::ZoEngine
