/*
 * Computes the camera pose for two kinds of virtual camera. One is rigidly tied to its follow
 * target and derives its pose afresh each frame; the other has no target in its formula and works
 * from the pose, distance and offset it remembered last, so whatever moves the camera from outside
 * must update that memory too.
 */
#include "camera/vistarig_bodies.h"

#include <cmath>

#include "base/reflection/describe.h"
#include "runtime/camera_rig/camera_state.h"
#include "runtime/camera_rig/input_axis_provider.h"
#include "runtime/camera_rig/virtual_camera.h"
#include "runtime/scene/time.h"

namespace velk::Vistarig {

VELK_REGISTER_TYPE(VistarigFreedomLookAt, "VistarigFreedomLookAt")
    .Base<Component>()
    .Field("m_HorizontalVal", &VistarigFreedomLookAt::m_HorizontalVal)
    .Field("m_VerticalVal", &VistarigFreedomLookAt::m_VerticalVal)
    .Field("m_CameraDistance", &VistarigFreedomLookAt::m_CameraDistance)
    .Field("m_LookOffset", &VistarigFreedomLookAt::m_LookOffset);
VELK_REGISTER_TYPE(VistarigFreedomMove, "VistarigFreedomMove")
    .Base<Component>()
    .Field("m_Offset", &VistarigFreedomMove::m_Offset)
    .Field("m_CameraDistance", &VistarigFreedomMove::m_CameraDistance)
    .Field("m_MinCameraDistance", &VistarigFreedomMove::m_MinCameraDistance)
    .Field("m_MaxCameraDistance", &VistarigFreedomMove::m_MaxCameraDistance)
    .Field("m_CameraDistanceSpeed", &VistarigFreedomMove::m_CameraDistanceSpeed)
    .Field("m_MinimumDistance", &VistarigFreedomMove::m_MinimumDistance)
    .Field("m_MaximumDistance", &VistarigFreedomMove::m_MaximumDistance);

void VistarigFreedomLookAt::MutateCameraState(CameraState& state, float /*deltaTime*/) {
    if (!FollowTarget())
        return;
    const Quaternion turn = FollowTargetRotation();
    // The target's yaw is added to the view but its pitch and roll are not, while the position
    // below uses its full rotation.
    state.rawOrientation = Quaternion::Euler({m_VerticalVal, m_HorizontalVal + turn.EulerAngles().y, 0});
    state.rawPosition = FollowTargetPosition() + turn * (m_LookOffset + Vector3(0, 0, -m_CameraDistance));
}

void VistarigFreedomMove::OnEnable() {
    RigStage::OnEnable();
    if (velk::InputAxisProvider* shared = velk::InputAxisProvider::Shared())
        m_InputAxisProvider = shared;
}

void VistarigFreedomMove::MutateCameraState(CameraState& state, float deltaTime) {
    if (m_InputAxisProvider && m_InputAxisProvider->IsPinchMode()) {
        // A negative delta time counts as 0, so it cannot reverse the zoom.
        m_CameraDistance += m_InputAxisProvider->TouchDistance() * m_CameraDistanceSpeed * std::max(deltaTime, 0.0f);
        if (m_CameraDistance < m_MinCameraDistance)
            m_CameraDistance = m_MinCameraDistance;
        else if (m_CameraDistance > m_MaxCameraDistance)
            m_CameraDistance = m_MaxCameraDistance;
    }
    // After a transition the present distance and offset count as already applied; otherwise
    // values set before the switch would look like a zoom and move the camera in its first frame.
    if (InheritingPosition) {
        m_preDistance = m_CameraDistance;
        m_preOffset = m_Offset;
    }
    if (std::abs(m_CameraDistance - m_preDistance) <= 0.00001f && m_Offset == m_preOffset) {
        m_PreviousCameraPosition = state.rawPosition;
        m_prevRotation = state.rawOrientation;
    } else {
        // Undoes last frame's placement to find the point looked at, then backs away from it along
        // the new orientation. From (0, 0, -10) unturned, a distance going from 10 to 8 gives the
        // pivot (0, 0, 0) and the position (0, 0, -8).
        const Vector3 pivot =
            m_PreviousCameraPosition + m_prevRotation * (Vector3::Forward() * m_preDistance - m_preOffset);
        state.rawPosition = pivot + state.rawOrientation * (-Vector3::Forward() * m_CameraDistance + m_Offset);
        m_preOffset = m_Offset;
        m_prevRotation = state.rawOrientation;
        m_preDistance = m_CameraDistance;
        m_PreviousCameraPosition = state.rawPosition;
    }
    InheritingPosition = false;
}

void VistarigFreedomMove::OnForcePosition(Vector3 position, Quaternion rotation) {
    m_PreviousCameraPosition = position;
    m_prevRotation = rotation;
}

bool VistarigFreedomMove::OnTransitionFromCamera(const VirtualCamera* from, Vector3 /*worldUp*/, float /*deltaTime*/) {
    if (!from)
        return false;
    m_PreviousCameraPosition = from->State().FinalPosition();
    m_prevRotation = from->State().FinalOrientation();
    InheritingPosition = true;
    return true;
}

// The remembered position jumps with the target; otherwise the next pivot would be found at the
// old place.
void VistarigFreedomMove::OnTargetObjectWarped(const Ref<Transform>& /*target*/, Vector3 delta) {
    m_PreviousCameraPosition += delta;
    m_Predictor.ApplyTransformDelta(delta);
}

}  // namespace velk::Vistarig
