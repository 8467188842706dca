/*
 * Holds the height band that the shapes share: both ends count as inside, and both limits are
 * distances from the centre, not world heights.
 */
#include "features/home/triggers/trigger_check_base.h"

namespace velk::ZoEGame {

bool TriggerCheckBase::CheckHeight(Vector3 target, float up, float down) const {
    return mIsEnable && target.y <= Pos.y + up && target.y >= Pos.y - down;
}

void TriggerCheckBase::ReadHeights(const std::vector<float>& values) {
    if (values.size() >= 2) {
        mDownHeight = values[0];
        mUpHeight = values[1];
    }
}

}  // namespace velk::ZoEGame
