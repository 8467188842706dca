/*
 * Tests a point against a slice of a ring. The height band and the two radii are cheap and go
 * first; the angle is worked out for points that pass them, against a separate limit for each
 * side.
 */
#include "features/home/triggers/sector_trigger_check.h"

#include <cmath>

#include "base/math/quaternion.h"

namespace velk::ZoEGame {

SectorTriggerCheck::SectorTriggerCheck(int triggerID, Vector3 pos, const std::vector<std::vector<float>>& params)
    : TriggerCheckBase(triggerID, pos) {
    if (params.size() < 4)
        return;
    if (params[0].size() >= 2) {
        mMinRadius = params[0][0];
        mMaxRadius = params[0][1];
    }
    ReadHeights(params[1]);
    if (params[2].size() >= 3)
        mDirection = Vector3(params[2][0], params[2][1], params[2][2]).Normalized();
    if (params[3].size() >= 2) {
        mLeftAngle = params[3][0];
        mRightAngle = params[3][1];
    }
}

bool SectorTriggerCheck::Check(Vector3 target) {
    if (!mIsEnable)
        return false;
    const float dx = target.x - Pos.x, dz = target.z - Pos.z;
    const float flat = std::sqrt(dx * dx + dz * dz);
    // The distance is measured on the ground and both radii are inclusive, while the angle below
    // also takes in the height difference.
    if (!CheckHeight(target, mUpHeight, mDownHeight) || flat > mMaxRadius || flat < mMinRadius)
        return Decide(false);
    const Vector3 forward = Quaternion::LookRotation(mDirection) * Vector3::Forward();
    const Vector3 v = target - Pos;
    // The sign of the cross product's y tells the side. Facing +z with limits left 30 and right
    // 60, a target at (1, 0, 1) has y = 1 and 45 degrees, so it is inside; at (-1, 0, 1) the left
    // limit applies and it is outside.
    const float limit = Vector3::Cross(forward, v).y > 0 ? mRightAngle : mLeftAngle;
    return Decide(Vector3::Angle(forward, v) <= limit);
}

}  // namespace velk::ZoEGame
