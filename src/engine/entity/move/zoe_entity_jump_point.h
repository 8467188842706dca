#pragma once

#include <optional>
#include <vector>

#include "base/delegate.h"
#include "base/math/curve.h"
#include "engine/entity/move/i_zoe_move_component.h"

namespace velk::ZoEngine::Implement {

/// Carries the actor through a scripted jump-point motion: points reached at given times, flown along per-axis
/// curves, with a facing at the end. Reports `OnUserJumpPointStart` and `OnUserJumpPointStop`, and each point
/// reached through the motion's own callback. Disabled while idle.
class ZoEEntityJumpPoint : public ZoEEntityMoveComponent {
public:
    ZoEEntityJumpPoint() { SetEnable(false); }

    void Update() override;
    Vector3 MoveDirection() const override { return mMoveDirection; }
    Vector3 FaceDirection() const override { return mFaceDirection; }

    void StartJumpPointMontion(int jumpPointSN, const std::optional<std::vector<Vector3>>& points,
                               const std::optional<std::vector<float>>& times, float toards, Action<> OnFinish,
                               Action<int, int> OnJumpPoints, const std::optional<std::vector<Curve>>& curves);
    void StopJumpPointMontion();
    int JumpPointSN() const { return mCurJumpPointSN; }

private:
    bool InitCurves(const std::optional<std::vector<Vector3>>& points, const std::optional<std::vector<float>>& times,
                    const std::optional<std::vector<Curve>>& curves);
    void OnFinish();
    void Reset();

    std::vector<Curve> mXCurves;
    std::vector<Curve> mYCurves;
    std::vector<Curve> mZCurves;
    float mPastTime = 0;
    /// A copy of the caller's times, consumed from the front; none after a failed start.
    std::optional<std::vector<float>> mTimes;
    std::size_t mTimesFront = 0;
    int mCurJumpIndex = -1;
    int mCurJumpPointSN = 0;
    Action<> mOnLandAct;
    Action<int, int> mJumpPointIndexAct;
    Vector3 mTargetPos = Vector3::Zero();
    Vector3 mTargetDirection = Vector3::Zero();
    float mToards = 0;
    bool mHasTarget = false;
    Vector3 mMoveDirection = Vector3::Forward();
    Vector3 mFaceDirection = Vector3::Forward();
};

}  // namespace velk::ZoEngine::Implement
