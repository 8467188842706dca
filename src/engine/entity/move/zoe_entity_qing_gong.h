/*
 * Declares a flight component built around a current segment, one waiting segment and a phase. A
 * leap passes into Simulate when its time runs out with nothing waiting, a fall replaces either,
 * and a new request can lead from each of them back to a leap. Update moves the actor and
 * FixedUpdate decides the landing, so both must run during a flight.
 */
#pragma once

#include <optional>

#include "engine/entity/move/i_zoe_move_component.h"
#include "engine/entity/move/qing_gong_info.h"

namespace velk::ZoEngine::Implement {

class ZoEEntityCharacterController;

/// The hero's light-foot traversal: chained leaps flown through the character controller, a glide after the last
/// one, a fall, and the landing, reported with `OnUserQingGongStart`, `OnUserQingGongDirSync` and
/// `OnUserGingGongStop`. The actor flies along its own facing; steering only switches the horizontal speed on.
/// Disabled while idle.
class ZoEEntityQingGong : public ZoEEntityMoveComponent {
public:
    static constexpr float FALL_OFFSET = 1.0f;
    static constexpr float FAll_MOVESPEED = 10.0f;
    static constexpr int FALL_INDEX = 100;
    static constexpr float FALL_GRAVITY = 20.0f;
    // Seconds between position reports; start and steering reports restart the wait.
    static inline float SYNC_TIME = 0.16f;
    static inline float SYNC_DIR_TIME = 0.25f;
    static inline float STICK_TIME = 0.25f;

    ZoEEntityQingGong() { SetEnable(false); }

    void Update() override;
    void FixedUpdate() override;
    Vector3 MoveDirection() const override { return mHMoveDir; }
    Vector3 FaceDirection() const override { return mFaceDir; }

    /// Always true. Throws `ArgumentException` without `OnQingGongAct`, before changing anything.
    bool QingGongTo(int index, float hmoveSpeed, float vmoveSpeed, QingGongWindow hMoveSpeedTime,
                    float SimulateHMoveSpeed, float SimulateHMoveSpeedLimit, float forbidenDirTime, float gravity,
                    QingGongWindow gravityTime, float defaultGravity, float duration, float maxSpeed,
                    float defaultHMoveSpeed, float playNextSFTime, Action<float> finishAct, Action<int> OnQingGongAct,
                    Action<> HMoveSpeedChanged);
    void QingGongMoveDir(Vector2 moveDir);
    /// Throws `ArgumentException` without `OnFall`.
    void QingGongFall(Action<int> OnFall, Action<float> OnLand);
    void QingGongForceStop(Vector3 pos, Vector3 dir);
    // Unlike QingGongForceStop, this ends the flight where it is, looks up the height and reports
    // the stop.
    void ClentQinggongForceStop() { OnFinish(true); }
    bool IsQingGong() const { return mCurQingGongInfo.has_value(); }
    QingGongStatus CurStatus() const { return mCurStatus; }

private:
    void StartSegment(QingGongInfo info);
    void UpdateVSpeed();
    void UpdateHSpeed();
    void MoveController();
    void UpdateQingGong();
    void UpdateSimulate();
    void UpdateFall();
    void OnFinish(bool adjustHeight);
    void ClearData();
    ZoEEntityCharacterController* Controller() const;
    bool InWindow(const QingGongWindow& window) const;
    void RaiseStart(int index, bool proxyFacing);
    bool IsStuckAt(Vector3 position) const;
    void LeaveWater();

    // Engaged from the start of a flight until ClearData, and so also during a fall, where it
    // carries FALL_INDEX.
    std::optional<QingGongInfo> mCurQingGongInfo;
    std::optional<QingGongInfo> mNextQingGongInfo;
    // Zero means no steering during a leap or glide. A fall stores its full motion direction here,
    // including the downward part.
    Vector3 mHMoveDir = Vector3::Zero();
    Vector3 mFaceDir = Vector3::Zero();
    float mCurHMoveSpeed = 0;
    float mCurVMoveSpeed = 0;
    // Counts from the start of the leap and stands still during a glide or fall; both windows are
    // measured on it.
    float mQingGongTimer = 0;
    float mQingGongDuration = 0;
    QingGongStatus mCurStatus = QingGongStatus::QingGong;
    QingGongWindow mHMoveSpeedTime;
    QingGongWindow mGravityTime;
    float mGravity = 0;
    float mDefaultGravity = 0;
    Action<float> mFinishAct;
    Action<int> mOnQingGong;
    float mMaxVSpeed = 0;
    float mPlayNextSFTime = 0;
    Vector3 mPrePos = Vector3::Zero();
    // Real time at which the stall began, or 0 when none is being timed.
    float mStickTime = 0;
    float mSyncPosTimer = 0;
    float mLastSyncDirTime = 0;
    float mSimulateHMoveSpeed = 0;
    float mSimulateHMoveSpeedLimit = 0;
};

}  // namespace velk::ZoEngine::Implement
