/*
 * Holds a follow camera's angles, distance, target offset and field of view, and moves each
 * towards a requested value over time. The setters either write a value at once, when the time is
 * zero or less, or record a transition from the current value. The smooth and lerp methods advance
 * those same transitions, each acting only on its own type, so both sets have to be run regularly
 * for both types to progress. Only the field of view is written to the camera here; the other
 * results stay in the fields. Collision handling is separate and corrects a position that the
 * caller passes in.
 */
#include "camera/zoe_camera_ctrl.h"

#include <cmath>

#include "base/math/scalar.h"
#include "base/reflection/describe.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/physics/physics.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"

namespace velk::ZoEngine::Implement {
namespace {

// Tolerance under which two destinations count as the same request, and under which a linear field
// of view change counts as finished.
constexpr float SAME = 0.00001f;

float SmoothStep(float from, float to, float t) {
    // Clamping makes a late frame land exactly on `to`. From 0 to 100, t = 0.25 gives 0.0625 * 2.5
    // = 0.15625, so about 15.6.
    t = Math::Clamp01(t);
    return from + (to - from) * (t * t * (3 - 2 * t));
}

}  // namespace

VELK_REGISTER_TYPE(ZoECameraCtrl, "ZoECameraCtrl")
    .Base<Component>()
    .Field("layer", &ZoECameraCtrl::layer)
    .Field("resetFov", &ZoECameraCtrl::resetFov)
    .Field("mhoriAngle", &ZoECameraCtrl::mhoriAngle)
    .Field("mVertAngle", &ZoECameraCtrl::mVertAngle)
    .Field("resetVertAngle", &ZoECameraCtrl::resetVertAngle)
    .Field("Distance", &ZoECameraCtrl::Distance)
    .Field("targetOffset", &ZoECameraCtrl::targetOffset)
    .Field("followTime", &ZoECameraCtrl::followTime);

// Takes off or adds one turn at most: 190 becomes -170, but 720 becomes 360. Inputs beyond 540
// either way stay out of range, and 180 and -180 are both left as they are.
float ZoECameraCtrl::ClampAngle(float angle) {
    if (angle > 180)
        return angle - 360;
    if (angle < -180)
        return angle + 360;
    return angle;
}

void ZoECameraCtrl::OnCreate() {
    mCamera = GetSceneObject()->GetComponent<Camera>();
    if (mCamera)
        mFov = mCamera->fieldOfView;
    // Has to follow the read of the camera's field of view, or the revert value would be taken
    // from the old `mFov`.
    UpdateRevertFov();
    UpdateRevertVertAngle();
}

// Without a target the result is the origin, with neither offset added.
Vector3 ZoECameraCtrl::TargetPos() const {
    return followTarget ? followTarget->Position() + targetOffset + shakeOffset : Vector3();
}

float ZoECameraCtrl::EulerAnglesY() const {
    return GetTransform()->EulerAngles().y;
}

// Transitions and the field of view are not copied. One already running here keeps its own source
// and destination and writes its value again at the next step.
void ZoECameraCtrl::CopyCommonParams(const ZoECameraCtrl* other) {
    if (!other)
        return;
    followTarget = other->followTarget;
    mhoriAngle = ClampAngle(other->mhoriAngle);
    mVertAngle = ClampAngle(other->mVertAngle);
    Distance = other->Distance;
    followTime = other->followTime;
    targetOffset = other->targetOffset;
    shakeOffset = other->shakeOffset;
}

// A null target is accepted and clears the current one. While the component is disabled the call
// is ignored.
void ZoECameraCtrl::SetTarget(const Ref<Transform>& target, bool /*smooth*/) {
    if (Enabled() && target != followTarget)
        followTarget = target;
}

// Sets no limits: whatever distance is asked for, it reports in range and a real distance of 0.
EDistanceRangeFlag ZoECameraCtrl::TouchDistance(float /*distance*/, float& realDistance) {
    realDistance = 0;
    return EDistanceRangeFlag::InRange;
}

// Picks the equivalent destination that gives the shorter turn, so the result may lie outside 180
// either way. At 170 with destination -170 the gap is 340, so 190 is returned and the camera turns
// 20 degrees forward instead of 340 back. `Step` wraps the value again on the way.
float ZoECameraCtrl::FixHoriAngle(float destination) const {
    const float a = ClampAngle(std::fmod(destination, 360.0f));
    if (mhoriAngle >= 0 && a < 0 && std::abs(mhoriAngle - a) > 180)
        return a + 360;
    if (mhoriAngle < 0 && a > 0 && std::abs(mhoriAngle - a) > 180)
        return a - 360;
    return a;
}

// Returns true while a transition is left to run and false when the value was written at once,
// which tells `SetFov` that no later step will do the work.
bool ZoECameraCtrl::Begin(TransitionParam<float>& transition, bool& apply, float& value, float dst, float timeLong,
                          ETransitionType transitionType, bool wrap, bool keepRunning) {
    if (timeLong <= 0) {
        apply = false;
        transition.isDone = true;
        value = wrap ? ClampAngle(dst) : dst;
        return false;
    }
    // A caller may repeat the same request in each frame. Restarting would reset the clock each
    // time and hold the value back, so only the length changes. The start time stays: 0.5 s into a
    // 1 s move, a new length of 2 s drops the fraction from 0.5 to 0.25.
    if (keepRunning && !transition.isDone && std::abs(transition.dstValue - dst) <= SAME &&
        transition.transitionType == transitionType) {
        transition.timeLong = timeLong;
        return true;
    }
    // The source is the value as it stands now, so a new request in the middle of a move starts
    // without a jump.
    transition = {value, dst, Time::Now(), timeLong, 0, 0, 0, transitionType, false};
    apply = true;
    return true;
}

void ZoECameraCtrl::SetHoriAngle(float dst, float timeLong, ETransitionType transitionType) {
    if (Enabled())
        Begin(transitionHoriAngle, _applyHoriRotationSetting, mhoriAngle, FixHoriAngle(dst), timeLong, transitionType,
              true, true);
}

void ZoECameraCtrl::SetVertAngle(float dst, float timeLong, ETransitionType transitionType) {
    if (!Enabled())
        return;
    // Must run before `Begin`, which replaces the destination; afterwards the revert angle would
    // be the new request instead of the one before it.
    UpdateRevertVertAngle();
    Begin(transitionVertAngle, _applyVertRotationSetting, mVertAngle, dst, timeLong, transitionType, true, true);
}

void ZoECameraCtrl::SetDistance(float dst, float timeLong, ETransitionType transitionType) {
    if (Enabled())
        Begin(transitionDistance, _applyDistance, Distance, dst, timeLong, transitionType, false, true);
}

void ZoECameraCtrl::SetTargetOffset(Vector3 dst, float timeLong, ETransitionType transitionType) {
    if (!Enabled())
        return;
    if (timeLong <= 0) {
        _applyTargetOffset = false;
        transitionTargetOffset.isDone = true;
        targetOffset = dst;
        return;
    }
    // Unlike the angles and distance, a repeated identical request restarts from the current
    // offset with the full time.
    transitionTargetOffset = {targetOffset, dst, Time::Now(), timeLong, 0, 0, 0, transitionType, false};
    _applyTargetOffset = true;
}

void ZoECameraCtrl::SetFov(float dst, float timeLong, ETransitionType transitionType) {
    if (!Enabled())
        return;
    UpdateRevertFov();
    // An instant change leaves the transition done, so no step would pass the value on; the camera
    // is written here instead.
    if (!Begin(transitionFov, _applyFov, mFov, dst, timeLong, transitionType, false, false) && mCamera)
        mCamera->fieldOfView = mFov;
}

void ZoECameraCtrl::UpdateRevertVertAngle() {
    // With the flag set, the destination is taken rather than the value in flight: at 20 on the
    // way to 40, the revert angle is 40.
    resetVertAngle = _applyVertRotationSetting ? transitionVertAngle.dstValue : mVertAngle;
}

void ZoECameraCtrl::UpdateRevertFov() {
    resetFov = _applyFov ? transitionFov.dstValue : mFov;
}

void ZoECameraCtrl::Step(TransitionParam<float>& transition, ETransitionType transitionType, float& value, bool wrap) {
    // The type check lets the smooth and lerp methods run in the same frame without advancing a
    // transition twice.
    if (transition.isDone || transition.transitionType != transitionType)
        return;
    // Guards the division below; the value is left as it is.
    if (transition.timeLong <= 0) {
        transition.isDone = true;
        return;
    }
    const float t = Time::Now() - transition.beginTime;
    // Marked done before the value is computed, so the last step still writes its result.
    if (t >= transition.timeLong)
        transition.isDone = true;
    const float fraction = t / transition.timeLong;
    const float next = transitionType == ETransitionType::ESmooth
                           ? SmoothStep(transition.srcValue, transition.dstValue, fraction)
                           : Math::Lerp(transition.srcValue, transition.dstValue, fraction);
    // Only the output is wrapped; source and destination stay unwrapped so that the path is
    // continuous. From 170 to 190 in linear steps, three quarters of the way is 185, handed out as
    // -175.
    value = wrap ? ClampAngle(next) : next;
}

void ZoECameraCtrl::smoothHoriAngle() {
    Step(transitionHoriAngle, ETransitionType::ESmooth, mhoriAngle, true);
}

void ZoECameraCtrl::smoothVertAngle() {
    Step(transitionVertAngle, ETransitionType::ESmooth, mVertAngle, true);
}

void ZoECameraCtrl::smoothDistance() {
    Step(transitionDistance, ETransitionType::ESmooth, Distance, false);
}

void ZoECameraCtrl::smoothFov() {
    // Read before the step, because the last step sets `isDone` and its final value must still
    // reach the camera.
    const bool wasDone = transitionFov.isDone;
    Step(transitionFov, ETransitionType::ESmooth, mFov, false);
    if (!wasDone && mCamera)
        mCamera->fieldOfView = mFov;
}

void ZoECameraCtrl::lerpHoriAngle() {
    Step(transitionHoriAngle, ETransitionType::ELerp, mhoriAngle, true);
}

void ZoECameraCtrl::lerpVertAngle() {
    Step(transitionVertAngle, ETransitionType::ELerp, mVertAngle, true);
}

void ZoECameraCtrl::lerpDistance() {
    // Without this step a timed distance change would never end, and pinch zoom would wait for it for ever.
    Step(transitionDistance, ETransitionType::ELerp, Distance, false);
}

void ZoECameraCtrl::lerpFov() {
    if (transitionFov.isDone || transitionFov.transitionType != ETransitionType::ELerp)
        return;
    // Ends early when the value is already at the destination, for instance when the current field
    // of view was requested again.
    if (std::abs(mFov - transitionFov.dstValue) <= SAME) {
        transitionFov.isDone = true;
        return;
    }
    Step(transitionFov, ETransitionType::ELerp, mFov, false);
    if (mCamera)
        mCamera->fieldOfView = mFov;
}

// The counterpart of `Step` for a vector: each axis is eased with the same fraction, and nothing
// is wrapped.
void ZoECameraCtrl::smoothTargetOfffset() {
    TransitionParam<Vector3>& transition = transitionTargetOffset;
    if (transition.isDone || transition.transitionType != ETransitionType::ESmooth)
        return;
    if (transition.timeLong <= 0) {
        transition.isDone = true;
        return;
    }
    const float t = Time::Now() - transition.beginTime;
    if (t >= transition.timeLong)
        transition.isDone = true;
    const float fraction = t / transition.timeLong;
    targetOffset = Vector3(SmoothStep(transition.srcValue.x, transition.dstValue.x, fraction),
                           SmoothStep(transition.srcValue.y, transition.dstValue.y, fraction),
                           SmoothStep(transition.srcValue.z, transition.dstValue.z, fraction));
}

void ZoECameraCtrl::lerpTargetOfffset() {
    TransitionParam<Vector3>& transition = transitionTargetOffset;
    if (transition.isDone || transition.transitionType != ETransitionType::ELerp)
        return;
    if (transition.timeLong <= 0) {
        transition.isDone = true;
        return;
    }
    const float t = Time::Now() - transition.beginTime;
    if (t >= transition.timeLong)
        transition.isDone = true;
    // The clamp puts a late frame exactly on the destination.
    targetOffset =
        transition.srcValue + (transition.dstValue - transition.srcValue) * Math::Clamp01(t / transition.timeLong);
}

// The corners are built around the given position but with the camera's present orientation, so a
// place can be tested before the camera moves there. The result is also kept in `clipPlanePoints`.
ZoECameraCtrl::ClipPlanePoints ZoECameraCtrl::NearClipPlanePoints(const Camera& camera, Vector3 position) {
    const Ref<Transform>& transform = camera.GetTransform();
    const float n = camera.nearClip;
    // Half the height of the near plane. With a near clip of 0.3 and 60 degrees this is 0.3 *
    // tan(30°), about 0.173; at 1920 by 1080 the half width is then about 0.308.
    const float h = n * std::tan(camera.fieldOfView * Math::DEG_TO_RAD / 2);
    const Vector2 pixels = camera.PixelSize();
    // A pixel height of 0 would divide by zero, so the plane is taken as square.
    const float w = h * (pixels.y > 0 ? pixels.x / pixels.y : 1);
    const Vector3 right = transform->Right(), up = transform->Up(), forward = transform->Forward();
    ClipPlanePoints& points = clipPlanePoints;
    points.LowerRight = position + right * w - up * h + forward * n;
    points.LowerLeft = position - right * w - up * h + forward * n;
    points.UpperRight = position + right * w + up * h + forward * n;
    points.UpperLeft = position - right * w + up * h + forward * n;
    points.center = position;
    points.width = 2 * w;
    points.heigth = 2 * h;
    points.length = Vector3::Distance(points.UpperLeft, position);
    return points;
}

// Pulls `position` in towards the target when something on `layer` is in between. The line to the
// centre is tested first, then the two lower corners of the near plane; the upper ones are not
// tested. `mCollid` is worked out afresh on each call.
void ZoECameraCtrl::UpdateCollision(Vector3& position) {
    mCollid = false;
    const Vector3 target = TargetPos();
    const Vector3 dir = (position - target).Normalized();
    // The ray is as long as the wanted `Distance`, not the gap between target and position.
    float maxDist = Distance;
    RaycastHit centre;
    const bool centreHit = Physics::Raycast(target, dir, centre, maxDist, layer);
    if (centreHit) {
        mCollid = true;
        position = centre.point;
        // The corner rays below are shortened to the corrected position, so what lies behind the
        // centre hit does not count.
        maxDist = centre.distance;
    }
    if (!mCamera)
        return;
    const ClipPlanePoints points = NearClipPlanePoints(*mCamera, position);
    RaycastHit left, right;
    // Starts beside the target line, `maxDist` back from the corner, and runs parallel to it up to
    // the corner. This finds walls that the centre ray passes by.
    const bool leftHit = Physics::Raycast(points.LowerLeft - dir * maxDist, dir, left, maxDist, layer);
    const bool rightHit = Physics::Raycast(points.LowerRight - dir * maxDist, dir, right, maxDist, layer);
    if (!leftHit && !rightHit)
        return;
    const RaycastHit& corner = leftHit && (!rightHit || left.distance <= right.distance) ? left : right;
    // The hit is projected onto the centre line. The near clip is added because, for a camera
    // facing the target, the near plane lies that much closer to the target than the camera does.
    // A hit projected at 2 with a near clip of 0.3 gives 2.3.
    const float d = Vector3::Dot(dir, corner.point - target) + mCamera->nearClip;
    // The closer correction wins: a centre hit at 2.1 stays when the corner asks for 2.3, while
    // one at 3 is replaced.
    if (centreHit && centre.distance <= d)
        return;
    position = target + dir * d;
    mCollid = true;
}

// Casts from `from` outwards through the lower corners, so `hit.distance` is measured from `from`.
// The nearer hit wins, the right one on a tie, and `hit` is untouched when both miss.
bool ZoECameraCtrl::CullingLowerRayCast(Vector3 from, const ClipPlanePoints& points, RaycastHit& hit, float distance,
                                        int layerMask) {
    RaycastHit right, left;
    const bool rightHit = Physics::Raycast(from, (points.LowerRight - from).Normalized(), right, distance, layerMask);
    const bool leftHit = Physics::Raycast(from, (points.LowerLeft - from).Normalized(), left, distance, layerMask);
    if (rightHit && (!leftHit || right.distance <= left.distance))
        hit = right;
    else if (leftHit)
        hit = left;
    return rightHit || leftHit;
}

// Casts the other way, from the upper corners back towards `from`, so the distances compared are
// measured from the corners and cannot be set directly against those of the lower cast.
bool ZoECameraCtrl::CullingUpperRayCast(Vector3 from, const ClipPlanePoints& points, RaycastHit& hit, float distance,
                                        int layerMask) {
    RaycastHit right, left;
    const bool rightHit =
        Physics::Raycast(points.UpperRight, (from - points.UpperRight).Normalized(), right, distance, layerMask);
    const bool leftHit =
        Physics::Raycast(points.UpperLeft, (from - points.UpperLeft).Normalized(), left, distance, layerMask);
    if (rightHit && (!leftHit || right.distance <= left.distance))
        hit = right;
    else if (leftHit)
        hit = left;
    return rightHit || leftHit;
}

}  // namespace velk::ZoEngine::Implement
