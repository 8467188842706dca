/*
 * Moves a camera from its present pose to the orbit held by a switched-off controller.
 * SetRevertParams records both ends of the move as pitch, yaw, roll, distance and field of view;
 * OnLateUpdate then eases all of them on one clock and rebuilds the position from angles and
 * distance, so the path swings round the aim target instead of cutting straight across. The target
 * and the controller's offsets are read again each frame, so the end point moves with them.
 */
#include "camera/camera_path_revert_ctrl.h"

#include "base/math/scalar.h"
#include "base/reflection/describe.h"
#include "base/value.h"
#include "camera/zoe_camera_ctrl.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"

namespace velk::ZoEngine::Implement {
namespace {

// Brings an angle of 0 to 360 into -180 to 180: 350 becomes -10, while 180 stays 180.
float Signed(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}

// Has no slope at either end, so the move starts and stops gently; from 0 to 10 at t = 0.25 gives
// 1.5625.
float SmoothStep(float from, float to, float t) {
    t = Math::Clamp01(t);
    return from + (to - from) * (t * t * (3 - 2 * t));
}

/// Makes the two angles differ by at most 180 degrees.
void Unwrap(float& start, float& end) {
    // Without this the ease could take the long way round: from 170 to -170 the end becomes 190, a
    // turn of 20 degrees instead of 340.
    if (start - end > 180)
        end += 360;
    else if (start - end < -180)
        start += 360;
}

}  // namespace

VELK_REGISTER_TYPE(CameraPathRevertCtrl, "CameraPathRevertCtrl").Base<Component>();

void CameraPathRevertCtrl::SetRevertParams(const std::vector<Value>& args) {
    if (args.size() != 7)
        return;
    // Every entry is read before anything changes, so that a bad one leaves all as it was.
    const auto controller = args[0].As<Ref<ZoECameraCtrl>>();
    const auto camera = args[1].As<Ref<Camera>>();
    const auto target = args[2].As<Ref<Transform>>();
    const float startFov = args[3].As<float>(), endFov = args[4].As<float>();
    const Vector3 endAngles = args[5].As<Vector3>();
    const float duration = args[6].As<float>();
    if (!controller)
        return;
    _camCtrl = controller;
    _revertCam = camera;
    _lookAtTarget = target;
    _revertStartFov = startFov;
    _revertEndFov = endFov;
    _revertTime = duration;

    _revertEndVertAngle = controller->mVertAngle;
    _revertEndHoriAngle = controller->mhoriAngle;
    _revertEndDistance = controller->Distance;
    _revertEndZAngle = Signed(endAngles.z);
    const Ref<Transform>& from = controller->GetTransform();
    const Vector3 angles = from->EulerAngles();
    _revertStartVertAngle = Signed(angles.x);
    _revertStartHoriAngle = Signed(angles.y);
    _revertStartZAngle = Signed(angles.z);
    Unwrap(_revertStartHoriAngle, _revertEndHoriAngle);
    Unwrap(_revertStartZAngle, _revertEndZAngle);
    const Vector3 aim = (controller->followTarget ? controller->followTarget->Position() : Vector3()) +
                        controller->targetOffset + controller->shakeOffset;
    _revertStartDistance = Vector3::Distance(from->Position(), aim);
    _revertTimeTick = 0;
    _adjustPosY = from->Position().y;
    _adjustFlag = true;
    _armed = true;
    // Switched off last, after its pose has been read, so that two components do not both place
    // the camera during the move.
    controller->SetEnabled(false);
}

void CameraPathRevertCtrl::OnLateUpdate() {
    if (!_armed)
        return;
    // A controller destroyed meanwhile leaves nothing to return to.
    if (!_camCtrl) {
        _armed = false;
        Destroy(Ref<Object>(this));
        return;
    }
    _revertTimeTick += Time::DeltaTime();
    const float t = _revertTime > 0 ? _revertTimeTick / _revertTime : 1;
    const float pitch = SmoothStep(_revertStartVertAngle, _revertEndVertAngle, t);
    const float yaw = SmoothStep(_revertStartHoriAngle, _revertEndHoriAngle, t);
    const float roll = SmoothStep(_revertStartZAngle, _revertEndZAngle, t);
    const float distance = SmoothStep(_revertStartDistance, _revertEndDistance, t);
    const float fov = SmoothStep(_revertStartFov, _revertEndFov, t);
    if (_revertCam)
        _revertCam->fieldOfView = fov;
    const Quaternion rotation = Quaternion::Euler({pitch, yaw, roll});
    const Ref<Transform>& transform = GetTransform();
    transform->SetRotation(rotation);
    Vector3 position = (_lookAtTarget ? _lookAtTarget->Position() : Vector3()) + _camCtrl->targetOffset +
                       _camCtrl->shakeOffset - rotation * Vector3::Forward() * distance;
    // While the camera stands higher than the path, its height is held and only x and z follow. At
    // height 5 with the path at 3 it stays at 5; once the path comes within EPSILON or rises
    // above, the flag drops for good and the height follows the path too.
    if (_adjustFlag) {
        if (transform->Position().y - position.y <= EPSILON)
            _adjustFlag = false;
        else
            position.y = transform->Position().y;
    }
    if (_revertCam)
        _revertCam->GetTransform()->SetPosition(position);
    else
        transform->SetPosition(position);
    if (t >= 1) {
        _camCtrl->SetEnabled(true);
        _revertTime = _revertTimeTick = 0;
        _armed = false;
        Destroy(Ref<Object>(this));
    }
}

}  // namespace velk::ZoEngine::Implement
