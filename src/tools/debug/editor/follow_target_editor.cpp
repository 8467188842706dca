/*
 * Orbits the main camera around a focus point above the target. Input changes the target values of
 * distance, heading and pitch, and the current values close part of the gap to them on each
 * update. Place turns the current values into a camera position. It runs before Zoom and Rotate,
 * so input shows in the picture one update later.
 */
#include "tools/debug/editor/follow_target_editor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/support/d.h"
#include "base/reflection/describe.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/debug_lines.h"
#include "runtime/input/input.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"

namespace velk {
namespace {

float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

}  // namespace

VELK_REGISTER_TYPE(FollowTargetEditor, "FollowTargetEditor");

void FollowTargetEditor::Describe(TypeBuilder<FollowTargetEditor>& type) {
    type.Base<Component>()
        .Field("target", &FollowTargetEditor::target)
        .Field("RotateMoreFree", &FollowTargetEditor::RotateMoreFree)
        .Field("MAXDISTANCE", &FollowTargetEditor::MAXDISTANCE)
        .Field("MINDISTANCE", &FollowTargetEditor::MINDISTANCE)
        .Field("FOCUSHEIGHT", &FollowTargetEditor::FOCUSHEIGHT)
        .Field("SmoothTime", &FollowTargetEditor::SmoothTime)
        .Field("distance", &FollowTargetEditor::distance)
        .Field("zoomSpeed", &FollowTargetEditor::zoomSpeed)
        .Field("rotateSpeedX", &FollowTargetEditor::rotateSpeedX)
        .Field("rotateSpeedY", &FollowTargetEditor::rotateSpeedY);
}

bool FollowTargetEditor::IsEnlarge(Vector2 oP1, Vector2 oP2, Vector2 nP1, Vector2 nP2) {
    return Vector2::Distance(nP1, nP2) > Vector2::Distance(oP1, oP2);
}

void FollowTargetEditor::OnStart() {
    cacheCamera = Camera::Main();
}

Vector3 FollowTargetEditor::Focus() const {
    return target->GetTransform()->Position() + Vector3{0, FOCUSHEIGHT, 0};
}

void FollowTargetEditor::OnUpdate() {
    if (!target || !cacheCamera)
        return;
    // The cap limits the jump after a slow frame: at the default SmoothTime of 4, one update
    // closes at most about 12% of a gap. With a SmoothTime above 33, a capped frame would step
    // past the target value.
    dt = std::min(Time::DeltaTime(), fMaxDT);
    DebugLines::Draw(cacheCamera->GetTransform()->Position(), Focus(), {1, 0, 0, 1});
    Place();
    Zoom();
    // While this is off, the smoothing in Rotate stops too, so a turn under way halts where it is.
    if (RotateMoreFree)
        Rotate();
}

void FollowTargetEditor::Place() {
    const float pitch = Radians(mPitch);
    const float heading = Radians(mDegree);
    const float d = mDistance;
    const Vector3 focus = Focus();
    const Ref<Transform>& camera = cacheCamera->GetTransform();
    // Pitch is measured from straight up, and its negative sign puts the camera on the far side of
    // the heading. With pitch -45, heading 0 and distance 7 the offset is about (0, 4.95, -4.95).
    // MAX_PITCH stays below 0 so that the view never lines up with the up vector given to LookAt;
    // pitches below -90 put the camera under the focus.
    camera->SetPosition(focus + Vector3{std::sin(pitch) * d * std::sin(heading), std::cos(pitch) * d,
                                        std::sin(pitch) * d * std::cos(heading)});
    camera->LookAt(focus, Vector3::Up());
}

void FollowTargetEditor::Zoom() {
    const float wheel = Input::WheelSteps().y;
    if (wheel < 0)
        mTargetDistance += zoomSpeed;
    else if (wheel > 0)
        mTargetDistance -= zoomSpeed;
    // Runs before the clamp, which then limits the wheel's and the fingers' changes together.
    // MINDISTANCE must not exceed MAXDISTANCE, or std::clamp is undefined.
    Pinch();
    mTargetDistance = std::clamp(mTargetDistance, MINDISTANCE, MAXDISTANCE);
    // Going from 7 to a target of 8 with a dt of 0.02, this step adds 0.08.
    mDistance -= (mDistance - mTargetDistance) * dt * SmoothTime;
    mDistance = std::clamp(mDistance, MINDISTANCE, MAXDISTANCE);
}

void FollowTargetEditor::Pinch() {
    const std::span<const Touch> touches = Input::Touches();
    // One moving finger of the first two is enough. When both rest, the stored positions stay as
    // they are too.
    if (touches.size() <= 1 || (touches[0].phase != TouchPhase::Moved && touches[1].phase != TouchPhase::Moved))
        return;
    const Vector2 first = touches[0].position;
    const Vector2 second = touches[1].position;
    if (IsEnlarge(oldPosition1, oldPosition2, first, second) && distance < 10) {
        mTargetDistance += zoomSpeed;
        D::log("zoom+");
    } else if (distance > 1) {
        mTargetDistance -= zoomSpeed;
        D::log("zoom-");
    }
    oldPosition1 = first;
    oldPosition2 = second;
}

void FollowTargetEditor::Rotate() {
    Vector2 axes;
    if (Input::Of(MouseButton::Right).held)
        axes = Input::MouseDelta() * MOUSE_AXIS_PER_PIXEL;
    const std::span<const Touch> touches = Input::Touches();
    if (touches.size() == 1) {
        const Touch& finger = touches[0];
        if (finger.phase == TouchPhase::Began) {
            oldPosition = finger.position;
        } else if (finger.phase == TouchPhase::Moved) {
            const Vector2 moved = finger.position - oldPosition;
            axes = {moved.x / TOUCH_PIXELS_PER_UNIT, -moved.y / TOUCH_PIXELS_PER_UNIT};
            D::log("x:{0}", moved.x);
            D::log("y:{0}", moved.y);
            oldPosition = finger.position;
        }
    }
    if (axes.x != 0 || axes.y != 0) {
        // The heading is not wrapped at 360, so the smoothing turns on from 350 to 370 and does
        // not swing back to 10. One unit of input at a dt of 0.02 adds 4 degrees at the default
        // speed.
        mTargetDegree += axes.x * rotateSpeedX * dt;
        mTargetPitch = std::clamp(mTargetPitch - axes.y * rotateSpeedY * dt, MIN_PITCH, MAX_PITCH);
    }
    mDegree -= (mDegree - mTargetDegree) * dt * SmoothTime;
    mPitch = std::clamp(mPitch - (mPitch - mTargetPitch) * dt * SmoothTime, MIN_PITCH, MAX_PITCH);
}

}  // namespace velk
