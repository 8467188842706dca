#pragma once

#include <vector>

#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk {
class Camera;
class Value;
}  // namespace velk

namespace velk::ZoEngine::Implement {

class ZoECameraCtrl;

/// Eases the camera from wherever it was left back to a controller's orbit, with the controller off meanwhile; at the
/// end it turns the controller on again and removes itself. It sits on the camera's object. Main thread only.
class CameraPathRevertCtrl final : public Component {
public:
    static constexpr float EPSILON = 0.01f;

    /// Exactly seven values: the controller, the camera, the aim target, start and end field of view, end angles
    /// (only the roll counts) and the duration. Other arrays are ignored; an entry of another type throws
    /// `InvalidCastException` before anything changes. A duration of 0 or less places the end at the next frame.
    void SetRevertParams(const std::vector<Value>& args);

    /// Armed and not finished.
    bool IsReverting() const { return _armed; }

    Ref<ZoECameraCtrl> _camCtrl;
    Ref<Camera> _revertCam;
    float _revertStartHoriAngle = 0, _revertEndHoriAngle = 0;
    float _revertStartVertAngle = 0, _revertEndVertAngle = 0;
    float _revertStartZAngle = 0, _revertEndZAngle = 0;
    float _revertStartDistance = 0, _revertEndDistance = 0;
    float _revertStartFov = 0, _revertEndFov = 0;
    float _revertTime = 0;
    float _revertTimeTick = 0;
    Ref<Transform> _lookAtTarget;
    float _adjustPosY = 0;
    bool _adjustFlag = false;
    Vector3 _currentVelocity;

private:
    void OnLateUpdate() override;

    bool _armed = false;
};

}  // namespace velk::ZoEngine::Implement
