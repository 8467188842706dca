#pragma once

#include "features/home/triggers/trigger_check_base.h"

namespace velk::ZoEGame {

/// A circle on the ground: {radius}, {down, up}.
class CricleTriggerCheck final : public TriggerCheckBase {
public:
    CricleTriggerCheck(int triggerID, Vector3 pos, const std::vector<std::vector<float>>& params);

    bool Check(Vector3 target) override;

    float mRadius = 0;
};

}  // namespace velk::ZoEGame
