#pragma once

#include "base/math/quaternion.h"
#include "runtime/camera_rig/lens.h"

namespace velk {

/// A camera pose as the rig's stages build it up, and as the brain blends it.
struct CameraState {
    Lens lens;
    /// The up direction that the aim keeps the horizon level against.
    Vector3 referenceUp = Vector3::Up();
    /// Where the body put the camera and where the aim turned it, before any correction.
    Vector3 rawPosition;
    Quaternion rawOrientation;
    /// Added by extensions, such as the collider's pull-in, after the body and the aim.
    Vector3 positionCorrection;
    /// The point that the camera is about, when a stage has one: a blend keeps it in view.
    Vector3 referenceLookAt;
    bool hasLookAt = false;

    Vector3 FinalPosition() const { return rawPosition + positionCorrection; }
    /// With the lens's dutch applied.
    Quaternion FinalOrientation() const;

    /// Position and lens by `t`, and the orientation by pitch and heading against the up direction, so that the
    /// horizon stays level; when both have a look-at point the blend looks at the point between them. `t` is
    /// clamped to 0..1. The result has no correction of its own: the corrections are folded into the positions.
    static CameraState Lerp(const CameraState& from, const CameraState& to, float t);
};

}  // namespace velk
