#pragma once

#include <vector>

#include "base/math/shapes.h"
#include "engine/entity/move/i_zoe_move_component.h"

namespace velk::ZoEngine::Implement {

/// The kind of the present step of a move, reported with `OnUserMoveTo`.
enum class ManutalMoveType : int { MOVE_NONE = -1, MOVE_NAV = 0, MOVE_COL = 1 };

/// An actor's walking: path moves over the navigation mesh, joystick steps held inside the mesh and sliding along
/// its edges, collider moves through the character controller with a fall check, and straight moves. It places the
/// move proxy but does not turn it: the facing it computes is offered through `FaceDirection`. Reports go to the
/// actor's callbacks (`OnUserMoveTo`, `OnUserMoveSync`, `OnUserStopMove` and others), paced in unscaled time.
/// Disabled while no move runs. Every callback may end or restart the move, or delete the actor.
class ZoEEntityMoveTo : public ZoEEntityMoveComponent {
public:
    static constexpr float _gravity = 9.8f;
    static constexpr float _ColliderRadiusOffset = 0.02f;
    static constexpr float _arriveTargetOffset = 0.1f;
    static constexpr float _downStepOffset = 3.0f;
    static inline float SYNC_MOVE_DELTA = 0.25f;

    ZoEEntityMoveTo() { SetEnable(false); }

    void Update() override;
    void OnDestroy() override;
    void OnMoveProxyActorChanged(bool isProxy) override;
    Vector3 MoveDirection() const override { return mMoveDirection; }
    Vector3 FaceDirection() const override { return mFaceDirection; }

    bool MoveTo(Vector3 end, float reachDistance, float targetDis, bool isOpenRoad);
    bool MoveTo(const std::vector<Vector3>& path, const std::vector<Vector3>& faceDir, float heightOffset);
    bool MoveDir(Vector2 dir);
    bool MoveToDirection(Vector3 moveDir, Vector3 faceDir);
    bool MoveStraight(Vector3 end, float speed);
    bool MoveStraightByTime(Vector3 end, float time);
    /// `OnUserStopMove(reached)`; a manual stop never counts as reached.
    void StopMove(bool isManutal);
    void PauseMove() { _paused = true; }
    void RestartMove() { _paused = false; }
    void SetSpeedRatio(float ratio, float time) {
        mSpeedRatio = ratio;
        mSpeedRatioTime = time;
    }
    /// The live list.
    const std::vector<Vector3>& Path() const { return mPath; }

    bool IsMoving() const { return mIsMoving; }
    bool IsPathFinding() const { return mIsPathFinding; }
    ManutalMoveType CurMoveType() const { return mCurMoveType; }
    Vector3 CurrentMoveTarget() const { return mCurrentMoveTarget; }

private:
    float Speed() const;
    void ClearData(bool isResetAccDistance, bool isResetTargetDistance);
    void StartMoving();
    void UpdatePathFinding();
    void SetForward(bool first);
    void UpdateForward();
    void SetActorPos(Vector3 v);
    bool CheckFromTarget();
    float GetPathDistanceFromTarget(int index) const;
    float GetPathDistanceFromSource(int index) const;
    void CheckRideMoveTo();
    int NavFlags() const;
    bool MoveByNav(Vector3& target);
    void UpdateColliderMove();
    bool CheckMoveColliderStuck();
    void UpdateSyncMove();
    bool IsHero() const;

    bool mIsMoving = false;
    bool mIsPathFinding = false;
    bool mIsRockMove = false;
    float mCurDistance = -1;
    int mCurnodeIndex = 0;
    float mReachDistance = 0;
    float mDistanceToTarget = 0;
    Vector3 mInitActorPos = Vector3::Zero();
    std::vector<Vector3> mPath;
    std::vector<Vector3> mPathFaceDir;
    Vector3 mCurrentMoveTarget = Vector3::Zero();
    float mSpeedRatio = 1;
    Vector3 mMoveDirection = Vector3::Forward();
    Vector3 mFaceDirection = Vector3::Forward();
    float mSyncDuration = 0;
    float mLastStartMoveStamp = 0;
    float mSpeedRatioTime = -1;
    float mHeightOffset = 0;
    float mAccMoveDistance = 0;
    float mRecordDistance = 0;
    bool mIsOpenRoad = false;
    Ray rayCast;
    Vector3 mMoveTarget = Vector3::Zero();
    bool _paused = false;
    Vector3 mSendMoveDir = Vector3::Zero();
    Vector3 mSendFaceDir = Vector3::Zero();
    ManutalMoveType mCurMoveType = ManutalMoveType::MOVE_NONE;
    Vector3 mRockDir = Vector3::Zero();
    bool mIsReachTarget = false;
    bool mIsArriveTarget = true;
    bool mLastPathFinding = false;
    float _tempSpeed = -1;
};

}  // namespace velk::ZoEngine::Implement
