/*
 * Flies an actor's move proxy through timed points. A start checks the data and turns each pair of
 * neighbouring points into one curve per axis; `Update` then advances the clock, reports the
 * points passed and places the proxy on the current segment. The end, whether reached or forced by
 * a stop, puts the proxy on the last point, turns it, fires the stop and landing callbacks and
 * clears the state. During the flight `mCurJumpIndex` stays one below `mTimesFront`.
 */
#include "engine/entity/move/zoe_entity_jump_point.h"

#include <cmath>

#include "app/support/d.h"
#include "base/errors.h"
#include "base/math/finite.h"
#include "base/math/quaternion.h"
#include "engine/entity/zoe_actor_entity.h"

namespace velk::ZoEngine::Implement {
namespace {

/// A straight segment from (t0, v0) to (t1, v1). Two keys at one time make a step, not a slope of infinity.
Curve Segment(float t0, float v0, float t1, float v1) {
    // From (1, 2) to (3, 6) the slope is 4 / 2 = 2; both keys carry it on both sides, which keeps
    // the line straight.
    const float slope = t1 > t0 ? (v1 - v0) / (t1 - t0) : 0;
    Curve curve;
    curve.AddKey({t0, v0, slope, slope});
    curve.AddKey({t1, v1, slope, slope});
    return curve;
}

}  // namespace

void ZoEEntityJumpPoint::StartJumpPointMontion(int jumpPointSN, const std::optional<std::vector<Vector3>>& points,
                                               const std::optional<std::vector<float>>& times, float toards,
                                               Action<> OnFinish, Action<int, int> OnJumpPoints,
                                               const std::optional<std::vector<Curve>>& curves) {
    ZoEActorEntity* actor = Actor();
    const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor();
    if (!actor || !proxy)
        return;
    // Holds the actor until the method returns, since a callback fired below may delete it.
    const std::shared_ptr<ZoEActorEntity> keep = actor->SharedActor();
    SetEnable(true);
    mMoveDirection = Vector3::Zero();
    const Vector3 orientation = proxy->Orientation();
    mFaceDirection = {orientation.x, 0, orientation.z};
    mXCurves.clear();
    mYCurves.clear();
    mZCurves.clear();
    // Every start begins at the first point, also one made while another motion runs.
    mPastTime = 0;
    mCurJumpIndex = -1;
    // A yaw that is not a number becomes 0, which makes the end face along the last segment.
    mToards = std::isfinite(toards) ? toards : 0;
    mCurJumpPointSN = jumpPointSN;
    // Copied rather than moved, because the failure branch below still calls `OnFinish` itself.
    mOnLandAct = OnFinish;
    mJumpPointIndexAct = std::move(OnJumpPoints);
    if (const Action<int, Vector3, Vector3> onStart = actor->OnUserJumpPointStart())
        onStart(jumpPointSN, proxy->Position(), orientation);
    // Bad data ends the motion here: the start has already been reported, but no stop is reported
    // and the proxy is not moved.
    if (!InitCurves(points, times, curves)) {
        SetEnable(false);
        if (!OnFinish)
            ThrowNullReference("OnFinish");
        OnFinish();
        return;
    }
    // The flight takes the actor out of the water, so both flags are cleared before the callback,
    // which can then read the new state.
    if (actor->IsInWater) {
        actor->IsInWater = actor->IsInDeepWater = false;
        if (const Action<bool, bool> onInWater = actor->OnInWater())
            onInWater(false, false);
    }
}

bool ZoEEntityJumpPoint::InitCurves(const std::optional<std::vector<Vector3>>& points,
                                    const std::optional<std::vector<float>>& times,
                                    const std::optional<std::vector<Curve>>& curves) {
    // Dropped before the checks, so that a failed start cannot go on with the times of an earlier
    // motion.
    mTimes.reset();
    mTimesFront = 0;
    mHasTarget = false;
    if (!points || !times) {
        D::error("初始化跳点数据错误");
        return false;
    }
    if (points->size() < 2) {
        D::error("跳点数量错误");
        return false;
    }
    if (points->size() != times->size()) {
        D::error("跳点和时间配置不匹配");
        return false;
    }
    // Points and times from the server that are not numbers, or times that run backwards, would put the actor
    // nowhere.
    for (std::size_t i = 0; i < points->size(); ++i)
        if (!IsFinite((*points)[i]) || !std::isfinite((*times)[i]) || (i > 0 && (*times)[i] < (*times)[i - 1])) {
            D::error("跳点和时间配置不匹配");
            return false;
        }
    mTimes = *times;
    mTargetPos = points->back();
    const Vector3 last = points->back() - (*points)[points->size() - 2];
    mTargetDirection = {last.x, 0, last.z};
    mHasTarget = true;
    // Three points give segments 0 and 1, each spanning the times of its two ends.
    for (std::size_t i = 0; i + 1 < points->size(); ++i) {
        const float t0 = (*times)[i];
        const float t1 = (*times)[i + 1];
        const Vector3 a = (*points)[i];
        const Vector3 b = (*points)[i + 1];
        mXCurves.push_back(Segment(t0, a.x, t1, b.x));
        mYCurves.push_back(Segment(t0, a.y, t1, b.y));
        mZCurves.push_back(Segment(t0, a.z, t1, b.z));
        if (curves && i < curves->size()) {
            // Key times are fractions of the segment and key values multiples of its height
            // difference, added to the starting height. With times 2 to 4 and heights 1 to 3, a
            // key (0.5, 1.5) lands at time 3 and height 1 + 2 * 1.5 = 4. The difference is taken
            // without sign, so a descent needs negative values.
            Curve height;
            for (const CurveKey& key : (*curves)[i].keys)
                if (std::isfinite(key.time) && std::isfinite(key.value))
                    height.AddKey({t0 + (t1 - t0) * key.time, a.y + std::abs(b.y - a.y) * key.value, 0, 0});
            // If no key was usable, the straight height line stays.
            if (!height.keys.empty())
                mYCurves.back() = std::move(height);
        }
    }
    return true;
}

void ZoEEntityJumpPoint::Update() {
    ZoEEntityMoveComponent::Update();
    if (!mTimes) {
        SetEnable(false);
        return;
    }
    ZoEActorEntity* actor = Actor();
    const std::shared_ptr<ZoEActorEntity> keep = actor->SharedActor();
    // Runs one frame after the last point was reported, because passing that point only moves
    // `mTimesFront` to the end.
    if (mTimesFront >= mTimes->size()) {
        SetEnable(false);
        OnFinish();
        return;
    }
    const float delta = actor->DeltaTime();
    // A single NaN added to the clock would stay there and make every later time comparison false.
    if (std::isfinite(delta))
        mPastTime += delta;
    // At most one point is passed per frame. With times 0, 0.5 and 1, the first positive delta
    // passes point 0 and segment 0 begins.
    if (mPastTime > (*mTimes)[mTimesFront]) {
        ++mTimesFront;
        mCurJumpIndex += 1;
        const int number = mCurJumpPointSN;
        if (const Action<int, int> onPoint = mJumpPointIndexAct)
            onPoint(number, mCurJumpIndex);
        // The callback may have stopped the motion, which leaves no times or curves to evaluate.
        if (!mTimes || !Enable())
            return;
    }
    // Nothing is flown before the first point is reached, nor past the last segment.
    if (mTimesFront >= mTimes->size() || mCurJumpIndex < 0 || mCurJumpIndex >= static_cast<int>(mXCurves.size()))
        return;
    const std::size_t segment = static_cast<std::size_t>(mCurJumpIndex);
    const Vector3 position(mXCurves[segment].Evaluate(mPastTime), mYCurves[segment].Evaluate(mPastTime),
                           mZCurves[segment].Evaluate(mPastTime));
    const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor();
    const Vector3 previous = proxy->Position();
    // Set directly, since the ground adjustment of the position setter would pull the proxy off
    // its curve.
    SetMovePos(position, true);
    const Vector3 step = position - previous;
    // A frame without any step keeps the earlier directions instead of zeroing them.
    if (step.x != 0 || step.y != 0 || step.z != 0)
        mMoveDirection = mFaceDirection = {step.x, 0, step.z};
}

void ZoEEntityJumpPoint::StopJumpPointMontion() {
    // `Reset` leaves the number at 0, so a stop after the end does nothing.
    if (mCurJumpPointSN <= 0)
        return;
    // After a failed start there is no end point: the motion is only forgotten.
    if (!mHasTarget) {
        Reset();
        mOnLandAct = {};
        return;
    }
    // A stop in mid-flight does not leave the actor in the air: it is put on the end point, and
    // the callbacks fire as on a normal landing.
    OnFinish();
}

void ZoEEntityJumpPoint::OnFinish() {
    ZoEActorEntity* actor = Actor();
    const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor();
    if (!actor || !proxy)
        return;
    const std::shared_ptr<ZoEActorEntity> keep = actor->SharedActor();
    // Unlike the flight, the landing goes through the position setter, which finds the ground and
    // checks for water.
    SetMovePos(mTargetPos, false);
    const Vector3 facing = mToards > 0 ? Quaternion::Euler({0, mToards, 0}) * Vector3::Forward() : mTargetDirection;
    proxy->SetOrientation(facing);
    const int number = mCurJumpPointSN;
    const Vector3 target = mTargetPos;
    if (const Action<int, Vector3, Vector3> onStop = actor->OnUserJumpPointStop())
        onStop(number, target, facing);
    // Taken out before the call: a motion started from the callback keeps its own.
    const Action<> onLand = std::exchange(mOnLandAct, {});
    // Must come before `onLand`, or it would wipe a motion started from that callback.
    Reset();
    if (onLand)
        onLand();
}

// Returns to the idle state but leaves `mOnLandAct` alone, so callers take out or clear that
// callback themselves.
void ZoEEntityJumpPoint::Reset() {
    mXCurves.clear();
    mYCurves.clear();
    mZCurves.clear();
    mTimes.reset();
    mTimesFront = 0;
    mPastTime = 0;
    mToards = 0;
    mCurJumpIndex = -1;
    mCurJumpPointSN = 0;
    mJumpPointIndexAct = {};
    mTargetPos = mTargetDirection = Vector3::Zero();
    mHasTarget = false;
    SetEnable(false);
}

}  // namespace velk::ZoEngine::Implement
