#pragma once

#include "features/home/triggers/trigger_check_base.h"

namespace velk::ZoEGame {

/// A sector of a ring about its centre: {min radius, max radius}, {down, up}, {direction}, {left angle, right
/// angle}; the angles are degrees either side of the direction, seen from above.
class SectorTriggerCheck final : public TriggerCheckBase {
public:
    SectorTriggerCheck(int triggerID, Vector3 pos, const std::vector<std::vector<float>>& params);

    bool Check(Vector3 target) override;

    float mMinRadius = 0;
    float mMaxRadius = 0;
    float mLeftAngle = 0;
    float mRightAngle = 0;
    Vector3 mDirection;
};

}  // namespace velk::ZoEGame
