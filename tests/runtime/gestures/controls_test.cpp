/*
 * Drives a virtual camera rig and a joystick axis with scripted touches and checks the resulting
 * numbers frame by frame. Touches are queued into the input, a stepped frame lets the recognizer
 * turn them into static gesture events, the handlers store values in the shared axis provider, and
 * the rig's body and aim take their input from there. The joystick test puts its own handlers in
 * place of some of these and feeds the axis by hand. A frame lasts 1/32 second, which the expected
 * values rely on.
 */
#include "runtime/camera_rig/camera_brain.h"
#include "runtime/camera_rig/framing_body.h"
#include "runtime/camera_rig/input_axis_provider.h"
#include "runtime/camera_rig/point_of_view_aim.h"
#include "runtime/camera_rig/rig_collider.h"
#include "runtime/gestures/gesture_recognizer.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/joystick/vorn_axis.h"
#include "runtime/joystick/vorn_thumb.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/sphere_collider.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/screen.h"
#include "tests/support/runtime_test.h"
#include "tests/support/vector_matchers.h"

namespace velk {
namespace {

using test::IsNear;
using testing::ElementsAre;

/// The game's steering of the rig as a hot-update package might build it: pinches zoom, one finger turns.
struct GestureAxes final : InputAxisProvider {
    // The static events hold handlers that capture this object, so they may be raised only while
    // it lives. A value stays as it was until the next event changes it.
    GestureAxes() {
        GestureEvents::OnPinchIn = GestureEvents::OnPinchOut = [this](const Gesture& gesture) {
            pinch = true;
            // This is the change of the gap between the fingers since the last frame, not the gap
            // itself: positive when they part, negative when they close.
            touchDistance = gesture.deltaPinch;
        };
        GestureEvents::OnPinchEnd = [this](const Gesture&) { pinch = false, touchDistance = 0; };
        // A full input of 1 is 50 pixels in one frame, so 25 pixels give 0.5; nothing is clamped
        // here.
        GestureEvents::OnSwipe =
            GestureEvents::OnDrag = [this](const Gesture& gesture) { horizontal = gesture.deltaPosition.x / 50; };
        GestureEvents::OnSwipeEnd = GestureEvents::OnDragEnd = [this](const Gesture&) { horizontal = 0; };
    }

    float GetAxisValue(int axis) override { return axis == HORIZONTAL ? horizontal : 0; }
    float TouchDistance() override { return touchDistance; }
    bool IsPinchMode() override { return pinch; }
    bool IsDragging() override { return horizontal != 0; }

    float horizontal = 0, touchDistance = 0;
    bool pinch = false;
};

/// A rig that chases a target from 10 behind, steered by scripted touches on a 400 pixel screen.
class ScriptedControls : public test::RuntimeTest {
protected:
    ScriptedControls() {
        Screen::Width = Screen::Height = 400;
        InputAxisProvider::SetShared(axes);
        SceneObject::Create("Touches")->AddComponent<GestureRecognizer>();
        camera = SceneObject::Create("Main Camera")->AddComponent<Camera>();
        camera->GetSceneObject()->AddComponent<CameraBrain>();
        target = SceneObject::Create("Target")->GetTransform();
        const Ref<SceneObject> rig = SceneObject::Create("Chase");
        rig->AddComponent<VirtualCamera>()->follow = target;
        body = rig->AddComponent<FramingBody>();
        // Without damping the camera reaches its place in the frame that moves it, so positions
        // can be compared directly.
        body->damping = {};
        body->minCameraDistance = 4;
        body->maxCameraDistance = 14;
        body->distanceSpeed = 2;
        aim = rig->AddComponent<PointOfViewAim>();
        aim->horizontal.maxSpeed = 90;
        aim->horizontal.accelTime = 0.125f;
        aim->horizontal.decelTime = 0;
        frames.Step();
    }

    ~ScriptedControls() override { InputAxisProvider::SetShared(nullptr); }

    void Finger(TouchPhase phase, Vector2 at, int id = 0) { Input::Push(Touch{id, phase, at}); }

    // Both touches are queued before the single step, so the recognizer sees one movement of the
    // pair.
    void Fingers(Vector2 first, Vector2 second, TouchPhase phase = TouchPhase::Moved) {
        Finger(phase, first, 0);
        Finger(phase, second, 1);
        frames.Step();
    }

    std::shared_ptr<GestureAxes> axes = std::make_shared<GestureAxes>();
    Ref<Camera> camera;
    Ref<Transform> target;
    Ref<FramingBody> body;
    Ref<PointOfViewAim> aim;
};

TEST_F(ScriptedControls, APinchZoomsTheFramingBodyBetweenItsLimits) {
    std::vector<float> distances;
    body->distanceChanged = [&](float distance) { distances.push_back(distance); };
    Fingers({150, 200}, {250, 200}, TouchPhase::Began);
    // The gap grows from 100 to 110 and then 120, each time adding 2 * 10 / 32 = 0.625: the
    // distance goes from 10 to 11.25.
    Fingers({145, 200}, {255, 200});
    Fingers({140, 200}, {260, 200});
    EXPECT_FLOAT_EQ(body->cameraDistance, 10 + 2 * (10 * 2.0f / 32)) << "parting by 10 pixels a frame, twice";
    // 80 more pixels ask for 11.25 + 5 = 16.25, which the upper limit holds at 14.
    Fingers({100, 200}, {300, 200});
    Fingers({0, 200}, {400, 200});
    EXPECT_FLOAT_EQ(body->cameraDistance, 14);
    EXPECT_THAT(camera->GetTransform()->Position(), IsNear({0, 0, -14}));
    Fingers({199, 200}, {201, 200});
    EXPECT_FLOAT_EQ(body->cameraDistance, 4);
    EXPECT_FLOAT_EQ(distances.back(), 4);
    Fingers({199, 200}, {201, 200}, TouchPhase::Ended);
    frames.StepFrames(2);
    EXPECT_FALSE(axes->pinch);
    EXPECT_FLOAT_EQ(body->cameraDistance, 4);
}

TEST_F(ScriptedControls, ASwipeTurnsThePointOfViewWithItsAcceleration) {
    Finger(TouchPhase::Began, {100, 200});
    frames.Step();
    std::vector<float> speeds;
    for (float x = 150; x <= 350; x += 50) {
        Finger(TouchPhase::Moved, {x, 200});
        frames.Step();
        speeds.push_back(aim->horizontal.speed);
    }
    // 50 pixels a frame is full input, and the axis reaches its 90 degrees a second in 0.125 s.
    EXPECT_THAT(speeds, ElementsAre(22.5f, 45, 67.5f, 90, 90));
    // Each frame turns by its new speed for 1/32 second, so speeds that add up to 315 give about
    // 9.84 degrees.
    const float turned = aim->horizontal.value;
    EXPECT_NEAR(turned, (22.5f + 45 + 67.5f + 90 + 90) / 32, 1e-3);
    EXPECT_THAT(camera->GetTransform()->Forward(), IsNear(Quaternion::Euler({0, turned, 0}) * Vector3::Forward()));
    Finger(TouchPhase::Ended, {350, 200});
    frames.StepFrames(2);
    EXPECT_FLOAT_EQ(aim->horizontal.speed, 0);
}

TEST_F(ScriptedControls, AWallBetweenTheTargetAndTheCameraPullsTheCameraIn) {
    const Ref<RigCollider> collider = body->GetSceneObject()->AddComponent<RigCollider>();
    collider->cameraRadius = 0.2f;
    std::vector<float> displacements;
    collider->displacementChanged = [&](float displacement) { displacements.push_back(displacement); };
    // A collider on the target itself must not pull the camera in: it stays at -10 in the next
    // frame.
    target->GetSceneObject()->AddComponent<SphereCollider>();
    frames.Step();
    EXPECT_THAT(camera->GetTransform()->Position(), IsNear({0, 0, -10}));

    const Ref<SceneObject> wall = SceneObject::Create("Wall");
    wall->GetTransform()->SetPosition({0, 0, -5});
    // One unit thick about z -5, the wall ends at -4.5; the radius of 0.2 puts the camera at -4.3,
    // which is 5.7 short of the wanted 10.
    wall->GetTransform()->SetLocalScale({6, 6, 1});
    wall->AddComponent<BoxCollider>();
    frames.Step();
    // The wall's near face is 4.5 from the target, and the camera's sphere stops short of it.
    EXPECT_THAT(camera->GetTransform()->Position(), IsNear({0, 0, -4.3f}, 1e-3f));
    EXPECT_NEAR(collider->Displacement(), 5.7f, 1e-3);

    wall->SetLayer(3);
    frames.Step();
    EXPECT_THAT(camera->GetTransform()->Position(), IsNear({0, 0, -10})) << "a layer it does not collide with";
    EXPECT_THAT(displacements, ElementsAre(testing::FloatNear(5.7f, 1e-3f), 0));
}

TEST_F(ScriptedControls, ADragOnTheJoystickMovesTheAxisAndGravityReturnsItOnRelease) {
    VornAxis axis;
    axis.isEnertia = true;
    axis.inertia = 0;
    axis.inertiaThreshold = 0.2f;
    axis.gravity = 4;
    const VornThumb thumb{.radius = 50, .thumbRadius = 20};
    bool held = false;
    Vector2 offset;
    GestureEvents::OnDrag = [&](const Gesture& gesture) {
        // The offset is measured from where the touch began, so it needs no adding up and still
        // holds in frames without a drag event.
        held = true, offset = gesture.position - gesture.startPosition;
    };
    GestureEvents::OnDragEnd = [&](const Gesture&) { held = false; };
    GestureEvents::OnTouchUp = [&](const Gesture&) { axis.Release(); };
    // The frame goes first, so that the handlers have set held and offset before the axis reads
    // them. Gravity is applied while held too, and leaves the value alone then.
    const auto step = [&] {
        frames.Step();
        const float deflection = held ? thumb.Deflection(thumb.Follow(offset)).x : 0;
        axis.UpdateAxis(deflection, held, static_cast<float>(test::FrameDriver::FRAME));
        axis.ApplyGravity(static_cast<float>(test::FrameDriver::FRAME));
    };

    Finger(TouchPhase::Began, {60, 60});
    step();
    for (int frame = 0; frame < 6; ++frame) {
        // Four pixels a frame is slow enough to count as a drag; a swipe would raise other events,
        // which these handlers do not hear.
        Finger(TouchPhase::Moved, {60 + 4.0f * (frame + 1), 60});
        step();
    }
    EXPECT_FLOAT_EQ(axis.axisValue, 24.0f / 50);
    Finger(TouchPhase::Moved, {200, 60});
    step();
    EXPECT_FLOAT_EQ(axis.axisValue, 1);
    Finger(TouchPhase::Ended, {200, 60});
    step();
    EXPECT_FLOAT_EQ(axis.axisValue, 1 - 4.0f / 32) << "inertia kept it, and gravity began";
    // Gravity takes 4 / 32 = 0.125 a frame, so the remaining 0.875 is gone after exactly seven.
    for (int frame = 0; frame < 7; ++frame)
        step();
    EXPECT_FLOAT_EQ(axis.axisValue, 0);
}

}  // namespace
}  // namespace velk
