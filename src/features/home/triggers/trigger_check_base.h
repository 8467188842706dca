#pragma once

#include <vector>

#include "base/math/vector.h"

namespace velk::ZoEGame {

/// An area in the world, tested against a point each frame: a circle, a rectangle or a sector on the ground, within a
/// height band about its centre. Made with (id, centre, parameter lists); a list shorter than its shape needs leaves
/// those fields at zero.
class TriggerCheckBase {
public:
    TriggerCheckBase(int triggerID, Vector3 pos) : Pos(pos), TriggerID(triggerID) {}
    virtual ~TriggerCheckBase() = default;

    /// Whether `target` is inside, kept in `IsTriggered`. A disabled trigger answers false and keeps its last result.
    virtual bool Check(Vector3 target) = 0;
    /// Within `down` below and `up` above the centre; false while disabled.
    virtual bool CheckHeight(Vector3 target, float up, float down) const;
    /// A shape with a direction takes it from three values.
    virtual void SetDir(const std::vector<float>& /*values*/) {}

    void SetPos(Vector3 pos) { Pos = pos; }
    void SetEnable(bool enable) { mIsEnable = enable; }

    bool IsTriggered = false;
    Vector3 Pos;
    int TriggerID;
    float mUpHeight = 0;
    float mDownHeight = 0;
    bool mIsEnable = true;

protected:
    /// (down, up) from a list of two or more values.
    void ReadHeights(const std::vector<float>& values);
    bool Decide(bool inside) { return IsTriggered = inside; }
};

}  // namespace velk::ZoEGame
