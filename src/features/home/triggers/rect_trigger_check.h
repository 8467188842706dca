#pragma once

#include "features/home/triggers/trigger_check_base.h"

namespace velk::ZoEGame {

/// A rectangle about its centre: {full width across the direction, full length along it}, {down, up}, {direction}.
/// Its test is three-dimensional, so it narrows with the height difference.
class RectTriggerCheck final : public TriggerCheckBase {
public:
    RectTriggerCheck(int triggerID, Vector3 pos, const std::vector<std::vector<float>>& params);

    bool Check(Vector3 target) override;
    /// Three or more values, normalised and flattened; anything else faces +z.
    void SetDir(const std::vector<float>& values) override;

    float mXDis = 0;
    float mZDis = 0;
    Vector3 mDir;
};

}  // namespace velk::ZoEGame
