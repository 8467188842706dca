/*
 * Moves the proxy toward positions received in messages, each reached within an interval worked
 * out from the spacing of the messages. The public calls switch the segment and feed DoSyncPos,
 * which either jumps to the position or leaves a target for Update to approach. A stop either
 * lands at once or sets mIsLanding, and the landing then happens on arrival. Land runs the finish
 * callback and then clears the state, so the next flight starts as if no message had come before.
 */
#include "engine/entity/move/zoe_entity_qing_gong_sync.h"

#include <cmath>

#include "base/math/finite.h"
#include "base/math/scalar.h"
#include "engine/core/zoe_time_mgr.h"
#include "engine/entity/zoe_actor_entity.h"
#include "runtime/scene/time.h"

namespace velk::ZoEngine::Implement {
namespace {

constexpr float NEAR_DISTANCE = 0.01f;
constexpr float FIRST_SYNC_DELTA = 0.3f;

}  // namespace

bool ZoEEntityQingGongSync::QingGongSyncTo(int qinggongIndex, Vector3 pos, Vector3 dir, Action<float> finishAct,
                                           Action<int> OnQingGongAct) {
    ZoEActorEntity* actor = Actor();
    if (actor && actor->IsInWater) {
        actor->IsInWater = actor->IsInDeepWater = false;
        if (const Action<bool, bool> onInWater = actor->OnInWater())
            onInWater(false, false);
    }
    mFinishAct = std::move(finishAct);
    ChangeSegment(qinggongIndex, OnQingGongAct);
    mIsLanding = false;
    SetEnable(true);
    DoSyncPos(pos, dir);
    return true;
}

void ZoEEntityQingGongSync::QingGongSyncMoveDir(int qinggongIndex, Vector3 pos, Vector3 dir,
                                                Action<int> OnQingGongAct) {
    ChangeSegment(qinggongIndex, OnQingGongAct);
    mIsLanding = false;
    DoSyncPos(pos, dir);
}

// A stop within LAND_DISTANCE lands where the proxy stands, without moving it. With a non-finite
// position DoSyncPos keeps the old target, and a replay under way lands when it gets there.
void ZoEEntityQingGongSync::QingGongSyncStop(float landSpeed, Vector3 pos, Vector3 dir) {
    const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor();
    if (proxy && IsFinite(pos) && Vector3::Distance(proxy->Position(), pos) < LAND_DISTANCE) {
        mLandSpeed = landSpeed;
        Land();
        return;
    }
    mLandSpeed = landSpeed;
    mIsLanding = true;
    DoSyncPos(pos, dir);
}

// Repeated messages with the same index are silent, so the callback runs once per change of
// segment.
void ZoEEntityQingGongSync::ChangeSegment(int qinggongIndex, const Action<int>& OnQingGongAct) {
    if (mCurQingGongInfo && mCurQingGongInfo->Index == qinggongIndex)
        return;
    mCurQingGongInfo = QingGongInfo(qinggongIndex);
    if (OnQingGongAct)
        OnQingGongAct(qinggongIndex);
}

void ZoEEntityQingGongSync::DoSyncPos(Vector3 pos, Vector3 dir) {
    const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor();
    // A position from the server that is not a number is no message: the replay goes on toward the last one.
    if (!proxy || !IsFinite(pos))
        return;
    if (!IsFinite(dir))
        dir = mFaceDir;
    const float now = Time::RealTime();
    // An mLastSyncTime of 0 marks the first message. Later ones get their real spacing plus the
    // margin, so 0.16 s gives 0.51 s; as the margin counts toward MAX_SYNC_INTERVAL, a silence of
    // more than 1.65 s snaps.
    mSyncDelta = mLastSyncTime > 0 ? now - mLastSyncTime + SYNC_TIME_DELTA : FIRST_SYNC_DELTA;
    mLastSyncTime = now;
    const bool snap =
        (proxy->Position() - pos).SqrMagnitude() < NEAR_DISTANCE * NEAR_DISTANCE || mSyncDelta > MAX_SYNC_INTERVAL;
    mHMoveDir = mFaceDir = dir;
    if (!snap) {
        mSyncPosTimer = 0;
        mTargetPos = pos;
        mIsStartSync = true;
        return;
    }
    SetMovePos(pos, true);
    mIsStartSync = false;
    mSyncPosTimer = 0;
    // A stop that comes late snaps as well, and still lands: no message follows it.
    if (mIsLanding)
        Land();
}

void ZoEEntityQingGongSync::Update() {
    ZoEEntityMoveComponent::Update();
    if (!mIsStartSync)
        return;
    const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor();
    if (!proxy)
        return;
    const std::shared_ptr<ZoEActorEntity> keep = Actor()->SharedActor();
    mSyncPosTimer += ZoETimeMgr::DeltaTime();
    if (mSyncPosTimer >= mSyncDelta) {
        SetMovePos(mTargetPos, true);
        mIsStartSync = false;
        if (mIsLanding)
            Land();
        return;
    }
    const Vector3 current = proxy->Position();
    if (mIsLanding && Vector3::Distance(current, mTargetPos) < LAND_DISTANCE) {
        SetMovePos(mTargetPos, false);
        mIsStartSync = false;
        Land();
        return;
    }
    // The fraction is applied to the remaining way, not the whole, so the approach runs ahead of a
    // straight line: with a delta of 0.5 and steps of 0.1, it has covered 0.2 and then 0.52 of the
    // way.
    SetMovePos(current + (mTargetPos - current) * Math::Clamp01(mSyncPosTimer / mSyncDelta), true);
}

void ZoEEntityQingGongSync::Land() {
    ZoEActorEntity* actor = Actor();
    const std::shared_ptr<ZoEActorEntity> keep = actor ? actor->SharedActor() : nullptr;
    if (const Action<float> finish = mFinishAct)
        finish(mLandSpeed);
    ClearData();
}

// The directions are left as they are, so FaceDirection still offers the last facing.
void ZoEEntityQingGongSync::ClearData() {
    mCurQingGongInfo.reset();
    mTargetPos = Vector3::Zero();
    mFinishAct = {};
    mIsStartSync = mIsLanding = false;
    mLandSpeed = mLastSyncTime = mSyncDelta = mSyncPosTimer = 0;
    SetEnable(false);
}

}  // namespace velk::ZoEngine::Implement
