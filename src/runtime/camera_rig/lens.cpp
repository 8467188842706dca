/*
 * Blends lenses and whole camera poses. `CameraState::Lerp` mixes lens, up direction and final
 * positions, then swings round the look-at point when both poses have one, and otherwise blends
 * the angles. Roll from the dutch stays in the lens throughout and is added only by
 * `FinalOrientation`.
 */
#include "runtime/camera_rig/lens.h"

#include "base/math/scalar.h"
#include "runtime/camera_rig/camera_state.h"

namespace velk {
namespace {

/// Pitch, heading and roll of `rotation` in the frame whose up is turned by `level`.
Vector3 AnglesAgainst(Quaternion rotation, Quaternion level) {
    return (level.Inverse() * rotation).EulerAngles();
}

}  // namespace

Lens Lens::Lerp(const Lens& from, const Lens& to, float t) {
    t = Math::Clamp01(t);
    Lens lens;
    lens.fieldOfView = Math::Lerp(from.fieldOfView, to.fieldOfView, t);
    lens.nearClip = Math::Lerp(from.nearClip, to.nearClip, t);
    lens.farClip = Math::Lerp(from.farClip, to.farClip, t);
    // Goes the shorter way round: from 350 to 10 degrees, half way is 360 and not 180.
    lens.dutch = from.dutch + Math::DeltaAngle(from.dutch, to.dutch) * t;
    lens.orthographicSize = Math::Lerp(from.orthographicSize, to.orthographicSize, t);
    // A projection can't be mixed, so it switches at the half.
    lens.orthographic = t < 0.5f ? from.orthographic : to.orthographic;
    return lens;
}

Quaternion CameraState::FinalOrientation() const {
    // Multiplied on the right, the roll is about the camera's own forward axis.
    return lens.dutch == 0 ? rawOrientation : rawOrientation * Quaternion::Euler({0, 0, lens.dutch});
}

CameraState CameraState::Lerp(const CameraState& from, const CameraState& to, float t) {
    t = Math::Clamp01(t);
    CameraState state;
    state.lens = Lens::Lerp(from.lens, to.lens, t);
    state.referenceUp = Math::Lerp(from.referenceUp, to.referenceUp, t).Normalized();
    // Opposite up directions cancel out half way and leave no direction to normalize, so the
    // target's is taken.
    if (state.referenceUp == Vector3::Zero())
        state.referenceUp = to.referenceUp;
    // Final positions already hold the corrections, and the new state's own stays empty so that
    // they aren't added twice.
    state.rawPosition = Math::Lerp(from.FinalPosition(), to.FinalPosition(), t);
    const Quaternion level = Quaternion::FromTo(Vector3::Up(), state.referenceUp);
    if (from.hasLookAt && to.hasLookAt) {
        // Round the point between the two, so that the camera keeps its distance instead of cutting across.
        state.hasLookAt = true;
        state.referenceLookAt = Math::Lerp(from.referenceLookAt, to.referenceLookAt, t);
        const Vector3 fromArm = from.FinalPosition() - from.referenceLookAt;
        const Vector3 toArm = to.FinalPosition() - to.referenceLookAt;
        // The arm's direction and length blend apart: between arms of 4 and 6 that stand 90
        // degrees apart, the half way arm is 5 long at 45 degrees.
        const Quaternion swing = Quaternion::Slerp(Quaternion::Identity(), Quaternion::FromTo(fromArm, toArm), t);
        const Vector3 arm = (swing * fromArm).Normalized() * Math::Lerp(fromArm.Magnitude(), toArm.Magnitude(), t);
        // An arm of almost no length gives no direction to look along, so the straight position
        // from above stays and the angles below decide.
        if (arm.SqrMagnitude() > 1e-8f) {
            state.rawPosition = state.referenceLookAt + arm;
            state.rawOrientation = Quaternion::LookRotation(-arm, state.referenceUp);
            return state;
        }
    }
    // Angles are measured against the blended up direction and put back on it, so two level
    // cameras stay level between. Each angle takes its shorter way.
    const Vector3 a = AnglesAgainst(from.rawOrientation, level), b = AnglesAgainst(to.rawOrientation, level);
    state.rawOrientation =
        level * Quaternion::Euler({a.x + Math::DeltaAngle(a.x, b.x) * t, a.y + Math::DeltaAngle(a.y, b.y) * t,
                                   a.z + Math::DeltaAngle(a.z, b.z) * t});
    return state;
}

}  // namespace velk
