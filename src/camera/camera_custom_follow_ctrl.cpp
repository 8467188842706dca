/*
 * Moves a camera around followTarget once per late update, in one of two modes. Touch steps wait
 * in _angleQue and timed changes behind the _apply flags until the frame consumes them. Without a
 * stareTarget, FollowFrame runs pending transitions first, then a queued drag or plain following;
 * with one, StareFrame derives pitch, distance, look point and yaw from curves. Both end by
 * computing an orbit position from mVertAngle, mhoriAngle and Distance, damping the camera toward
 * it and turning it to the target. SetCameraCurves has to run before SetStareTarget, because stare
 * mode uses the curves without checking them.
 */
#include "camera/camera_custom_follow_ctrl.h"

#include <cmath>

#include "base/errors.h"
#include "base/math/scalar.h"
#include "base/reflection/describe.h"
#include "base/value.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"

namespace velk::ZoEngine::Implement {
namespace {

constexpr float SAME = 0.00001f;

float SqrDistance(Vector3 a, Vector3 b) {
    return (a - b).SqrMagnitude();
}

// Drops the height, so that stare distances and yaws are measured on the ground plane: (3, 5, 4)
// is a squared distance of 25 from the origin.
Vector3 Ground(Vector3 point) {
    return {point.x, 0, point.z};
}

/// A smoothing time of 0 arrives at once.
float Damp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The velocity is cleared too, so that a later call with a positive smoothing time starts from
    // rest instead of from an old speed.
    if (smoothTime <= 0) {
        velocity = 0;
        return target;
    }
    return Math::SmoothDamp(current, target, velocity, smoothTime, deltaTime);
}

}  // namespace

VELK_REGISTER_ENUM(CameraFollowType, "CameraFollowType",
                   {{"Lock", CameraFollowType::Lock},
                    {"Free", CameraFollowType::Free},
                    {"Smart", CameraFollowType::Smart}});
VELK_REGISTER_TYPE(CameraCustomFollowCtrl, "CameraCustomFollowCtrl")
    .Base<ZoECameraCtrl>()
    .Field("ThresholdDisOffset", &CameraCustomFollowCtrl::ThresholdDisOffset)
    .Field("MinWorldHeight", &CameraCustomFollowCtrl::MinWorldHeight)
    .Field("VertAngleRange", &CameraCustomFollowCtrl::VertAngleRange)
    .Field("StareVertAngleRange", &CameraCustomFollowCtrl::StareVertAngleRange)
    .Field("VertRotateSpeed", &CameraCustomFollowCtrl::VertRotateSpeed)
    .Field("DistanceRange", &CameraCustomFollowCtrl::DistanceRange)
    .Field("StareDistanceRange", &CameraCustomFollowCtrl::StareDistanceRange)
    .Field("DistanceSpeed", &CameraCustomFollowCtrl::DistanceSpeed)
    .Field("HoriRotateSpeed", &CameraCustomFollowCtrl::HoriRotateSpeed)
    .Field("LockVertAngle", &CameraCustomFollowCtrl::LockVertAngle)
    .Field("LockDistance", &CameraCustomFollowCtrl::LockDistance)
    .Field("MaxHoriAngle", &CameraCustomFollowCtrl::MaxHoriAngle)
    .Field("LerpDistanceSpeed", &CameraCustomFollowCtrl::LerpDistanceSpeed)
    .Field("LerpVertAngleSpeed", &CameraCustomFollowCtrl::LerpVertAngleSpeed)
    .Field("RevertToDefault", &CameraCustomFollowCtrl::RevertToDefault)
    .Field("mWorldUp", &CameraCustomFollowCtrl::mWorldUp);

// Rounds to two decimals, so 12.346 becomes 12.35. StareFrame stores rounded values, so a lerp
// that moves one of them by less than 0.005 in a frame leaves it where it is.
float CameraCustomFollowCtrl::RoundData(float value) {
    return static_cast<float>(std::round(static_cast<double>(value) * 100) / 100);
}

// Brings the yaw into 0..360, so -90 becomes 270. CheckIsCameraLookFace relies on both of its yaws
// being in this range.
float CameraCustomFollowCtrl::YawOf(Vector3 direction) {
    return Math::Repeat(Quaternion::LookRotation(direction).EulerAngles().y, 360);
}

void CameraCustomFollowCtrl::OnEnable() {
    type = ECameraControlType::CustomFollow;
    _lerpDistanceFlag = _lerpVertAngleFlag = needUseSaveLerpCameraRot = false;
    targetIsMoveDiring = targetIsMoveSkill = false;
    _revertDistance = Distance;
    // The offset flags are derived from targetOffset, so they are worked out again before
    // TargetOffsetFix reads them.
    CheckTargetOffest(targetOffset);
}

// ---- Shared state ------------------------------------------------------------------------------------------------

Vector3 CameraCustomFollowCtrl::TargetPos() const {
    if (!followTarget)
        return {};
    // Stare mode has its own offset and ignores shakeOffset. SetStareTarget seeds that offset from
    // TargetOffsetFix, so the look point does not jump when the mode changes, apart from any
    // shake.
    if (stareTarget)
        return followTarget->Position() + stareTargetOffset;
    return followTarget->Position() + TargetOffsetFix() + shakeOffset;
}

float CameraCustomFollowCtrl::EulerAnglesY() const {
    // A held yaw wins over everything else. The yaw toward the stare target comes next, but only
    // while the stare is in effect, the camera does not look at the follower's face, and no touch
    // or queued drag is turning it.
    if (needUseSaveLerpCameraRot)
        return saveLerpCameraRot;
    if (stareTarget && stareIsEffect && !stareIsLookFace && !stareIsTouchScene && _angleQue.empty())
        return followStareRotY;
    return ZoECameraCtrl::EulerAnglesY();
}

void CameraCustomFollowCtrl::CopyCommonParams(const ZoECameraCtrl* other) {
    ZoECameraCtrl::CopyCommonParams(other);
    // Both values are taken after the base call, so they match what it copied. With _lastDistance
    // equal to Distance, LerpDistanceToDefault does not mistake the handover for a zoom.
    _revertVertAngle = mVertAngle;
    _lastDistance = Distance;
}

void CameraCustomFollowCtrl::SetTarget(const Ref<Transform>& target, bool smooth) {
    if (!Enabled())
        return;
    ZoECameraCtrl::SetTarget(target, smooth);
    // A hard switch records the new target's position, so FollowStep sees no movement in it. A
    // smooth switch keeps the old position, so the gap between the two targets counts as movement.
    if (!target)
        needUseSaveLerpCameraRot = false;
    else if (!smooth)
        _lastTargetPos = target->Position();
}

void CameraCustomFollowCtrl::SetAllSwtich(const std::vector<Value>& args) {
    if (!args.empty())
        RevertToDefault = args[0].As<bool>();
}

void CameraCustomFollowCtrl::SetCustomCameraParams(const std::vector<Value>& args) {
    // Arguments are positional and may stop early: a parameter without an argument keeps its
    // value.
    const std::size_t n = args.size();
    const auto at = [&](std::size_t i) { return args[i].As<float>(); };
    if (n > 0)
        VertAngleRange.x = at(0);
    if (n > 1)
        VertAngleRange.y = at(1);
    if (n > 2)
        HoriRotateSpeed = Math::Clamp(at(2), 0.0f, 2.0f);
    if (n > 3)
        VertRotateSpeed = Math::Clamp(at(3), 0.0f, 2.0f);
    if (n > 4)
        DistanceRange.x = at(4);
    if (n > 5)
        DistanceRange.y = at(5);
    if (n > 6)
        DistanceSpeed = Math::Clamp(at(6), 0.0f, 2.0f);
    if (n > 7)
        MinWorldHeight = at(7);
    // Stored squared because FollowStep compares it with a squared distance: an argument of 0.5 is
    // kept as 0.25.
    if (n > 8)
        ThresholdDisOffset = at(8) * at(8);
}

void CameraCustomFollowCtrl::RevertDefaultParams() {
    // Raising every flag makes the next FollowFrame call ApplyPass, which recomputes each one from
    // its transition. Until then TouchDirect and TouchDistance refuse input.
    _applyHoriRotationSetting = _applyVertRotationSetting = _applyDistance = _applyTargetOffset = _applyFov = true;
}

void CameraCustomFollowCtrl::UpdateMinMaxRange() {
    // Stare mode allows the union of both ranges, so 3..10 with a stare range of 5..14 gives
    // 3..14.
    if (stareTarget) {
        minDistance = std::min(DistanceRange.x, StareDistanceRange.x);
        maxDistance = std::max(DistanceRange.y, StareDistanceRange.y);
    } else {
        minDistance = DistanceRange.x;
        maxDistance = DistanceRange.y;
    }
}

float CameraCustomFollowCtrl::CheckDistanceRange(float dis) {
    // The limits depend on stareTarget, so they are refreshed before each use instead of being
    // trusted from an earlier call.
    UpdateMinMaxRange();
    if (dis > maxDistance)
        return maxDistance;
    return dis < minDistance ? minDistance : dis;
}

void CameraCustomFollowCtrl::CheckTargetOffest(Vector3 offset) {
    // TargetOffsetFix reads these cached flags, so whatever changes targetOffset has to call this
    // afterwards.
    haveTargetOffsetX = std::abs(offset.x) > SAME;
    haveTargetOffsetZ = std::abs(offset.z) > SAME;
}

Vector3 CameraCustomFollowCtrl::TargetOffsetFix() const {
    // A purely vertical offset stays vertical: (0, 1.5, 0) is returned as it is, whatever the
    // camera's pitch. Once x or z matters, the whole offset, height included, turns with the lean
    // and then with the camera's pitch and yaw, without its roll.
    if (!haveTargetOffsetX && !haveTargetOffsetZ)
        return targetOffset;
    const Vector3 angles = GetTransform()->EulerAngles();
    return Quaternion::Euler({angles.x, angles.y, 0}) * targetLean * targetOffset;
}

void CameraCustomFollowCtrl::setFollowType(CameraFollowType value) {
    if (value == _followType)
        return;
    _followType = value;
    // Both branches go through the setters, so the distance is clamped to the current range, and
    // the new pitch and distance also become the ones RevertToDefault returns to.
    if (value == CameraFollowType::Lock) {
        SetDistance(LockDistance, 0.3f, ETransitionType::ELerp);
        SetVertAngle(LockVertAngle, 0.3f, ETransitionType::ELerp);
    } else {
        SetDistance(8, 0.3f, ETransitionType::ELerp);
        SetVertAngle(20, 0.3f, ETransitionType::ELerp);
    }
}

// ---- Timed changes -------------------------------------------------------------------------------------------------

void CameraCustomFollowCtrl::SetHoriAngle(float dst, float timeLong, ETransitionType transitionType) {
    if (!Enabled())
        return;
    // Steps still queued from a drag would turn the camera on top of the new transition, so they
    // are dropped.
    _angleQue.clear();
    ZoECameraCtrl::SetHoriAngle(dst, timeLong, transitionType);
    CheckUseSaveLerpCameraRot(false);
}

void CameraCustomFollowCtrl::SetVertAngle(float dst, float timeLong, ETransitionType transitionType) {
    if (!Enabled())
        return;
    _angleQue.clear();
    ZoECameraCtrl::SetVertAngle(dst, timeLong, transitionType);
    // The requested pitch, not the current one, is what LerpVertAngleToDefault aims for.
    _revertVertAngle = dst;
}

void CameraCustomFollowCtrl::SetDistance(float dst, float timeLong, ETransitionType transitionType) {
    if (!Enabled())
        return;
    const float clamped = CheckDistanceRange(dst);
    ZoECameraCtrl::SetDistance(clamped, timeLong, transitionType);
    // Storing the clamped value keeps the later return to default inside the range that held at
    // this call.
    _revertDistance = clamped;
}

void CameraCustomFollowCtrl::SetTargetOffset(Vector3 dst, float timeLong, ETransitionType transitionType) {
    if (!Enabled())
        return;
    ZoECameraCtrl::SetTargetOffset(dst, timeLong, transitionType);
    CheckTargetOffest(targetOffset);
    CheckUseSaveLerpCameraRot(false);
}

void CameraCustomFollowCtrl::smoothTargetOfffset() {
    ZoECameraCtrl::smoothTargetOfffset();
    CheckTargetOffest(targetOffset);
}

void CameraCustomFollowCtrl::lerpTargetOfffset() {
    ZoECameraCtrl::lerpTargetOfffset();
    CheckTargetOffest(targetOffset);
}

bool CameraCustomFollowCtrl::AnyApplyPending() const {
    return _applyHoriRotationSetting || _applyVertRotationSetting || _applyDistance || _applyTargetOffset || _applyFov;
}

void CameraCustomFollowCtrl::ApplyPass() {
    // A transition runs only with a positive duration and a type other than ESoon. Each flag below
    // is first recomputed by this test, then kept up only until its transition reports isDone. One
    // raised flag is therefore enough to have all five transitions examined.
    const auto runs = [](const auto& transition) {
        return transition.timeLong > 0 && transition.transitionType != ETransitionType::ESoon;
    };
    if ((_applyHoriRotationSetting = runs(transitionHoriAngle))) {
        lerpHoriAngle();
        smoothHoriAngle();
        _applyHoriRotationSetting = !transitionHoriAngle.isDone;
    }
    if ((_applyVertRotationSetting = runs(transitionVertAngle))) {
        lerpVertAngle();
        smoothVertAngle();
        _applyVertRotationSetting = !transitionVertAngle.isDone;
    }
    if ((_applyDistance = runs(transitionDistance))) {
        lerpDistance();
        smoothDistance();
        _applyDistance = !transitionDistance.isDone;
    }
    if ((_applyTargetOffset = runs(transitionTargetOffset))) {
        lerpTargetOfffset();
        smoothTargetOfffset();
        _applyTargetOffset = !transitionTargetOffset.isDone;
    }
    if ((_applyFov = runs(transitionFov))) {
        lerpFov();
        smoothFov();
        _applyFov = !transitionFov.isDone;
    }
}

// ---- The frame -----------------------------------------------------------------------------------------------------

void CameraCustomFollowCtrl::OnLateUpdate() {
    if (!followTarget)
        return;
    // Releases the held yaw once its reason has gone, before the frame runs. Passing false leaves
    // the saved value itself unchanged.
    if (needUseSaveLerpCameraRot)
        CheckUseSaveLerpCameraRot(false);
    if (stareTarget)
        StareFrame();
    else
        FollowFrame();
}

void CameraCustomFollowCtrl::FollowFrame() {
    // A pass returns early and leaves _lastTargetPos and _lastDistance alone, so the next ordinary
    // frame measures against the state before the pass and notices a target that moved meanwhile.
    if (AnyApplyPending()) {
        ApplyPass();
        // The queue can be filled here, because TouchDirect refuses steps only during yaw and
        // pitch transitions, not during those of distance, offset or field of view.
        if (_angleQue.empty())
            PlaceCamera();
        else
            DragStep();
        return;
    }
    if (_angleQue.empty()) {
        FollowStep();
        if (RevertToDefault) {
            LerpVertAngleToDefault();
            LerpDistanceToDefault();
        }
    } else {
        // The pitch is not pulled back in a drag frame, as that would work against the drag.
        DragStep();
        if (RevertToDefault)
            LerpDistanceToDefault();
    }
    // A step may have lost the target (a handler destroyed it).
    if (followTarget)
        _lastTargetPos = followTarget->Position();
    // Saved last, after the frame's own lerp, so that a difference in the next frame means
    // something else changed Distance, such as TouchDistance.
    _lastDistance = Distance;
}

void CameraCustomFollowCtrl::MoveToward(Vector3 wanted, float smoothTime) {
    const Ref<Transform>& transform = GetTransform();
    const Vector3 now = transform->Position();
    const float dt = Time::DeltaTime();
    // Each axis is damped on its own, with its velocity kept in _followSpeed between frames. Both
    // modes use the same velocities, so they carry over when the mode changes.
    transform->SetPosition({Damp(now.x, wanted.x, _followSpeed.x, smoothTime, dt),
                            Damp(now.y, wanted.y, _followSpeed.y, smoothTime, dt),
                            Damp(now.z, wanted.z, _followSpeed.z, smoothTime, dt)});
}

void CameraCustomFollowCtrl::PlaceCamera() {
    cacheTargetPos = TargetPos();
    // The camera starts straight behind the target and is swung by pitch and yaw. With both at 0
    // and a Distance of 8 it lies 8 units back along z.
    Vector3 wanted = cacheTargetPos + Quaternion::Euler({mVertAngle, mhoriAngle, 0}) * Vector3(0, 0, -Distance);
    // The height floor comes before the collision step, so that step receives the raised point.
    wanted.y = std::max(wanted.y, MinWorldHeight);
    UpdateCollision(wanted);
    MoveToward(wanted, followTime);
    // Turned after the move, so the camera faces the target even while damping keeps it short of
    // the wanted position.
    GetTransform()->LookAt(cacheTargetPos, mWorldUp);
}

void CameraCustomFollowCtrl::FollowStep() {
    const float d = SqrDistance(GetTransform()->Position(), TargetPos());
    const float m = SqrDistance(_lastTargetPos, followTarget->Position());
    // The camera rests if its distance is right and the target has barely moved. The tolerance
    // applies to squares: at a Distance of 8 it accepts 63.99 to 64.01, under 0.001 units. A
    // collision excuses a wrong distance, since the camera may then have to stay closer. Movement
    // is measured since the last ordinary frame, not summed over many.
    if ((std::abs(d - Distance * Distance) <= 0.01f || mCollid) && m < ThresholdDisOffset)
        return;
    PlaceCamera();
}

void CameraCustomFollowCtrl::TouchDirect(float x, float y) {
    if (!IsActiveAndEnabled() || _applyHoriRotationSetting || _applyVertRotationSetting || (x == 0 && y == 0))
        return;
    // The axes swap here: horizontal touch movement becomes yaw, kept in y, and vertical movement
    // becomes pitch, kept in x. DragStep takes one step per frame, so three touches within a frame
    // play out over three.
    _angleQue.push_back({VertRotateSpeed * y, HoriRotateSpeed * x});
}

void CameraCustomFollowCtrl::DragStep() {
    // Callers check that the queue is not empty, which front() requires.
    const Vector2 step = _angleQue.front();
    _angleQue.pop_front();
    // Lock keeps its pitch, but yaw can still be dragged.
    if (_followType != CameraFollowType::Lock) {
        const Vector2 range = stareTarget ? StareVertAngleRange : VertAngleRange;
        setVertAngle(mVertAngle + step.x);
        if (mVertAngle > range.y)
            mVertAngle = range.y;
        else if (mVertAngle < range.x)
            mVertAngle = range.x;
    }
    // Turning beyond the limit is lost, not carried over: with a MaxHoriAngle of 5, a step of 12
    // turns by 5.
    setHoriAngle(mhoriAngle + Math::Clamp(step.y, -MaxHoriAngle, MaxHoriAngle));
    PlaceCamera();
}

EDistanceRangeFlag CameraCustomFollowCtrl::TouchDistance(float distance, float& realDistance) {
    realDistance = 0;
    if (!Enabled() || _applyDistance || _followType == CameraFollowType::Lock)
        return EDistanceRangeFlag::InRange;
    const float v = Distance + DistanceSpeed * (Time::DeltaTime() * distance * Scale);
    // The caller gets the distance before clamping, and the returned flag tells which limit was
    // hit. With a range of 3..10, a request for 11.5 sets Distance to 10 but reports 11.5. A
    // refused call reports 0 and InRange.
    realDistance = v;
    UpdateMinMaxRange();
    if (v > maxDistance) {
        Distance = maxDistance;
        return EDistanceRangeFlag::GreateMax;
    }
    if (v < minDistance) {
        Distance = minDistance;
        return EDistanceRangeFlag::LessMin;
    }
    // Distance is written directly, not through SetDistance, so _revertDistance keeps the default
    // that RevertToDefault restores.
    Distance = v;
    return EDistanceRangeFlag::InRange;
}

void CameraCustomFollowCtrl::LerpVertAngleToDefault() {
    if (std::abs(mVertAngle - _revertVertAngle) <= 0.05f) {
        _lerpVertAngleFlag = false;
        return;
    }
    // The first frame with a deviation only arms the flag; the turn starts one frame later.
    if (!_lerpVertAngleFlag) {
        _lerpVertAngleFlag = true;
        return;
    }
    const float k = Time::DeltaTime() * LerpVertAngleSpeed;
    const Quaternion turn = Quaternion::Slerp(Quaternion::Euler({mVertAngle, mhoriAngle, 0}),
                                              Quaternion::Euler({_revertVertAngle, mhoriAngle, 0}), k);
    cacheTargetPos = TargetPos();
    const Ref<Transform>& transform = GetTransform();
    // The radius is the camera's present gap to the target, not Distance, so this turn does not
    // undo a shorter gap left by a collision or by damping.
    const float r = Vector3::Distance(transform->Position(), cacheTargetPos);
    Vector3 position = cacheTargetPos - turn * Vector3::Forward() * r;
    UpdateCollision(position);
    transform->SetPosition(position);
    transform->LookAt(cacheTargetPos, mWorldUp);
    if (k >= 1)
        _lerpVertAngleFlag = false;
}

void CameraCustomFollowCtrl::LerpDistanceToDefault() {
    // The distance returns to its default only while the target moves, so a zoom made while it
    // stands still is kept.
    if (!followTarget || followTarget->Position() == _lastTargetPos) {
        _lerpDistanceFlag = false;
        return;
    }
    if (!_lerpDistanceFlag) {
        _lerpDistanceFlag = true;
        return;
    }
    // Distance was changed from outside since the last frame, so the lerp disarms and has to be
    // armed again in a later frame.
    if (Distance != _lastDistance) {
        _lerpDistanceFlag = false;
        return;
    }
    const float k = Time::DeltaTime() * LerpDistanceSpeed;
    // With a Distance of 10, a default of 6 and k at 0.1, this frame gives 9.6.
    Distance = Math::Lerp(Distance, _revertDistance, k);
    if (k >= 1)
        _lerpDistanceFlag = false;
}

// ---- Steadied yaw and movement notices -----------------------------------------------------------------------------

void CameraCustomFollowCtrl::CheckUseSaveLerpCameraRot(bool isChangeMoveDir) {
    // A yaw already held is kept in stare mode until enterStareIsLookFace ends, and otherwise
    // until the target stops moving. While following, a new movement direction samples it again.
    if (needUseSaveLerpCameraRot) {
        if (stareTarget) {
            if (!enterStareIsLookFace)
                needUseSaveLerpCameraRot = false;
        } else if (!targetIsMoveDiring) {
            needUseSaveLerpCameraRot = false;
        } else if (isChangeMoveDir) {
            saveLerpCameraRot = ZoECameraCtrl::EulerAnglesY();
        }
        return;
    }
    if ((stareTarget && enterStareIsLookFace) ||
        (targetIsMoveDiring && !stareTarget && (_applyHoriRotationSetting || _applyTargetOffset))) {
        needUseSaveLerpCameraRot = true;
        // The base method is called because the override would now return saveLerpCameraRot
        // itself.
        saveLerpCameraRot = ZoECameraCtrl::EulerAnglesY();
    }
}

void CameraCustomFollowCtrl::SetFollowMoveDir(Vector2 dir) {
    if (stareTarget) {
        if (!targetIsMoveDiring) {
            targetIsMoveDiring = true;
            lastMoveDirDegree = dir;
            // Only the start of a movement matters here. After a pause longer than
            // stareAgainAddDelta the yaw speed builds up from the curve's start again; a shorter
            // stop, or a running skill, keeps the current speed. With a delta of 0.5, moving again
            // after 0.3 keeps it and after 0.8 restarts it.
            if (targetIsMoveSkill)
                ResetStareCacheParam();
            else if (Time::Now() - stareStopMoveTime > stareAgainAddDelta)
                StartHoriSpeedAdd();
            else
                ResetStareCacheParam();
        } else if (dir.x != lastMoveDirDegree.x || dir.y != lastMoveDirDegree.y) {
            lastMoveDirDegree = dir;
        }
        CheckUseSaveLerpCameraRot(false);
        return;
    }
    // The first direction after a stop always counts as changed. This has to be read before
    // targetIsMoveDiring is set below, which in turn must precede the yaw check that reads it.
    const bool changed = !(targetIsMoveDiring && (dir - lastMoveDirDegree).SqrMagnitude() < 1e-10f);
    if (changed)
        lastMoveDirDegree = dir;
    targetIsMoveDiring = true;
    CheckUseSaveLerpCameraRot(changed);
}

void CameraCustomFollowCtrl::SetFollowMoveSkill() {
    if (targetIsMoveSkill)
        return;
    ResetStareCacheParam();
    targetIsMoveSkill = true;
}

void CameraCustomFollowCtrl::SetStopMove() {
    if (stareTarget && (targetIsMoveDiring || targetIsMoveSkill)) {
        // Read first, because ResetStareCacheParam clears it.
        const int side = stareIsFollowGoDirection;
        stareStopMoveTime = Time::Now();
        ResetStareCacheParam();
        // Refreshes followStareRotY, which both the face check and the goal yaw depend on.
        CheckFollowStareRotY();
        const bool look = CheckIsCameraLookFace();
        stareIsLookFace = look;
        enterStareIsLookFace = false;
        if (look || targetIsMoveSkill)
            stareCurCheckDis = stareNoSqrDis;
        if (targetIsMoveDiring) {
            if (look) {
                StartHoriValueLerp();
            } else {
                // Seen from behind, the camera settles beside the line to the stare target, on the
                // side given by the last circling direction. With that line at yaw 90 and an angle
                // of 15, side 1 aims for 105 and side 2 for 75, before FixHoriAngle and rounding.
                stareDisFollowTime = stareBackEndFollowTime;
                if (side == 1)
                    stareDeltaHoriAngle = stareAbsDeltaHoriAngle;
                else if (side == 2)
                    stareDeltaHoriAngle = -stareAbsDeltaHoriAngle;
                setHoriAngle(GetCurStareHoriAngle(stareDeltaHoriAngle));
            }
        } else if (look) {
            StartHoriValueLerp();
        }
    }
    // Cleared only now, since the block above tells moving from skill use by these flags.
    targetIsMoveDiring = targetIsMoveSkill = false;
    CheckUseSaveLerpCameraRot(false);
}

// ---- Stare mode ----------------------------------------------------------------------------------------------------

void CameraCustomFollowCtrl::SetCameraCurves(const std::vector<std::shared_ptr<AnimationCurveParam>>& curves,
                                             const std::vector<float>* param) {
    // All checks come before the first assignment, so a throw leaves the previous curves and
    // ranges in place.
    if (curves.size() < 8)
        throw IndexOutOfRangeException("SetCameraCurves needs eight curves");
    if (param && param->size() < 4)
        throw IndexOutOfRangeException("SetCameraCurves needs four floats");
    for (const auto& curve : curves)
        if (!curve)
            ThrowNullReference("A stare curve");
    // The curve objects are shared, and stare mode writes fromY, toY and curValue into some of
    // them. Anyone else holding the same object sees those changes.
    stareDistanceCurve = curves[0];
    stareLookFaceVertAngleCurve = curves[1];
    stareLookBackVertAngleCurve = curves[2];
    stareLookFaceTargerPerCurve = curves[3];
    stareLookBackTargerPerCurve = curves[4];
    stareStartHoriSpeedCurve = curves[5];
    stareLookFaceStopHoriCurve = curves[6];
    stareSmoothSpeedCurve = curves[7];
    if (param) {
        StareDistanceRange = {(*param)[0], (*param)[1]};
        StareVertAngleRange = {(*param)[2], (*param)[3]};
    }
}

void CameraCustomFollowCtrl::SetStareCameraParams(const std::vector<Value>& args) {
    float* const fields[] = {&stareAbsDeltaHoriAngle, &stareBackEndFollowTime,  &stareNoSqrDis,
                             &stareAgainSqrDis,       &stareBackEffectMoveTime, &stareAgainAddDelta};
    // Positional like SetCustomCameraParams: missing values keep the old setting and surplus ones
    // are ignored.
    for (std::size_t i = 0; i < args.size() && i < std::size(fields); ++i)
        *fields[i] = args[i].As<float>();
}

void CameraCustomFollowCtrl::ResetStareCacheParam() {
    stareDeltaHoriAngle = 0;
    stareDisFollowTime = 0;
    stareIsLookFaceEndSmoothing = false;
    stareIsFollowGoDirection = 0;
}

void CameraCustomFollowCtrl::CheckFollowStareRotY() {
    cacheStareFixPos = stareTarget ? Ground(stareTarget->Position()) : Vector3();
    cacheFollowFixPos = followTarget ? Ground(followTarget->Position()) : Vector3();
    followStareRotY = YawOf(cacheStareFixPos - cacheFollowFixPos);
}

bool CameraCustomFollowCtrl::CheckIsCameraLookFace() {
    // The plain difference needs no wrap-around handling, because the window is symmetric about
    // 180: a difference and 360 minus it are both inside or both outside. Yaws 350 and 10 differ
    // by 340, which is outside, just as 20 would be.
    cacheCurEulerAnglesY = std::abs(Math::Repeat(GetTransform()->EulerAngles().y, 360) - followStareRotY);
    return cacheCurEulerAnglesY > 130 && cacheCurEulerAnglesY < 230;
}

float CameraCustomFollowCtrl::GetCurStareHoriAngle(float delta) const {
    return RoundData(FixHoriAngle(followStareRotY + delta));
}

void CameraCustomFollowCtrl::StartHoriValueLerp() {
    stareIsLookFaceEndSmoothing = true;
    stareHoriValueLerpTime = 0;
    // Reuses the stop curve as a path from the present yaw to the goal; StareFrame then plays it
    // until endX. Callers reset stareDeltaHoriAngle first, so the goal is the line to the stare
    // target.
    stareLookFaceStopHoriCurve->fromY = mhoriAngle;
    stareLookFaceStopHoriCurve->toY = GetCurStareHoriAngle(stareDeltaHoriAngle);
}

void CameraCustomFollowCtrl::StartHoriSpeedAdd() {
    ResetStareCacheParam();
    stareIsHoriSpeedSmoothing = true;
    stareHoriSpeedLerpTime = 0;
    stareStartHoriSpeedCurve->fromY = 0;
}

void CameraCustomFollowCtrl::SetTouchScreen(bool isTouch) {
    stareIsTouchScene = isTouch;
    // Lifting the finger while the target stands still swings the yaw back behind the follower.
    // During movement StareFrame does the turning.
    if (!isTouch && !targetIsMoveDiring && stareTarget) {
        ResetStareCacheParam();
        CheckFollowStareRotY();
        StartHoriValueLerp();
    }
}

void CameraCustomFollowCtrl::SetStareTarget(const Ref<Transform>& target, float /*deltaAngle*/) {
    if (!Enabled() || target == stareTarget)
        return;
    const bool hadStare = static_cast<bool>(stareTarget);
    // Only the first stare target seeds the offset. A change from one to another goes on from the
    // current one.
    if (!hadStare)
        stareTargetOffset = TargetOffsetFix();
    stareTarget = target;
    if (target && followTarget) {
        _angleQue.clear();
        // Timed changes to angle, distance and offset end here, because StareFrame sets these
        // values itself.
        _applyHoriRotationSetting = _applyVertRotationSetting = _applyDistance = _applyTargetOffset = false;
        CheckFollowStareRotY();
        stareCurFollowSqrDis = SqrDistance(cacheStareFixPos, cacheFollowFixPos);
        stareCurCheckDis = stareNoSqrDis;
        stareIsEffect = stareCurFollowSqrDis > stareNoSqrDis;
        stareLastFollowDir = (cacheFollowFixPos - cacheStareFixPos).Normalized();
        const bool look = CheckIsCameraLookFace();
        stareIsLookFace = enterStareIsLookFace = look;
        if (look)
            stareBackEnterStareTime = Time::Now();
        stareDeltaHoriAngle = 0;
        stareDisFollowTime = 0;
        stareIsFollowGoDirection = 0;
        stareIsHoriSpeedSmoothing = true;
        stareIsLookFaceEndSmoothing = false;
        stareIsSmoothSpeedSmoothing = true;
        // The speed ramps restart only when stare mode is entered, so changing targets does not
        // slow the camera down.
        if (!hadStare) {
            stareHoriSpeedLerpTime = 0;
            stareStartHoriSpeedCurve->fromY = 0;
            stareSmoothSpeedCurve->fromY = 0;
            stareSmoothSpeedLerpTime = 0;
        }
    } else {
        stareIsEffect = false;
    }
    CheckUseSaveLerpCameraRot(false);
}

void CameraCustomFollowCtrl::StareFrame() {
    CheckFollowStareRotY();
    const float now = Time::Now(), dt = Time::DeltaTime();
    // The grace period for a stare begun face to face ends here, which lets the next yaw check
    // release the held yaw.
    if (enterStareIsLookFace && now - stareBackEnterStareTime > stareBackEffectMoveTime)
        enterStareIsLookFace = false;
    // A queued drag, and after it a finger on the screen, suspends all curve-driven changes for
    // this frame.
    if (!_angleQue.empty())
        return DragStep();
    if (stareIsTouchScene)
        return PlaceCamera();

    stareCurFollowStareDir = (cacheFollowFixPos - cacheStareFixPos).Normalized();
    stareCurCrosss = Vector3::Cross(stareLastFollowDir, stareCurFollowStareDir);
    // The cross product of two unit directions is the sine of the angle between them, so 0.04 is
    // about 2.3 degrees. The reference direction moves only when that is exceeded, so slow
    // circling adds up until it registers. Side 1 is rising yaw: from +z to +x gives y = 1.
    if (stareCurCrosss.y > 0.04f) {
        stareIsFollowGoDirection = 1;
        stareLastFollowDir = stareCurFollowStareDir;
    } else if (stareCurCrosss.y < -0.04f) {
        stareIsFollowGoDirection = 2;
        stareLastFollowDir = stareCurFollowStareDir;
    }
    stareCurFollowSqrDis = SqrDistance(cacheStareFixPos, cacheFollowFixPos);
    const bool look = CheckIsCameraLookFace();
    const bool wasEffect = stareIsEffect;
    stareIsLookFace = look;
    // Two thresholds prevent flicker. With stareNoSqrDis 4 and stareAgainSqrDis 9, the effect ends
    // at 4 or less and returns only above 9, and then only while the camera is not face to face.
    if (wasEffect) {
        stareIsEffect = stareCurFollowSqrDis > stareCurCheckDis;
        if (!stareIsEffect)
            stareCurCheckDis = stareAgainSqrDis;
    } else if (!look) {
        stareIsEffect = stareCurFollowSqrDis > stareCurCheckDis;
        if (stareIsEffect)
            stareCurCheckDis = stareNoSqrDis;
    }

    if (stareIsSmoothSpeedSmoothing) {
        stareSmoothSpeedLerpTime += dt;
        stareSmoothSpeed = RoundData(stareSmoothSpeedCurve->CurveValue(stareSmoothSpeedLerpTime));
        stareIsSmoothSpeedSmoothing = stareSmoothSpeedLerpTime < stareSmoothSpeedCurve->endX;
    }
    // One rate drives pitch, look point and distance, so they ease in together while
    // stareSmoothSpeed climbs.
    const float rate = dt * stareSmoothSpeed;

    // The curves take the squared ground distance, so their x range must be squared as well: 5
    // units apart is read at 25.
    vertParam = (look ? stareLookFaceVertAngleCurve : stareLookBackVertAngleCurve)->CurveValue(stareCurFollowSqrDis);
    setVertAngle(RoundData(Math::Lerp(mVertAngle, vertParam, rate)));

    disPerParam = (look ? stareLookFaceTargerPerCurve : stareLookBackTargerPerCurve)->CurveValue(stareCurFollowSqrDis);
    // The look point is a fraction of the way to the stare target: 0.3 with a target 10 units away
    // puts it 3 units from the follower.
    const Vector3 wanted = (stareTarget->Position() - followTarget->Position()) * disPerParam;
    const Vector3 moved = stareTargetOffset + (wanted - stareTargetOffset) * Math::Clamp01(rate);
    stareTargetOffset = {RoundData(moved.x), RoundData(moved.y), RoundData(moved.z)};

    disParam = stareDistanceCurve->CurveValue(stareCurFollowSqrDis);
    Distance = RoundData(Math::Lerp(Distance, disParam, rate));

    if (stareIsHoriSpeedSmoothing) {
        stareHoriSpeedLerpTime += dt;
        // The result is read from curValue below, where it stays after the ramp has ended.
        stareStartHoriSpeedCurve->CurveValue(stareHoriSpeedLerpTime);
        stareIsHoriSpeedSmoothing = stareHoriSpeedLerpTime < stareStartHoriSpeedCurve->endX;
    }

    // The closing turn takes precedence over normal yaw following, so the two never write the yaw
    // in the same frame.
    if (stareIsLookFaceEndSmoothing) {
        stareHoriValueLerpTime += dt;
        stareIsLookFaceEndSmoothing = stareHoriValueLerpTime < stareLookFaceStopHoriCurve->endX;
        setHoriAngle(RoundData(FixHoriAngle(stareLookFaceStopHoriCurve->CurveValue(stareHoriValueLerpTime))));
    } else if ((stareIsEffect && !look) || stareIsSmoothSpeedSmoothing) {
        const float goal = GetCurStareHoriAngle(stareDeltaHoriAngle);
        setHoriAngle(RoundData(Math::Lerp(mhoriAngle, goal, dt * stareStartHoriSpeedCurve->curValue)));
    }
    PlaceStareCamera();
}

void CameraCustomFollowCtrl::PlaceStareCamera() {
    cacheTargetPos = TargetPos();
    Vector3 wanted = cacheTargetPos - Quaternion::Euler({mVertAngle, mhoriAngle, 0}) * Vector3::Forward() * Distance;
    wanted.y = std::max(wanted.y, MinWorldHeight);
    UpdateCollision(wanted);
    const Ref<Transform>& transform = GetTransform();
    const Vector3 now = transform->Position();
    // The height is applied at once, so stareDisFollowTime smooths mainly x and z. That time is
    // above 0 only after a stop seen from behind.
    transform->SetPosition({now.x, wanted.y, now.z});
    MoveToward(wanted, stareDisFollowTime);
    transform->LookAt(cacheTargetPos);
}

}  // namespace velk::ZoEngine::Implement
