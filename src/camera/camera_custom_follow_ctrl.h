#pragma once

#include "base/math/quaternion.h"
#include "camera/animation_curve_param.h"
#include "camera/zoe_camera_ctrl.h"

namespace velk::ZoEngine::Implement {

enum class CameraFollowType { Lock = 0, Free = 1, Smart = 2 };

/// The third-person camera: orbits the follow target at the current yaw, pitch and distance, follows it smoothly,
/// turns and zooms under drag and pinch, keeps above a lowest height, is pulled in front of obstacles and eases back
/// to its default distance and pitch while the target moves. With a stare target it keeps both targets in view,
/// its pitch, distance and aim point read from curves of the ground distance between them. It places the camera
/// late in each frame. Main thread only.
class CameraCustomFollowCtrl final : public ZoECameraCtrl {
public:
    static constexpr float Scale = 5;

    // What the hot-update code tunes.
    float ThresholdDisOffset = 0.01f;
    float MinWorldHeight = 0.5f;
    Vector2 VertAngleRange{0, 60};
    Vector2 StareVertAngleRange{0, 60};
    float VertRotateSpeed = 1;
    Vector2 DistanceRange{1, 10};
    Vector2 StareDistanceRange{1, 10};
    float DistanceSpeed = 1;
    float HoriRotateSpeed = 1;
    float LockVertAngle = 25;
    float LockDistance = 7;
    float MaxHoriAngle = 10;
    float LerpDistanceSpeed = 2;
    float LerpVertAngleSpeed = 1;
    bool RevertToDefault = false;
    bool haveTargetOffsetX = false;
    bool haveTargetOffsetZ = false;
    Quaternion targetLean;
    Vector3 mWorldUp{0, 1, 0};

    // Follow state.
    Vector3 _followSpeed;
    Vector3 _lastTargetPos;
    float _lastDistance = 0;
    float _revertDistance = 0;
    bool _lerpDistanceFlag = false;
    float _revertVertAngle = 0;
    bool _lerpVertAngleFlag = false;
    Vector3 cacheTargetPos;
    float minDistance = 0;
    float maxDistance = 0;
    float saveLerpCameraRot = 0;
    bool needUseSaveLerpCameraRot = false;
    bool targetIsMoveDiring = false;
    bool targetIsMoveSkill = false;
    Vector2 lastMoveDirDegree;

    // Stare state.
    Ref<Transform> stareTarget;
    std::shared_ptr<AnimationCurveParam> stareDistanceCurve = std::make_shared<AnimationCurveParam>();
    std::shared_ptr<AnimationCurveParam> stareLookFaceVertAngleCurve = std::make_shared<AnimationCurveParam>();
    std::shared_ptr<AnimationCurveParam> stareLookBackVertAngleCurve = std::make_shared<AnimationCurveParam>();
    std::shared_ptr<AnimationCurveParam> stareLookFaceTargerPerCurve = std::make_shared<AnimationCurveParam>();
    std::shared_ptr<AnimationCurveParam> stareLookBackTargerPerCurve = std::make_shared<AnimationCurveParam>();
    std::shared_ptr<AnimationCurveParam> stareStartHoriSpeedCurve = std::make_shared<AnimationCurveParam>();
    std::shared_ptr<AnimationCurveParam> stareLookFaceStopHoriCurve = std::make_shared<AnimationCurveParam>();
    std::shared_ptr<AnimationCurveParam> stareSmoothSpeedCurve = std::make_shared<AnimationCurveParam>();
    float stareNoSqrDis = 2.25f;
    float stareAgainSqrDis = 25;
    float stareAbsDeltaHoriAngle = 10;
    float stareBackEndFollowTime = 0.3f;
    float stareBackEffectMoveTime = 1.5f;
    float stareAgainAddDelta = 0.5f;
    float stareDeltaHoriAngle = 0;
    float stareSmoothSpeed = 0;
    bool stareIsEffect = false;
    bool stareIsLookFace = false;
    int stareIsFollowGoDirection = 0;
    bool stareIsTouchScene = false;
    bool stareIsHoriSpeedSmoothing = false;
    bool stareIsLookFaceEndSmoothing = false;
    bool stareIsSmoothSpeedSmoothing = false;
    Vector3 stareLastFollowDir;
    float stareHoriSpeedLerpTime = 0;
    float stareHoriValueLerpTime = 0;
    float stareSmoothSpeedLerpTime = 0;
    float stareStopMoveTime = 0;
    float stareBackEnterStareTime = 0;
    bool enterStareIsLookFace = false;
    float stareCurFollowSqrDis = 0;
    float stareCurCheckDis = 0;
    Vector3 cacheStareFixPos;
    Vector3 cacheFollowFixPos;
    Vector3 stareCurFollowStareDir;
    Vector3 stareCurCrosss;
    float disPerParam = 0;
    float disParam = 0;
    float vertParam = 0;
    Vector3 stareTargetOffset;
    float stareMoveAngle = 1;
    float cacheCurEulerAnglesY = 0;
    float stareDisFollowTime = 0;
    float followStareRotY = 0;

    Vector3 TargetPos() const override;
    float EulerAnglesY() const override;
    bool HaveStareTarget() const override { return static_cast<bool>(stareTarget); }
    void CopyCommonParams(const ZoECameraCtrl* other) override;
    void SetTarget(const Ref<Transform>& target, bool smooth) override;
    /// The first entry, a bool, is `RevertToDefault`.
    void SetAllSwtich(const std::vector<Value>& args) override;
    void SetFollowMoveDir(Vector2 dir) override;
    void SetFollowMoveSkill() override;
    void SetStopMove() override;
    void SetTouchScreen(bool isTouch) override;
    /// Eight curves, shared, in the order of the stare fields; four floats, when given, are the stare distance and
    /// pitch ranges. Fewer throw `IndexOutOfRangeException` and change nothing.
    void SetCameraCurves(const std::vector<std::shared_ptr<AnimationCurveParam>>& curves,
                         const std::vector<float>* param) override;
    void SetStareTarget(const Ref<Transform>& target, float deltaAngle) override;
    void TouchDirect(float x, float y) override;
    EDistanceRangeFlag TouchDistance(float distance, float& realDistance) override;
    void SetHoriAngle(float dst, float timeLong, ETransitionType type) override;
    void SetVertAngle(float dst, float timeLong, ETransitionType type) override;
    void SetDistance(float dst, float timeLong, ETransitionType type) override;
    void SetTargetOffset(Vector3 dst, float timeLong, ETransitionType type) override;
    void smoothTargetOfffset() override;
    void lerpTargetOfffset() override;

    CameraFollowType followType() const { return _followType; }
    void setFollowType(CameraFollowType value);
    /// Boxed floats, each optional: pitch range, yaw and pitch speeds, distance range, zoom speed, lowest height and
    /// the follow threshold's distance.
    void SetCustomCameraParams(const std::vector<Value>& args);
    void RevertDefaultParams();
    void UpdateMinMaxRange();
    float CheckDistanceRange(float dis);
    void CheckTargetOffest(Vector3 offset);
    Vector3 TargetOffsetFix() const;
    void CheckUseSaveLerpCameraRot(bool isChangeMoveDir);

    /// Boxed floats, each optional: the stare's yaw offset after a stop, its follow time, both thresholds, the hold
    /// of a face view and the restart delay.
    void SetStareCameraParams(const std::vector<Value>& args);
    void ResetStareCacheParam();
    void CheckFollowStareRotY();
    bool CheckIsCameraLookFace();
    void StartHoriValueLerp();
    void StartHoriSpeedAdd();
    float GetCurStareHoriAngle(float delta) const;
    bool CheckIsStareEffect(const float& delta) const { return stareCurFollowSqrDis > delta; }
    /// To two decimals, halves away from zero.
    static float RoundData(float value);

    /// The late step of a frame, for a controller that is driven by hand.
    void ManualUpdate() { OnLateUpdate(); }

private:
    void OnEnable() override;
    void OnLateUpdate() override;

    void FollowFrame();
    void StareFrame();
    void ApplyPass();
    void PlaceCamera();
    void PlaceStareCamera();
    void FollowStep();
    void DragStep();
    void LerpVertAngleToDefault();
    void LerpDistanceToDefault();
    void MoveToward(Vector3 wanted, float smoothTime);
    bool AnyApplyPending() const;
    static float YawOf(Vector3 direction);

    CameraFollowType _followType = CameraFollowType::Free;
};

}  // namespace velk::ZoEngine::Implement
