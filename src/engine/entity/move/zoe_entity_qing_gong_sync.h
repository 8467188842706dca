#pragma once

#include <optional>

#include "engine/entity/move/i_zoe_move_component.h"
#include "engine/entity/move/qing_gong_info.h"

namespace velk::ZoEngine::Implement {

/// Replays another player's light-foot traversal from the positions and directions of its messages: each message
/// is reached over the time since the previous one (plus a margin), a gap above 2 s snaps, and a stop message lands
/// the actor with the reported speed. Non-finite positions are refused. Disabled while idle.
class ZoEEntityQingGongSync : public ZoEEntityMoveComponent {
public:
    static inline float MAX_SYNC_INTERVAL = 2;
    static inline float SYNC_TIME_DELTA = 0.35f;
    static inline float LAND_DISTANCE = 0.2f;

    ZoEEntityQingGongSync() { SetEnable(false); }

    void Update() override;
    Vector3 MoveDirection() const override { return mHMoveDir; }
    Vector3 FaceDirection() const override { return mFaceDir; }

    /// Always true.
    bool QingGongSyncTo(int qinggongIndex, Vector3 pos, Vector3 dir, Action<float> finishAct,
                        Action<int> OnQingGongAct);
    void QingGongSyncMoveDir(int qinggongIndex, Vector3 pos, Vector3 dir, Action<int> OnQingGongAct);
    void QingGongSyncStop(float landSpeed, Vector3 pos, Vector3 dir);
    bool IsQingGong() const { return mCurQingGongInfo.has_value(); }
    ZoEActorEntity* mActor() const { return Actor(); }

private:
    void ChangeSegment(int qinggongIndex, const Action<int>& OnQingGongAct);
    void DoSyncPos(Vector3 pos, Vector3 dir);
    void Land();
    void ClearData();

    std::optional<QingGongInfo> mCurQingGongInfo;
    Vector3 mTargetPos = Vector3::Zero();
    Action<float> mFinishAct;
    bool mIsStartSync = false;
    float mLastSyncTime = 0;
    float mSyncDelta = 0;
    Vector3 mHMoveDir = Vector3::Zero();
    Vector3 mFaceDir = Vector3::Zero();
    float mLandSpeed = 0;
    bool mIsLanding = false;
    float mSyncPosTimer = 0;
};

}  // namespace velk::ZoEngine::Implement
