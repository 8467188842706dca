/*
 * Flies an actor through timed leaps by working out a vertical and a horizontal speed each frame
 * and handing the motion to the proxy's character controller. QingGongTo starts a leap or parks it
 * in a one-place queue, Update advances the current phase and reports the position, and
 * FixedUpdate looks for the ground or for a flight that has stalled. Landing goes through
 * OnFinish, which reports the stop before ClearData wipes the state and disables the component. An
 * engaged mCurQingGongInfo means a flight is in progress; callbacks may end it, so Update tests it
 * again after the phase has run.
 */
#include "engine/entity/move/zoe_entity_qing_gong.h"

#include <cmath>

#include "base/errors.h"
#include "base/math/finite.h"
#include "engine/core/zoe_time_mgr.h"
#include "engine/entity/components/zoe_entity_character_controller.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "engine/entity/zoe_actor_entity.h"
#include "runtime/scene/time.h"

namespace velk::ZoEngine::Implement {
namespace {

/// Water, terrain and colliders.
constexpr int LANDING_MASK = 0x3010;

float RealNow() {
    return Time::RealTime();
}

/// A window from the server that is not a pair of numbers counts as none.
QingGongWindow Checked(QingGongWindow window) {
    // One bad number drops the whole window, so an infinite end does not mean open-ended; a
    // negative end does.
    if (window && (!std::isfinite(window->first) || !std::isfinite(window->second)))
        return std::nullopt;
    return window;
}

float Finite(float value) {
    return std::isfinite(value) ? value : 0;
}

}  // namespace

ZoEEntityCharacterController* ZoEEntityQingGong::Controller() const {
    const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor();
    return proxy ? proxy->GetCharacterController() : nullptr;
}

// Both ends are exclusive and a negative end leaves the window open: (0.2, 0.6) holds at 0.5 but
// not at 0.6, and (0.2, -1) holds at any time after 0.2. An absent window never holds.
bool ZoEEntityQingGong::InWindow(const QingGongWindow& window) const {
    return window && mQingGongTimer > window->first && (window->second < 0 || mQingGongTimer < window->second);
}

void ZoEEntityQingGong::RaiseStart(int index, bool proxyFacing) {
    ZoEActorEntity* actor = Actor();
    const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor();
    if (!actor || !proxy)
        return;
    const Vector3 facing = proxyFacing ? proxy->Orientation() : actor->Orientation();
    if (const Action<int, Vector3, Vector3> onStart = actor->OnUserQingGongStart())
        onStart(index, proxy->Position(), facing);
}

void ZoEEntityQingGong::LeaveWater() {
    ZoEActorEntity* actor = Actor();
    if (!actor || !actor->IsInWater)
        return;
    actor->IsInWater = actor->IsInDeepWater = false;
    if (const Action<bool, bool> onInWater = actor->OnInWater())
        onInWater(false, false);
}

bool ZoEEntityQingGong::QingGongTo(int index, float hmoveSpeed, float vmoveSpeed, QingGongWindow hMoveSpeedTime,
                                   float SimulateHMoveSpeed, float SimulateHMoveSpeedLimit, float forbidenDirTime,
                                   float gravity, QingGongWindow gravityTime, float defaultGravity, float duration,
                                   float maxSpeed, float defaultHMoveSpeed, float playNextSFTime,
                                   Action<float> finishAct, Action<int> OnQingGongAct, Action<> HMoveSpeedChanged) {
    // Refused here: a pending segment without it would fail at every frame.
    if (!OnQingGongAct)
        throw ArgumentException("Value cannot be null. (Parameter 'OnQingGongAct')", "OnQingGongAct");
    ZoEActorEntity* actor = Actor();
    // A request clears the steering even when it only gets queued, so a leap has no horizontal
    // speed until QingGongMoveDir is accepted again.
    mHMoveDir = Vector3::Zero();
    mFaceDir = actor ? actor->Orientation() : Vector3::Forward();
    QingGongInfo info(index, Finite(vmoveSpeed), Finite(hmoveSpeed), Checked(hMoveSpeedTime),
                      Finite(SimulateHMoveSpeed), Finite(SimulateHMoveSpeedLimit), Finite(forbidenDirTime),
                      Finite(gravity), Checked(gravityTime), Finite(defaultGravity), Finite(duration), Finite(maxSpeed),
                      Finite(defaultHMoveSpeed), Finite(playNextSFTime), std::move(finishAct), std::move(OnQingGongAct),
                      std::move(HMoveSpeedChanged));
    if (!mCurQingGongInfo) {
        StartSegment(std::move(info));
        RaiseStart(index, true);
        mSyncPosTimer = 0;
    } else {
        mNextQingGongInfo = std::move(info);
        // The running leap can be cut short once its own threshold has passed: with 0.6, a request
        // at 0.7 starts now and one at 0.4 waits for UpdateQingGong.
        if (mQingGongTimer > mPlayNextSFTime) {
            mCurVMoveSpeed = 0;
            mQingGongTimer = 0;
            RaiseStart(index, true);
            mSyncPosTimer = 0;
            StartSegment(*std::exchange(mNextQingGongInfo, std::nullopt));
        }
    }
    // UpdateFall does not look at the queue, so a leap queued during a fall would not start unless
    // the status moved back to one that does.
    if (mCurStatus == QingGongStatus::QingGongFall)
        mCurStatus = QingGongStatus::QingGong;
    LeaveWater();
    SetEnable(true);
    return true;
}

// Loads a leap's settings into the working fields and announces it. It leaves mQingGongTimer
// alone, so callers that replace a leap still being timed reset it first, as the windows count
// from the leap's start.
void ZoEEntityQingGong::StartSegment(QingGongInfo info) {
    mCurHMoveSpeed = 0;
    mMaxVSpeed = info.MaxVSpeed;
    mCurVMoveSpeed = std::min(info.VMoveSpeed, info.MaxVSpeed);
    mQingGongDuration = info.Duration;
    mGravityTime = info.GravityTime;
    mDefaultGravity = mGravity = info.DefaultGravity;
    mHMoveSpeedTime = info.HMoveSpeedTime;
    mPlayNextSFTime = info.PlayNextSfTime;
    mFinishAct = info.FinishAct;
    mOnQingGong = info.OnQingGongAct;
    mSimulateHMoveSpeed = info.SimulateHMoveSpeed;
    mSimulateHMoveSpeedLimit = info.SimulateHMoveSpeedLimit;
    const int index = info.Index;
    mCurQingGongInfo = std::move(info);
    mCurStatus = QingGongStatus::QingGong;
    // Called last and on a copy, so the callback meets a fully set up leap and may start or stop a
    // flight without destroying the function being run.
    if (const Action<int> onAct = mOnQingGong)
        onAct(index);
}

void ZoEEntityQingGong::QingGongMoveDir(Vector2 moveDir) {
    if (mCurStatus == QingGongStatus::QingGongFall || !mCurQingGongInfo)
        return;
    if (!IsFinite(moveDir))
        return;
    // A leap accepts steering only after ForbidenDirTime: with 0.3, input at 0.2 is dropped and at
    // 0.4 is used, while a negative value blocks it for the whole leap. The Simulate phase accepts
    // it at once.
    if (mCurStatus == QingGongStatus::QingGong &&
        !(mCurQingGongInfo->ForbidenDirTime >= 0 && mQingGongTimer > mCurQingGongInfo->ForbidenDirTime))
        return;
    const Vector3 previous = mHMoveDir;
    mHMoveDir = mFaceDir = {moveDir.x, 0, moveDir.y};
    const float now = RealNow();
    // The new direction already applies locally; only the report is limited, to changes and to one
    // per SYNC_DIR_TIME.
    if (previous == mHMoveDir || now - mLastSyncDirTime <= SYNC_DIR_TIME)
        return;
    mLastSyncDirTime = now;
    mSyncPosTimer = 0;
    ZoEActorEntity* actor = Actor();
    const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor();
    if (actor && proxy)
        if (const Action<int, Vector3, Vector3> onDir = actor->OnUserQingGongDirSync())
            onDir(mCurQingGongInfo->Index, proxy->Position(), mHMoveDir);
}

void ZoEEntityQingGong::QingGongFall(Action<int> OnFall, Action<float> OnLand) {
    if (!OnFall)
        throw ArgumentException("Value cannot be null. (Parameter 'OnFall')", "OnFall");
    mNextQingGongInfo.reset();
    mCurStatus = QingGongStatus::QingGongFall;
    // This bare segment keeps mCurQingGongInfo engaged; without it Update and FixedUpdate would
    // skip the fall and it would not land.
    mCurQingGongInfo = QingGongInfo(FALL_INDEX);
    mCurVMoveSpeed = 0;
    mFinishAct = std::move(OnLand);
    mOnQingGong = OnFall;
    OnFall(FALL_INDEX);
    if (const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor()) {
        // Normalised before the height is dropped, so a tilted facing moves less than FALL_OFFSET:
        // (0, -0.6, 0.8) steps 0.8 forward.
        const Vector3 ahead = proxy->Orientation().Normalized();
        SetMovePos(proxy->Position() + Vector3(ahead.x, 0, ahead.z) * FALL_OFFSET, true);
    }
    SetEnable(true);
}

// Ends the flight at a given pose. Unlike OnFinish it raises no OnUserGingGongStop, though the
// finish callback still gets the speed, read before ClearData zeroes it.
void ZoEEntityQingGong::QingGongForceStop(Vector3 pos, Vector3 dir) {
    if (const Action<float> finish = mFinishAct)
        finish(std::abs(mCurVMoveSpeed));
    if (const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor()) {
        proxy->SetPosition(pos);
        proxy->SetOrientation(dir);
    }
    ClearData();
}

// The frame -------------------------------------------------------------------------------------------------------

void ZoEEntityQingGong::Update() {
    ZoEEntityMoveComponent::Update();
    if (ZoETimeMgr::IsFrameFreeze() || !mCurQingGongInfo)
        return;
    ZoEActorEntity* actor = Actor();
    if (!actor)
        return;
    // Holds the actor for the rest of the frame, since callbacks run below could release the last
    // other reference.
    const std::shared_ptr<ZoEActorEntity> keep = actor->SharedActor();
    switch (mCurStatus) {
        case QingGongStatus::QingGong: UpdateQingGong(); break;
        case QingGongStatus::Simulate: UpdateSimulate(); break;
        case QingGongStatus::QingGongFall: UpdateFall(); break;
    }
    if (!mCurQingGongInfo)
        return;
    mSyncPosTimer += actor->UnScaledDeltaTime();
    if (mSyncPosTimer > SYNC_TIME) {
        mSyncPosTimer = 0;
        RaiseStart(mCurQingGongInfo->Index, false);
    }
}

void ZoEEntityQingGong::UpdateVSpeed() {
    const float gravity =
        mCurStatus == QingGongStatus::QingGong && InWindow(mGravityTime) ? mCurQingGongInfo->Gravity : mDefaultGravity;
    // With gravity 20 and a step of 0.1 s, a rise of 5 becomes 3. The limit works in both
    // directions, so under a maximum of 8 a speed of -9 is held at -8.
    mCurVMoveSpeed -= gravity * Actor()->DeltaTime();
    if (std::abs(mCurVMoveSpeed) > mMaxVSpeed)
        mCurVMoveSpeed = mCurVMoveSpeed < 0 ? -mMaxVSpeed : mMaxVSpeed;
}

// Speed is chosen, not accelerated. A steered leap uses HMoveSpeed inside its window and 0
// outside, or DefaultHMoveSpeed when it has no window. A steered glide uses mSimulateHMoveSpeed,
// where a negative value means DefaultHMoveSpeed. Without steering a leap gets 0, but a glide that
// was moving drifts on at its limit.
void ZoEEntityQingGong::UpdateHSpeed() {
    const bool steering = mHMoveDir != Vector3::Zero();
    if (steering && mCurStatus == QingGongStatus::Simulate)
        mCurHMoveSpeed = mSimulateHMoveSpeed < 0 ? mCurQingGongInfo->DefaultHMoveSpeed : mSimulateHMoveSpeed;
    else if (steering && mCurStatus == QingGongStatus::QingGong && mHMoveSpeedTime)
        mCurHMoveSpeed = InWindow(mHMoveSpeedTime) ? mCurQingGongInfo->HMoveSpeed : 0;
    else if (steering && mCurStatus == QingGongStatus::QingGong)
        mCurHMoveSpeed = mCurQingGongInfo->DefaultHMoveSpeed;
    else if (!steering && mCurStatus == QingGongStatus::Simulate && mCurHMoveSpeed > 0)
        mCurHMoveSpeed = std::max(mSimulateHMoveSpeedLimit, 0.0f);
    else
        mCurHMoveSpeed = 0;
}

void ZoEEntityQingGong::MoveController() {
    ZoEEntityCharacterController* controller = Controller();
    if (!controller)
        return;
    const Vector3 motion = Vector3::Up() * mCurVMoveSpeed + Actor()->Orientation() * mCurHMoveSpeed;
    controller->Move(motion * ZoETimeMgr::DeltaTime());
}

void ZoEEntityQingGong::UpdateQingGong() {
    mQingGongTimer += Actor()->DeltaTime();
    UpdateVSpeed();
    UpdateHSpeed();
    MoveController();
    if (!mCurQingGongInfo)
        return;
    // A queued leap starts at whichever comes first, the threshold or the end of the current leap:
    // with a duration of 1.0, a threshold of 0.6 gives 0.6 and one of 1.5 gives 1.0.
    if (mNextQingGongInfo && mQingGongTimer > mPlayNextSFTime) {
        mQingGongTimer = 0;
        StartSegment(*std::exchange(mNextQingGongInfo, std::nullopt));
    } else if (mQingGongTimer > mQingGongDuration) {
        mQingGongTimer = 0;
        if (mNextQingGongInfo)
            StartSegment(*std::exchange(mNextQingGongInfo, std::nullopt));
        else
            mCurStatus = QingGongStatus::Simulate;
    }
}

// The glide does not advance mQingGongTimer, so a request made now, with a threshold of 0 or more,
// is queued by QingGongTo and started here on the next Update.
void ZoEEntityQingGong::UpdateSimulate() {
    if (mNextQingGongInfo) {
        StartSegment(*std::exchange(mNextQingGongInfo, std::nullopt));
        RaiseStart(mCurQingGongInfo->Index, false);
        mSyncPosTimer = 0;
        return;
    }
    UpdateVSpeed();
    UpdateHSpeed();
    MoveController();
}

void ZoEEntityQingGong::UpdateFall() {
    ZoEActorEntity* actor = Actor();
    // mMaxVSpeed does not apply to a fall: after 0.5 s it drops at 10, as fast as it moves
    // forward.
    mCurVMoveSpeed -= FALL_GRAVITY * actor->DeltaTime();
    mCurHMoveSpeed = FAll_MOVESPEED;
    const Vector3 f = actor->Orientation().Normalized();
    mFaceDir = f;
    const Vector3 motion = Vector3::Up() * mCurVMoveSpeed + f * FAll_MOVESPEED;
    mHMoveDir = motion.Normalized();
    if (ZoEEntityCharacterController* controller = Controller())
        controller->Move(motion * ZoETimeMgr::DeltaTime());
}

void ZoEEntityQingGong::FixedUpdate() {
    ZoEEntityMoveComponent::FixedUpdate();
    ZoEEntityCharacterController* controller = Controller();
    if (!mCurQingGongInfo || !controller)
        return;
    const std::shared_ptr<ZoEActorEntity> keep = Actor()->SharedActor();
    // A leap still being timed may touch the ground, as it can at take-off; only a glide or a fall
    // lands this way.
    if (mCurStatus != QingGongStatus::QingGong && controller->IsGrounded()) {
        OnFinish(false);
        return;
    }
    if (controller->IsGrounded() || controller->Velocity().y >= 0)
        return;
    const Vector3 position = MoveProxyActor()->Position();
    // A zero mPrePos means no earlier sample. mStickTime keeps the moment the stall began, and
    // once that lasts longer than STICK_TIME the flight ends with a height lookup, because the
    // controller has not reported ground.
    if (mPrePos != Vector3::Zero() && IsStuckAt(position)) {
        if (mStickTime == 0)
            mStickTime = RealNow();
    } else {
        mStickTime = 0;
    }
    if (mStickTime > 0 && RealNow() - mStickTime > STICK_TIME) {
        OnFinish(true);
        return;
    }
    mPrePos = position;
}

bool ZoEEntityQingGong::IsStuckAt(Vector3 position) const {
    return (position - mPrePos).SqrMagnitude() < 0.01f * 0.01f;
}

// The order matters: the finish callback and the stop report both need mCurVMoveSpeed, which
// ClearData zeroes. At -12 the first receives 12 and the second -12. Without an actor or proxy
// neither is called.
void ZoEEntityQingGong::OnFinish(bool adjustHeight) {
    ZoEActorEntity* actor = Actor();
    const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor();
    if (!actor || !proxy)
        return ClearData();
    const std::shared_ptr<ZoEActorEntity> keep = actor->SharedActor();
    if (const Action<float> finish = mFinishAct)
        finish(std::abs(mCurVMoveSpeed));
    Vector3 p = proxy->Position();
    const Vector3 o = proxy->Orientation();
    if (adjustHeight)
        if (const std::shared_ptr<ZoEGameScene> scene = actor->Scene())
            scene->GetHeight(p, LANDING_MASK);
    if (const Action<float, Vector3, Vector3> onStop = actor->OnUserGingGongStop())
        onStop(mCurVMoveSpeed, p, o);
    SetMovePos(p, false);
    ClearData();
}

// Returns to the idle state. The zeroed timer and mPrePos matter because StartSegment resets
// neither, and the next flight would begin with old time and an old stall sample.
void ZoEEntityQingGong::ClearData() {
    mCurQingGongInfo.reset();
    mNextQingGongInfo.reset();
    mCurHMoveSpeed = mCurVMoveSpeed = 0;
    mQingGongTimer = mQingGongDuration = 0;
    mHMoveSpeedTime.reset();
    mGravityTime.reset();
    mGravity = mDefaultGravity = 0;
    mFinishAct = {};
    mOnQingGong = {};
    mMaxVSpeed = mPlayNextSFTime = 0;
    mSimulateHMoveSpeed = mSimulateHMoveSpeedLimit = 0;
    if (ZoEEntityCharacterController* controller = Controller())
        controller->Clear();
    mPrePos = mHMoveDir = mFaceDir = Vector3::Zero();
    mStickTime = mSyncPosTimer = mLastSyncDirTime = 0;
    mCurStatus = QingGongStatus::QingGong;
    SetEnable(false);
}

}  // namespace velk::ZoEngine::Implement
