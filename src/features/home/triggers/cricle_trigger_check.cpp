/*
 * Tests a point against an upright cylinder: the height band first, then the flat distance from
 * the centre.
 */
#include "features/home/triggers/cricle_trigger_check.h"

namespace velk::ZoEGame {

CricleTriggerCheck::CricleTriggerCheck(int triggerID, Vector3 pos, const std::vector<std::vector<float>>& params)
    : TriggerCheckBase(triggerID, pos) {
    if (params.size() < 2)
        return;
    if (!params[0].empty())
        mRadius = params[0][0];
    ReadHeights(params[1]);
}

bool CricleTriggerCheck::Check(Vector3 target) {
    if (!mIsEnable)
        return false;
    const float dx = target.x - Pos.x, dz = target.z - Pos.z;
    // Compares squares, which needs no root, and counts the edge as inside: radius 5 with dx 3 and
    // dz 4 gives 25 <= 25.
    return Decide(CheckHeight(target, mUpHeight, mDownHeight) && dx * dx + dz * dz <= mRadius * mRadius);
}

}  // namespace velk::ZoEGame
