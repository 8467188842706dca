/*
 * Stands the camera so that the follow target appears at a chosen distance and screen place. Each
 * update zooms, moves a damped copy of the tracked point towards the real one, and steps back from
 * that copy along the orientation already in the state. That orientation must therefore be final
 * for the frame, which is why the body applies after the aim.
 */
#include "runtime/camera_rig/framing_body.h"

#include <cmath>

#include "base/reflection/describe.h"
#include "runtime/camera_rig/input_axis_provider.h"
#include "runtime/scene/transform.h"
#include "runtime/system/screen.h"

namespace velk {

VELK_REGISTER_TYPE(FramingBody, "FramingBody");

void FramingBody::Describe(TypeBuilder<FramingBody>& type) {
    type.Base<Component>()
        .Field("trackedObjectOffset", &FramingBody::trackedObjectOffset)
        .Field("screenPosition", &FramingBody::screenPosition)
        .Field("cameraDistance", &FramingBody::cameraDistance)
        .Field("minCameraDistance", &FramingBody::minCameraDistance)
        .Field("maxCameraDistance", &FramingBody::maxCameraDistance)
        .Field("distanceSpeed", &FramingBody::distanceSpeed)
        .Field("damping", &FramingBody::damping);
}

Vector3 FramingBody::TrackedPoint() const {
    return FollowTargetPosition() + trackedObjectOffset;
}

void FramingBody::MutateCameraState(CameraState& state, float deltaTime) {
    // Comes before the target check, so a pinch changes the distance even with nothing to follow.
    Zoom(deltaTime);
    const Ref<Transform> target = FollowTarget();
    if (!target)
        return;
    const Vector3 tracked = target->Position() + trackedObjectOffset;
    if (deltaTime > 0)
        predictor.AddPosition(tracked, deltaTime);
    // Without an earlier point, or with a negative `deltaTime`, there is nothing to damp from and
    // the point jumps to the target.
    if (m_hasPrevious && deltaTime >= 0) {
        const Quaternion orientation = state.rawOrientation;
        // The lag is turned into the camera's axes so that each damping value acts along its own
        // one, then turned back into the world.
        Vector3 local = orientation.Inverse() * (tracked - m_previousTracked);
        local = Vector3::Scale(local, {DampedShare(damping.x, deltaTime), DampedShare(damping.y, deltaTime),
                                       DampedShare(damping.z, deltaTime)});
        m_previousTracked += orientation * local;
    } else {
        m_previousTracked = tracked;
    }
    m_hasPrevious = true;
    state.rawPosition = WantedPosition(m_previousTracked, state.rawOrientation, state.lens);
    // The damped point is given, the same one the position was built from, so that a blend looks
    // where this camera does.
    state.referenceLookAt = m_previousTracked;
    state.hasLookAt = true;
}

void FramingBody::OnForcePosition(Vector3, Quaternion) {
    // Drops the damping history, so the next update places the camera by the target at once.
    m_hasPrevious = false;
}

void FramingBody::OnTargetObjectWarped(const Ref<Transform>& target, Vector3 delta) {
    RigBody::OnTargetObjectWarped(target, delta);
    // The damped point leaps with the target, so the lag between them stays the same and the
    // camera doesn't glide across the warp.
    if (target == FollowTarget())
        m_previousTracked += delta;
}

void FramingBody::Zoom(float deltaTime) {
    InputAxisProvider* provider = InputAxisProvider::Shared();
    if (!provider || deltaTime <= 0 || !provider->IsPinchMode())
        return;
    cameraDistance += provider->TouchDistance() * distanceSpeed * deltaTime;
    if (cameraDistance < minCameraDistance)
        cameraDistance = minCameraDistance;
    else if (cameraDistance > maxCameraDistance)
        cameraDistance = maxCameraDistance;
    // Called after the limits are applied, so the handler gets the distance in use, even when a
    // limit kept it from changing.
    if (distanceChanged)
        distanceChanged(cameraDistance);
}

Vector3 FramingBody::WantedPosition(Vector3 tracked, Quaternion orientation, const Lens& lens) const {
    // Half of the view's height at the target's distance: 60 degrees at distance 10 gives 10 *
    // tan(30°), about 5.77.
    const float halfHeight =
        lens.orthographic ? lens.orthographicSize : cameraDistance * std::tan(lens.fieldOfView * Math::DEG_TO_RAD / 2);
    // A screen without height counts as square, which avoids a division by zero.
    const float aspect =
        Screen::Height > 0 ? static_cast<float>(Screen::Width) / static_cast<float>(Screen::Height) : 1;
    // The target's place in camera space. With that half height and a 16:9 screen, a
    // `screenPosition.x` of 0.75 puts it 0.5 * 5.77 * 1.78, about 5.13, to the right.
    const Vector3 local((screenPosition.x - 0.5f) * 2 * halfHeight * aspect, (screenPosition.y - 0.5f) * 2 * halfHeight,
                        cameraDistance);
    return tracked - orientation * local;
}

}  // namespace velk
