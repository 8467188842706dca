#pragma once

#include "engine/entity/move/i_zoe_move_component.h"

namespace velk::ZoEngine::Implement {

/// Turns the hero's offered facing toward a requested direction and reports it with `OnUserRotate`. It does not
/// turn the actor itself, except in `StopUserRotate`.
class ZoEEntityRotateTo : public ZoEEntityMoveComponent {
public:
    static inline float SYNC_DIR_DELTA = 0.25f;

    ZoEEntityRotateTo() { SetEnable(false); }

    void Update() override;
    Vector3 MoveDirection() const override { return mMoveDir; }
    void SetMoveDirection(Vector3 dir) { mMoveDir = {dir.x, 0, dir.z}; }
    Vector3 FaceDirection() const override { return mFaceDir; }
    void SetFaceDirection(Vector3 dir) { mFaceDir = {dir.x, 0, dir.z}; }

    void RotateDir(Vector2 dir, float rotateSpeed);
    void StopUserRotate();
    bool IsRotate() const { return mIsRotate; }

private:
    Vector3 CurDir() const;
    void UpdateRotation();
    void SyncDir();

    Vector3 mLastSendDir = Vector3::Zero();
    float mSyncTimer = 0;
    float mRotateSpeed = 0;
    Vector3 mTargetDir = Vector3::Zero();
    bool mIsRotate = false;
    Vector3 mMoveDir = Vector3::Zero();
    Vector3 mFaceDir = Vector3::Zero();
};

}  // namespace velk::ZoEngine::Implement
