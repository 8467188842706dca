/*
 * Steps the camera rig frame by frame and compares the real camera with positions worked out by
 * hand. Virtual cameras compete by priority, and the brain gives the real camera the winner's
 * pose, by a cut or a blend. The Rig fixture makes the camera, its brain, a target and a scripted
 * input source, and Framing adds one more candidate. Tests change fields on these shared objects
 * and then step, because the camera's transform follows as frames run. The expected numbers depend
 * on a frame of 1/32 second.
 */
#include <cmath>

#include "runtime/assets/built_in.h"
#include "runtime/camera_rig/camera_brain.h"
#include "runtime/camera_rig/framing_body.h"
#include "runtime/camera_rig/input_axis_provider.h"
#include "runtime/camera_rig/point_of_view_aim.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/screen.h"
#include "tests/support/runtime_test.h"
#include "tests/support/vector_matchers.h"

namespace velk {
namespace {

using test::IsNear;
using testing::ElementsAre;
using testing::FloatNear;

/// The steering that a test sets by hand.
struct ScriptedAxes final : InputAxisProvider {
    // The values hold until a test changes them, so every frame in between reads them as steady
    // input.
    float horizontal = 0, vertical = 0, touchDistance = 0;
    bool pinch = false;

    // Any axis other than HORIZONTAL reads as the vertical one.
    float GetAxisValue(int axis) override { return axis == HORIZONTAL ? horizontal : vertical; }
    float TouchDistance() override { return touchDistance; }
    bool IsPinchMode() override { return pinch; }
    bool IsDragging() override { return false; }
};

class Rig : public test::RuntimeTest {
protected:
    Rig() {
        Screen::Width = Screen::Height = 100;
        // `axes` already exists here, since members are initialised before the constructor's body
        // runs.
        InputAxisProvider::SetShared(axes);
        camera = SceneObject::Create("Main Camera")->AddComponent<Camera>();
        brain = camera->GetSceneObject()->AddComponent<CameraBrain>();
        target = SceneObject::Create("Target")->GetTransform();
    }

    // The provider is shared beyond this fixture, so it is taken back; otherwise a later test
    // could still be steered by these axes.
    ~Rig() override { InputAxisProvider::SetShared(nullptr); }

    /// A camera that frames the target from `distance` at a pitch and heading, without damping.
    Ref<VirtualCamera> Framing(std::string name, float distance, float pitch, float heading, int priority = 10) {
        const Ref<SceneObject> object = SceneObject::Create(std::move(name));
        const Ref<VirtualCamera> virtualCamera = object->AddComponent<VirtualCamera>();
        virtualCamera->follow = virtualCamera->lookAt = target;
        virtualCamera->priority = priority;
        const Ref<FramingBody> body = object->AddComponent<FramingBody>();
        body->cameraDistance = distance;
        // Zero damping puts the camera at its exact place in the first frame, so tests can compare
        // positions without waiting.
        body->damping = {};
        const Ref<PointOfViewAim> aim = object->AddComponent<PointOfViewAim>();
        aim->vertical.value = pitch;
        aim->horizontal.value = heading;
        return virtualCamera;
    }

    Vector3 CameraPosition() const { return camera->GetTransform()->Position(); }

    /// Where a camera 10 from the target at the origin stands when it looks along `heading`.
    static Vector3 Orbit(float heading) {
        const float radians = heading * Math::DEG_TO_RAD;
        // The camera stands opposite to where it looks: a heading of 90 looks along +x, which
        // gives {-10, 0, 0}.
        return {-10 * std::sin(radians), 0, -10 * std::cos(radians)};
    }

    std::shared_ptr<ScriptedAxes> axes = std::make_shared<ScriptedAxes>();
    Ref<Camera> camera;
    Ref<CameraBrain> brain;
    Ref<Transform> target;
};

TEST_F(Rig, FramesTheTargetAtItsDistanceAlongTheAim) {
    target->SetPosition({1, 2, 3});
    Framing("Behind", 5, 0, 0);
    frames.Step();
    // Heading 0 looks along +z, so the camera is 5 behind the target: 3 - 5 = -2.
    EXPECT_THAT(CameraPosition(), IsNear({1, 2, -2}));
    EXPECT_THAT(camera->GetTransform()->Forward(), IsNear({0, 0, 1}));

    // Priority 20 beats the first camera's 10, and with no blend set the change is complete within
    // one step. Looking along +x from 4 away gives x = 1 - 4 = -3.
    Framing("Side", 4, 0, 90, 20);
    frames.Step();
    EXPECT_THAT(CameraPosition(), IsNear({-3, 2, 3}));
    // A positive pitch looks down, so the camera rises by 4 * sin(30) = 2 and stands back by 4 *
    // cos(30) = 3.46.
    const float down = 4 * std::sin(30 * Math::DEG_TO_RAD), back = 4 * std::cos(30 * Math::DEG_TO_RAD);
    Framing("Above", 4, 30, 0, 30);
    frames.Step();
    EXPECT_THAT(CameraPosition(), IsNear({1, 2 + down, 3 - back}));
}

TEST_F(Rig, ACameraWithoutStagesGoesWhereverItsTransformIsMoved) {
    // It has neither body nor aim, so nothing computes a pose and its own transform supplies one.
    const Ref<VirtualCamera> flown = SceneObject::Create("Flown")->AddComponent<VirtualCamera>();
    const Ref<Transform> path = flown->GetTransform();
    path->SetPosition({1, 8, -4});
    frames.Step();
    EXPECT_THAT(CameraPosition(), IsNear({1, 8, -4}));
    // As an animation moves it, frame by frame, under a parent too.
    const Ref<Transform> rig = SceneObject::Create("Rig")->GetTransform();
    // The parent stands off the origin so that confusing local and world positions would show. The
    // positions set below are world positions and must arrive unchanged.
    rig->SetPosition({0.3f, 0, 0.7f});
    path->SetParent(rig);
    for (const Vector3 to : {Vector3{2, 6, -3}, Vector3{3, 4, -2}}) {
        path->SetPosition(to);
        path->SetRotation(Quaternion::Euler({20, to.x * 10, 0}));
        frames.Step();
        EXPECT_THAT(CameraPosition(), IsNear(to));
        EXPECT_LT(Quaternion::Angle(camera->GetTransform()->Rotation(), Quaternion::Euler({20, to.x * 10, 0})), 0.01f);
    }
    frames.StepFrames(3);
    EXPECT_THAT(CameraPosition(), IsNear({3, 4, -2})) << "left alone, it stays";
}

TEST_F(Rig, LivesTheCandidateOfHighestPriorityAndTellsOfEachChange) {
    std::vector<std::string> changes;
    brain->cameraActivated = [&](const Ref<VirtualCamera>& in, const Ref<VirtualCamera>& out) {
        // Either side can be null: the very first change has no outgoing camera and is noted as
        // "->High".
        changes.push_back((out ? out->Name() : "-") + ">" + (in ? in->Name() : "-"));
    };
    const Ref<VirtualCamera> low = Framing("Low", 5, 0, 0, 1);
    const Ref<VirtualCamera> high = Framing("High", 5, 0, 90, 5);
    // Both cameras exist before the first step, so Low is never live ahead of High and no change
    // to it is noted.
    frames.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    EXPECT_TRUE(high->IsLive());
    EXPECT_FALSE(low->IsLive());

    high->GetSceneObject()->SetActive(false);
    frames.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), low);
    EXPECT_THAT(CameraPosition(), IsNear({0, 0, -5}));
    low->priority = 9;
    // It ties with Low at 9 and still takes over: among equals the newer camera wins.
    Framing("Equal", 5, 0, 0, 9);
    frames.Step();
    EXPECT_THAT(changes, ElementsAre("->High", "High>Low", "Low>Equal"));
}

/// Blends swing round the framed point and keep their distance.
TEST_F(Rig, BlendsByTheTableForItsTimeAndCurve) {
    const Ref<CameraBlends> table = MakeRef<CameraBlends>();
    CameraBlend rising{CameraBlend::Style::Custom, 1, Curve::Linear(0, 0, 1, 1)};
    // Flat tangents at both ends turn the straight line into the curve t * t * (3 - 2t), which the
    // expected weight below uses.
    rising.curve.keys[0].outTangent = rising.curve.keys[1].inTangent = 0;
    table->entries.push_back({"A", "B", rising});
    table->entries.push_back({"B", "A", {CameraBlend::Style::Linear, 0.5f, {}}});
    brain->customBlends = table;
    // Four seconds differs from both rows, so a blend that missed the table would show: after 0.25
    // s its weight would be only 0.0625.
    brain->defaultBlend = {CameraBlend::Style::Linear, 4, {}};

    const Ref<VirtualCamera> a = Framing("A", 10, 0, 0, 1);
    // A must go live before B appears, or there would be nothing to blend from.
    frames.Step();
    const Ref<VirtualCamera> b = Framing("B", 10, 0, 90, 2);
    frames.Step();
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_TRUE(a->IsLive() && b->IsLive());
    frames.RunFor(0.25);
    // The frame in which B goes live has weight 0, so 0.25 s later a quarter of the 1 second blend
    // has passed: 0.0625 * 2.5 = 0.15625, a heading of about 14 degrees.
    const float eased = 0.25f * 0.25f * (3 - 2 * 0.25f);
    EXPECT_NEAR(brain->BlendWeight(), eased, 1e-4);
    EXPECT_THAT(CameraPosition(), IsNear(Orbit(90 * eased)));
    frames.RunFor(0.75);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FALSE(a->IsLive());
    EXPECT_THAT(CameraPosition(), IsNear(Orbit(90)));

    // Now below A's 1, so the way back uses the other row: 0.25 s of its 0.5 s gives a weight of
    // 0.5.
    b->priority = 0;
    frames.Step();
    frames.RunFor(0.25);
    EXPECT_NEAR(brain->BlendWeight(), 0.5f, 1e-4);
    frames.RunFor(0.25);
    EXPECT_FALSE(brain->IsBlending());
}

TEST_F(Rig, ABlendTableIsContent) {
    package.Write("builtin/resources/Cameras/Blends.asset", R"({"$type": "CameraBlends", "entries": [
        {"from": "A", "to": "", "blend": {"style": "Linear", "time": 0.5}},
        {"from": "", "to": "B", "blend": {"style": "Custom", "time": 3,
            "curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 0.5}]}}}]})");
    const Ref<CameraBlends> table = BuiltIn::Load<CameraBlends>("Cameras/Blends");
    ASSERT_TRUE(table);
    EXPECT_THAT(log.errors, testing::IsEmpty());
    EXPECT_EQ(table->Find("A", "B")->style, CameraBlend::Style::Linear) << "the outgoing camera's row comes first";
    EXPECT_FLOAT_EQ(table->Find("C", "B")->time, 3);
    // The argument is the share of the blend that has passed, not seconds: 1 reaches the curve's
    // last key, whose value is 0.5, although the blend takes 3 seconds.
    EXPECT_FLOAT_EQ(table->Find("C", "B")->Weight(1), 0.5f);
    EXPECT_EQ(table->Find("B", "C"), nullptr);
}

TEST_F(Rig, CutsWithoutABlendAndWithTheDefaultWhenTheTableLacksThePair) {
    std::vector<std::string> cuts;
    // The first camera to go live counts as a cut as well, hence "A" in the list.
    brain->cameraCut = [&](const Ref<VirtualCamera>& in) { cuts.push_back(in->Name()); };
    Framing("A", 10, 0, 0, 1);
    frames.Step();
    Framing("B", 10, 0, 180, 2);
    frames.Step();
    EXPECT_FALSE(brain->IsBlending());
    // Heading 180 looks along -z, so the camera stands on the +z side.
    EXPECT_THAT(CameraPosition(), IsNear({0, 0, 10}));
    EXPECT_THAT(cuts, ElementsAre("A", "B"));

    brain->defaultBlend = {CameraBlend::Style::EaseInOut, 2, {}};
    Framing("C", 10, 0, 90, 3);
    frames.Step();
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_FLOAT_EQ(brain->BlendDuration(), 2);
}

TEST_F(Rig, AGoingLiveInMidBlendBlendsFromWhatWasShown) {
    brain->defaultBlend = {CameraBlend::Style::Linear, 1, {}};
    Framing("A", 10, 0, 0, 1);
    frames.Step();
    Framing("B", 10, 0, 90, 2);
    frames.Step();
    frames.RunFor(0.5);
    const Vector3 shown = CameraPosition();
    // Half of a linear blend from heading 0 to 90.
    EXPECT_THAT(shown, IsNear(Orbit(45)));
    Framing("C", 10, 0, -90, 3);
    frames.Step();
    // The new blend starts at weight 0 from the pose on screen, so the picture must not jump when
    // C takes over.
    EXPECT_THAT(CameraPosition(), IsNear(shown));
    frames.RunFor(0.5);
    // Halfway from 45 to -90 is -22.5. Starting from B's own heading of 90 would give 0 instead.
    EXPECT_THAT(CameraPosition(), IsNear(Orbit(-22.5f)));
}

TEST_F(Rig, CamerasThatGoInMidBlendLeaveTheirLastPoseBehind) {
    brain->defaultBlend = {CameraBlend::Style::Linear, 1, {}};
    const Ref<VirtualCamera> a = Framing("A", 10, 0, 0, 1);
    frames.Step();
    const Ref<VirtualCamera> b = Framing("B", 10, 0, 90, 2);
    frames.Step();
    frames.RunFor(0.25);
    // A is still the outgoing side at a quarter of the blend. Its last pose must serve on, so that
    // the halfway point is still at 45 degrees.
    Destroy(a->GetSceneObject());
    frames.RunFor(0.25);
    EXPECT_THAT(CameraPosition(), IsNear(Orbit(45)));
    Destroy(b->GetSceneObject());
    frames.Step();
    // Taken after the step that notices B is gone; the following step must not move the camera.
    const Vector3 last = CameraPosition();
    frames.Step();
    EXPECT_FALSE(brain->ActiveVirtualCamera());
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_THAT(CameraPosition(), IsNear(last)) << "with no candidate the camera stays";
    Framing("C", 10, 0, -90, 0);
    frames.Step();
    EXPECT_THAT(CameraPosition(), IsNear(Orbit(-90))) << "nothing to blend from: a cut";
}

TEST_F(Rig, PinchZoomsTheFramingBodyBetweenItsLimits) {
    const Ref<VirtualCamera> virtualCamera = Framing("A", 10, 0, 0);
    const Ref<FramingBody> body = virtualCamera->GetSceneObject()->GetComponent<FramingBody>();
    body->minCameraDistance = 4;
    body->maxCameraDistance = 12;
    body->distanceSpeed = 2;
    std::vector<float> reported;
    body->distanceChanged = [&](float distance) { reported.push_back(distance); };
    frames.Step();

    // Each frame adds touch distance * speed * frame time: 16 * 2 / 32 = 1. Until the pinch flag
    // is set, the touch distance alone changes nothing.
    axes->touchDistance = 16;
    frames.Step();
    EXPECT_TRUE(reported.empty());
    axes->pinch = true;
    frames.Step();
    EXPECT_FLOAT_EQ(body->cameraDistance, 11);
    frames.Step();
    // The second step lands exactly on the maximum of 12. The step without a pinch reported
    // nothing.
    EXPECT_THAT(reported, ElementsAre(11, 12));
    EXPECT_THAT(CameraPosition(), IsNear({0, 0, -12}));
    // This would change the distance by -62.5, so the minimum of 4 holds it.
    axes->touchDistance = -1000;
    frames.Step();
    EXPECT_FLOAT_EQ(body->cameraDistance, 4);
}

TEST_F(Rig, DampingLetsTheCameraCatchUpWithAMovingTarget) {
    const Ref<VirtualCamera> virtualCamera = Framing("A", 10, 0, 0);
    virtualCamera->GetSceneObject()->GetComponent<FramingBody>()->damping = {1, 1, 1};
    // The first frame has no earlier pose to lag behind, so the camera starts at its place;
    // damping shows from the next move on.
    frames.Step();
    target->SetPosition({4, 0, 0});
    frames.Step();
    const float firstStep = CameraPosition().x;
    EXPECT_GT(firstStep, 0);
    // One frame covers less than a quarter of the 4 units. Without damping x would be 4 at once.
    EXPECT_LT(firstStep, 1);
    frames.RunFor(1);
    EXPECT_NEAR(CameraPosition().x, 4, 0.05);

    // A warp is followed at once.
    virtualCamera->OnTargetObjectWarped(target, {0, 0, 100});
    target->SetPosition({4, 0, 100});
    frames.Step();
    EXPECT_NEAR(CameraPosition().z, 90, 0.05);
}

TEST_F(Rig, AimAxesAccelerateToTheirSpeedAndStopAtTheirLimits) {
    AxisState axis;
    axis.maxSpeed = 100;
    axis.accelTime = 0.5f;
    axis.decelTime = 0.25f;
    axis.minValue = -30;
    axis.maxValue = 30;
    // Speed grows by 100 / 0.5 = 200 a second, so it is 50 after 0.25 s. The value moves by the
    // new speed: 50 * 0.25 = 12.5.
    axis.Update(1, 0.25f);
    EXPECT_FLOAT_EQ(axis.speed, 50);
    EXPECT_FLOAT_EQ(axis.value, 12.5f);
    // The speed reaches 100 and would carry the value to 37.5; the limit holds it at 30 and clears
    // the speed.
    axis.Update(1, 0.25f);
    EXPECT_FLOAT_EQ(axis.value, 30);
    EXPECT_FLOAT_EQ(axis.speed, 0) << "stopped at the limit";
    // Since the speed was cleared, the way back starts from rest: -200 * 0.125 = -25.
    axis.Update(-1, 0.125f);
    EXPECT_FLOAT_EQ(axis.speed, -25);
    EXPECT_FLOAT_EQ(axis.value, 30 - 25.0f / 8);

    AxisState wrapping;
    wrapping.wrap = true;
    // With no acceleration time the full speed applies at once: 170 + 100 * 0.2 = 190, which wraps
    // to -170.
    wrapping.accelTime = 0;
    wrapping.maxSpeed = 100;
    wrapping.value = 170;
    wrapping.Update(1, 0.2f);
    EXPECT_FLOAT_EQ(wrapping.value, -170);
}

TEST_F(Rig, RecentersAnIdleAxisOnTheTargetsHeading) {
    const Ref<VirtualCamera> virtualCamera = Framing("A", 10, 0, 60);
    const Ref<PointOfViewAim> aim = virtualCamera->GetSceneObject()->GetComponent<PointOfViewAim>();
    // The axis must be idle for 0.5 s first, so after 0.25 s it still has its own value.
    aim->horizontal.recentering = {true, 0.5f, 0.2f};
    target->SetEulerAngles({0, -90, 0});
    frames.RunFor(0.25);
    EXPECT_FLOAT_EQ(aim->horizontal.value, 60);
    frames.RunFor(1);
    EXPECT_NEAR(aim->horizontal.value, -90, 0.5);

    aim->horizontal.value = 10;
    // This skips both the wait and the gradual turn, and the value is right without another frame.
    aim->ForceRecenterHorizontalNow();
    EXPECT_FLOAT_EQ(aim->horizontal.value, -90);
    EXPECT_THAT(CameraPosition(), IsNear({10, 0, 0}, 1e-2f));
}

TEST_F(Rig, ASwipeOfTheProviderTurnsTheAimWithItsAcceleration) {
    const Ref<VirtualCamera> virtualCamera = Framing("A", 10, 0, 0);
    const Ref<PointOfViewAim> aim = virtualCamera->GetSceneObject()->GetComponent<PointOfViewAim>();
    aim->horizontal.maxSpeed = 64;
    // Speed gains 64 / 0.25 = 256 a second, or 8 in each frame of 1/32 s.
    aim->horizontal.accelTime = 0.25f;
    frames.Step();
    axes->horizontal = 1;
    frames.Step();
    EXPECT_FLOAT_EQ(aim->horizontal.speed, 8);
    frames.StepFrames(7);
    EXPECT_FLOAT_EQ(aim->horizontal.speed, 64);
    // Eight frames of input, each adding its own speed / 32: 288 / 32 = 9 degrees.
    EXPECT_FLOAT_EQ(aim->horizontal.value, (8.0f + 16 + 24 + 32 + 40 + 48 + 56 + 64) / 32);
}

TEST_F(Rig, AShakeMovesWhateverIsLiveAndThenEnds) {
    Framing("A", 10, 0, 0);
    frames.Step();
    brain->GenerateImpulse({.positionAmplitude = {1, 1, 0}, .sustainTime = 0.25f, .decayTime = 0.25f});
    float largest = 0;
    // Sustain and decay last 0.5 s together, which is 16 frames. The largest offset is kept
    // because a single frame may fall near the middle of the swing.
    for (int frame = 0; frame < 16; ++frame) {
        frames.Step();
        largest = std::max(largest, Vector3::Distance(CameraPosition(), {0, 0, -10}));
    }
    EXPECT_GT(largest, 0.2f);
    EXPECT_FALSE(brain->Impulse().IsShaking());
    EXPECT_THAT(CameraPosition(), IsNear({0, 0, -10}));
    // The shake must be gone from the rig's state too, not just from the camera's transform.
    EXPECT_THAT(brain->CurrentState().FinalPosition(), IsNear({0, 0, -10}));
}

/// A body that notes what it hears and puts the camera 1 above its target.
struct Probe final : RigBody {
    void MutateCameraState(CameraState& state, float deltaTime) override {
        // A negative time step tells a stage that it has no previous frame to continue from.
        notes.push_back(deltaTime < 0 ? "fresh" : "step");
        state.rawPosition = FollowTargetPosition() + Vector3(0, 1, 0);
    }
    void OnForcePosition(Vector3 position, Quaternion) override { notes.push_back("forced " + position.ToString()); }
    bool OnTransitionFromCamera(const VirtualCamera* from, Vector3, float) override {
        notes.push_back(from ? "from " + from->Name() : "from nothing");
        return false;
    }
    void OnTargetObjectWarped(const Ref<Transform>& target, Vector3 delta) override {
        // The base class is called as well, so noting the warp doesn't replace its own handling.
        RigBody::OnTargetObjectWarped(target, delta);
        notes.push_back("warped");
    }

    std::vector<std::string> notes;
};

TEST_F(Rig, StagesHearOfForcedPosesTransitionsAndWarps) {
    Framing("A", 10, 0, 0, 1);
    frames.Step();
    const Ref<SceneObject> object = SceneObject::Create("B");
    const Ref<VirtualCamera> b = object->AddComponent<VirtualCamera>();
    b->follow = target;
    b->priority = 5;
    const Ref<Probe> probe = object->AddComponent<Probe>();
    frames.Step();
    // A was live, yet B hears of no outgoing camera because it doesn't inherit a position; its
    // first update is therefore a fresh one.
    EXPECT_THAT(probe->notes, ElementsAre("from nothing", "fresh"));
    EXPECT_THAT(CameraPosition(), IsNear({0, 1, 0}));

    frames.Step();
    b->ForceCameraPosition({1, 2, 3}, Quaternion());
    b->OnTargetObjectWarped(target, {0, 0, 1});
    frames.Step();
    // After the forced pose and the warp the next update is fresh again, not a continuation.
    EXPECT_THAT(probe->notes,
                ElementsAre("from nothing", "fresh", "step", "forced (1.00, 2.00, 3.00)", "warped", "fresh"));

    // Inheriting, the incoming camera starts from the outgoing one's pose.
    probe->notes.clear();
    // A goes live again, and B's body notes nothing while it stands by: the list holds only what
    // follows its return.
    b->priority = 0;
    frames.Step();
    b->inheritPosition = true;
    b->priority = 5;
    frames.Step();
    // With an inherited pose there is something to continue from, so the first update is a normal
    // step.
    EXPECT_THAT(probe->notes, ElementsAre("from A", "step"));
}

TEST_F(Rig, WritesTheLensAndDutchToTheCamera) {
    const Ref<VirtualCamera> virtualCamera = Framing("A", 10, 0, 0);
    virtualCamera->lens.fieldOfView = 35;
    virtualCamera->lens.dutch = 90;
    frames.Step();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 35);
    // A roll of 90 degrees about the view direction turns the camera's up from +y to -x.
    EXPECT_THAT(camera->GetTransform()->Up(), IsNear({-1, 0, 0}));
}

}  // namespace
}  // namespace velk
