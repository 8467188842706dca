#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "base/math/vector.h"
#include "camera/camera_types.h"
#include "runtime/scene/component.h"

namespace velk {
class Camera;
class Value;
struct RaycastHit;
}  // namespace velk

namespace velk::ZoEngine::Implement {

class AnimationCurveParam;

/// The base of the controllers that place the main camera themselves: the orbit state they share (target, yaw,
/// pitch, distance, offsets, field of view), its timed changes, the queue of drag steps and the pull-in in front of
/// obstacles. It moves nothing by itself; every setter does nothing while it is disabled. Main thread only.
class ZoECameraCtrl : public Component {
public:
    struct ClipPlanePoints {
        Vector3 UpperLeft, UpperRight, LowerLeft, LowerRight, center;
        float width = 0, heigth = 0, length = 0;
    };

    /// Wraps once into -180..180.
    static float ClampAngle(float angle);

    float fov() const { return mFov; }
    void setFov(float value) { mFov = value; }
    float horiAngle() const { return mhoriAngle; }
    void setHoriAngle(float value) { mhoriAngle = ClampAngle(value); }
    float vertAngle() const { return mVertAngle; }
    void setVertAngle(float value) { mVertAngle = ClampAngle(value); }

    /// The point looked at: the target's position and both offsets; zero without a target.
    virtual Vector3 TargetPos() const;
    /// The camera's yaw, 0..360.
    virtual float EulerAnglesY() const;
    virtual bool HaveStareTarget() const { return false; }
    /// Takes over target, angles, distance, follow time and offsets of `other`; nothing for none.
    virtual void CopyCommonParams(const ZoECameraCtrl* other);
    virtual void SetTarget(const Ref<Transform>& target, bool smooth);
    virtual void SetCameraParams(const std::vector<Value>& /*args*/) {}
    virtual void SetAllSwtich(const std::vector<Value>& /*args*/) {}
    virtual void SetFollowMoveDir(Vector2 /*dir*/) {}
    virtual void SetFollowMoveSkill() {}
    virtual void SetStopMove() {}
    virtual void SetTouchScreen(bool /*isTouch*/) {}
    virtual void SetCameraCurves(const std::vector<std::shared_ptr<AnimationCurveParam>>& /*curves*/,
                                 const std::vector<float>* /*param*/) {}
    virtual void SetStareTarget(const Ref<Transform>& /*target*/, float /*deltaAngle*/) {}
    virtual void TouchDirect(float /*x*/, float /*y*/) {}
    virtual EDistanceRangeFlag TouchDistance(float distance, float& realDistance);
    virtual void SetHoriAngle(float dst, float timeLong, ETransitionType type);
    virtual void SetVertAngle(float dst, float timeLong, ETransitionType type);
    virtual void SetDistance(float dst, float timeLong, ETransitionType type);
    virtual void SetTargetOffset(Vector3 dst, float timeLong, ETransitionType type);
    virtual void SetFov(float dst, float timeLong, ETransitionType type);
    virtual void smoothTargetOfffset();
    virtual void lerpTargetOfffset();

    ECameraControlType GetCameraType() const { return type; }
    void ResetVertAngle(float time, ETransitionType transitionType) {
        SetVertAngle(resetVertAngle, time, transitionType);
    }
    void ResetFov(float time) { SetFov(resetFov, time, ETransitionType::ELerp); }
    void UpdateRevertVertAngle();
    void UpdateRevertFov();

    void smoothHoriAngle();
    void smoothVertAngle();
    void smoothDistance();
    void smoothFov();
    void lerpHoriAngle();
    void lerpVertAngle();
    void lerpDistance();
    void lerpFov();

    /// Pulls `position` in front of what lies between it and the target.
    void UpdateCollision(Vector3& position);
    ClipPlanePoints NearClipPlanePoints(const Camera& camera, Vector3 position);
    static bool CullingLowerRayCast(Vector3 from, const ClipPlanePoints& points, RaycastHit& hit, float distance,
                                    int layerMask);
    static bool CullingUpperRayCast(Vector3 from, const ClipPlanePoints& points, RaycastHit& hit, float distance,
                                    int layerMask);
    /// The representation of a yaw nearest the current one, so that a timed turn takes the short way.
    float FixHoriAngle(float destination) const;

    Ref<Camera> mCamera;
    ECameraControlType type = ECameraControlType::NONE;
    Ref<Transform> followTarget;
    /// The layers that block the camera.
    int layer = 1;
    float mFov = 60;
    float resetFov = 60;
    float mhoriAngle = 0;
    float mVertAngle = 0;
    float resetVertAngle = 0;
    float Distance = 10;
    Vector3 targetOffset;
    Vector3 shakeOffset;
    float followTime = 0;
    /// Pending drag steps: x the pitch step, y the yaw step.
    std::deque<Vector2> _angleQue;
    TransitionParam<float> transitionHoriAngle, transitionVertAngle, transitionDistance;
    TransitionParam<Vector3> transitionTargetOffset;
    TransitionParam<float> transitionFov;
    bool _applyHoriRotationSetting = false, _applyVertRotationSetting = false, _applyDistance = false,
         _applyTargetOffset = false, _applyFov = false;
    /// The last collision pass moved the camera.
    bool mCollid = false;
    ClipPlanePoints clipPlanePoints;

protected:
    void OnCreate() override;

private:
    /// The shared start of a timed change of a float; false when it finished at once.
    bool Begin(TransitionParam<float>& transition, bool& apply, float& value, float dst, float timeLong,
               ETransitionType transitionType, bool wrap, bool keepRunning);
    void Step(TransitionParam<float>& transition, ETransitionType transitionType, float& value, bool wrap);
};

}  // namespace velk::ZoEngine::Implement
