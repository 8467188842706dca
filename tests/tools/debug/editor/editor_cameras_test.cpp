/*
 * Drives the two editor cameras with simulated keys, touches and wheel turns and checks where they
 * put the main camera. Input is queued first and takes effect in the next frame, so pushes and
 * steps alternate, and several pushes before one step act together. The orbit tests add a target
 * and an orbit component to the same set-up.
 */
#include <gmock/gmock.h>

#include "runtime/graphics/components/camera.h"
#include "runtime/input/input.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "runtime/system/log.h"
#include "tests/support/runtime_test.h"
#include "tests/support/vector_matchers.h"
#include "tools/debug/editor/camera_ctrl_editor.h"
#include "tools/debug/editor/follow_target_editor.h"

namespace velk::test {
namespace {

class EditorCameras : public RuntimeTest {
protected:
    // The tests never hand this camera to an editor component, so it has to be marked as the main
    // one before they run.
    EditorCameras() {
        camera->isMain = true;
        frames.Step();
    }

    // The type needs its namespace because this method hides its name. `Key::W` still works inside
    // the tests, as a name before `::` is never looked up as a function.
    static void Key(velk::Key key, bool down) { Input::Push(Input::KeyChange{key, down}); }

    Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
};

TEST_F(EditorCameras, TheFreeFlyCameraMovesByItsKeysAndOppositeKeysCancel) {
    const auto editor = SceneObject::Create("Editor")->AddComponent<CameraCtrlEditor>();
    frames.Step();
    Key(Key::W, true);
    frames.Step();
    // A held key moves the camera by 0.5 in a frame. W and S together then leave it in place for
    // three frames, and four frames of Z and D add 4 * 0.5 = 2 to y and x.
    EXPECT_THAT(camera->GetTransform()->Position(), IsNear(Vector3{0, 0, 0.5f}));
    EXPECT_TRUE(editor->mDJoystickPressed);

    Key(Key::S, true);
    frames.StepFrames(3);
    EXPECT_THAT(camera->GetTransform()->Position(), IsNear(Vector3{0, 0, 0.5f}));
    Key(Key::W, false);
    Key(Key::S, false);
    Key(Key::Z, true);
    Key(Key::D, true);
    frames.StepFrames(4);
    EXPECT_THAT(camera->GetTransform()->Position(), IsNear(Vector3{2, 2, 0.5f}));
    Key(Key::Z, false);
    Key(Key::D, false);
    frames.StepFrames(2);
    EXPECT_FALSE(editor->mDJoystickPressed);

    Input::Push(Input::Wheel{{0, -1}});
    frames.Step();
    // One notch of the wheel moves three times as far as a frame of a key: 0.5 - 1.5 = -1.
    EXPECT_THAT(camera->GetTransform()->Position(), IsNear(Vector3{2, 2, -1}));
}

TEST_F(EditorCameras, OneFingerTurnsTheFreeFlyCameraWithoutRoll) {
    SceneObject::Create("Editor")->AddComponent<CameraCtrlEditor>();
    // The roll of 30 degrees is there to be removed. Angles read back from 0 to 360, so -1 and -2
    // appear as 359 and 358.
    camera->GetTransform()->SetEulerAngles({0, 0, 30});
    frames.Step();
    Input::Push(Touch{1, TouchPhase::Began, {100, 100}});
    frames.Step();
    Input::Push(Touch{1, TouchPhase::Moved, {150, 75}});
    frames.Step();
    // 50 pixels right turn it 2 degrees left; 25 down turn it 1 degree down... as the y movement is negated twice.
    EXPECT_THAT(camera->GetTransform()->EulerAngles(), IsNear(Vector3{359, 358, 0}, 1e-3f));
    EXPECT_THAT(log.infos, testing::Contains("x:50"));
    EXPECT_THAT(log.infos, testing::Contains("y:-25"));
}

class OrbitCamera : public EditorCameras {
protected:
    OrbitCamera() {
        // The base class has taken its first frame before the orbit component is created, so the
        // orbit has its target from its own first frame on.
        target->GetTransform()->SetPosition({1, 0, 1});
        orbit->target = target;
        frames.Step();
    }

    Ref<SceneObject> target = SceneObject::Create("Target");
    Ref<FollowTargetEditor> orbit = SceneObject::Create("Orbit")->AddComponent<FollowTargetEditor>();
};

TEST_F(OrbitCamera, ItLooksAtThePointAboveTheTargetFromItsDistanceAndPitch) {
    frames.Step();
    const float d = orbit->mDistance;
    const float s = std::sin(-45 * 3.14159265f / 180);
    // The camera looks at {1, 2, 1}, two units above the target. As s is about -0.707, it stands
    // 0.707 * d higher and as much further back, and going d along the forward vector leads to
    // that point.
    EXPECT_THAT(camera->GetTransform()->Position(), IsNear(Vector3{1, 2 - s * d, 1 + s * d}, 1e-4f));
    EXPECT_THAT(camera->GetTransform()->Forward(), IsNear(Vector3{0, s, -s}, 1e-4f));
}

TEST_F(OrbitCamera, ItStepsByAtMostAThirtyThirdOfASecond) {
    frames.Step(0.1);
    EXPECT_EQ(orbit->dt, FollowTargetEditor::fMaxDT);
    frames.Step(0.01);
    EXPECT_FLOAT_EQ(orbit->dt, 0.01f);
}

TEST_F(OrbitCamera, ThePitchStaysWithinItsLimitsWhateverTheInput) {
    Input::Push(Touch{1, TouchPhase::Began, {0, 0}});
    frames.Step();
    for (int step = 1; step <= 40; ++step) {
        // The finger swings between far ends, for example from 3600 at step 9 to -4000 at step 10.
        // Both the wanted pitch and the current one are checked after every frame, so a limit
        // applied to just one of them would show.
        Input::Push(Touch{1, TouchPhase::Moved, {0, step % 20 < 10 ? step * 400.0f : -step * 400.0f}});
        frames.Step();
        EXPECT_GE(orbit->mPitch, -150);
        EXPECT_LE(orbit->mPitch, -1);
        EXPECT_GE(orbit->mTargetPitch, -150);
        EXPECT_LE(orbit->mTargetPitch, -1);
    }
}

TEST_F(OrbitCamera, SpreadingTwoFingersMovesTheCameraAwayWithinItsLimits) {
    Input::Push(Touch{1, TouchPhase::Began, {100, 100}});
    Input::Push(Touch{2, TouchPhase::Began, {110, 100}});
    frames.Step();
    // The gap between the fingers grows from 10 to 310 pixels, enough to push the wanted distance
    // up to its limit.
    for (int step = 1; step <= 30; ++step) {
        Input::Push(Touch{2, TouchPhase::Moved, {110.0f + 10 * step, 100}});
        frames.Step();
    }
    EXPECT_EQ(orbit->mTargetDistance, orbit->MAXDISTANCE);
    EXPECT_GT(orbit->mDistance, 7);
    EXPECT_THAT(log.infos, testing::Contains("zoom+"));

    // Neither finger moves in this frame, so the wheel alone brings the distance 1 closer. The
    // exact result also shows that nothing beyond the limit was stored up.
    Input::Push(Input::Wheel{{0, 1}});
    frames.Step();
    EXPECT_EQ(orbit->mTargetDistance, orbit->MAXDISTANCE - 1);
}

}  // namespace
}  // namespace velk::test
