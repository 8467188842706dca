#include "runtime/camera_rig/lens.h"

#include "base/math/scalar.h"
#include "runtime/camera_rig/camera_state.h"

namespace velk {

Lens Lens::Lerp(const Lens& from, const Lens& to, float t) {
    t = Math::Clamp01(t);
    Lens lens;
    lens.fieldOfView = Math::Lerp(from.fieldOfView, to.fieldOfView, t);
    lens.nearClip = Math::Lerp(from.nearClip, to.nearClip, t);
    lens.farClip = Math::Lerp(from.farClip, to.farClip, t);
    lens.dutch = from.dutch + Math::DeltaAngle(from.dutch, to.dutch) * t;
    lens.orthographicSize = Math::Lerp(from.orthographicSize, to.orthographicSize, t);
    lens.orthographic = t < 0.5f ? from.orthographic : to.orthographic;
    return lens;
}

Quaternion CameraState::FinalOrientation() const {
    return lens.dutch == 0 ? rawOrientation : rawOrientation * Quaternion::Euler({0, 0, lens.dutch});
}

CameraState CameraState::Lerp(const CameraState& from, const CameraState& to, float t) {
    t = Math::Clamp01(t);
    CameraState state;
    state.lens = Lens::Lerp(from.lens, to.lens, t);
    state.referenceUp = Math::Lerp(from.referenceUp, to.referenceUp, t).Normalized();
    if (state.referenceUp == Vector3::Zero())
        state.referenceUp = to.referenceUp;
    state.rawPosition = Math::Lerp(from.FinalPosition(), to.FinalPosition(), t);
    state.rawOrientation = Quaternion::Slerp(from.rawOrientation, to.rawOrientation, t);
    return state;
}

}  // namespace velk
