#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/containers/ordered_map.h"
#include "base/math/curve.h"
#include "base/math/quaternion.h"
#include "runtime/assets/asset.h"

namespace velk {

/// How a path is played past its end.
enum class MotionType { once, loop, pingpong, oncepingpong };

/// Only `tangent` means anything to the path itself; the others are for its user.
enum class RotationType { self, tangent, target, lookcurve };

/// A stored motion path: position and rotation over time, in seconds.
class CurveHolderNew final : public Asset {
public:
    /// Animator state names by time.
    using AnimationStates = OrderedMap<float, std::string>;

    CurveHolderNew() = default;
    CurveHolderNew(const CurveHolderNew& other);

    /// The last key of the position and angle curves.
    float MaxTime() const;
    /// When the motion is over; 2^63 for those that repeat.
    float EndTime() const;
    bool TimeOut(float time) const { return EndTime() < time; }

    /// Adds to all ten curves and gives the smallest of the new indices: -1 when any had a key at that time.
    int AddKey(float time, Vector3 position = {}, Vector3 eulerAngles = {});
    int AddKeyOnlyPos(float time, Vector3 position) { return AddKey(time, position); }
    int AddKeyOnlyAngles(float time, Vector3 eulerAngles) { return AddKey(time, {}, eulerAngles); }
    void ModifyKey(float time, Vector3 position, Vector3 eulerAngles);
    void RemoveKey(float time);
    void Clear();
    /// Gives the rotation curves a flat key wherever `anglex` has one and they have none.
    void CoverEulerAnglesToRotation();

    Vector3 GetPosOfCurve(float t) const;
    Vector3 GetAnglesOfCurve(float t) const;
    /// Not normalised.
    Quaternion GetRotationOfCurve(float t) const;
    Vector3 GetStartPosition() const { return GetPosOfCurve(0); }
    Vector3 GetEndPosition() const { return GetPosOfCurve(MaxTime()); }
    Quaternion GetStartRotation() const { return GetRotationOfCurve(0); }
    Quaternion GetEndRotation() const { return GetRotationOfCurve(MaxTime()); }

    Vector3 GetPositionByType(float time) const;
    /// Wraps the time whatever `mType` is. For `tangent`, the turn from the position vector to the way ahead.
    Quaternion GetRotationByType(float time) const;
    /// The times, to two decimals, at which all position and angle curves have a key.
    std::vector<float> GetFixedFrameTimes() const;

    static std::vector<std::string> CoverAnimationDictToList(const AnimationStates& dict);
    /// A time that does not parse is 0. Throws `IndexOutOfRangeException` for a list of odd length.
    static AnimationStates CoverListToAnimationDict(const std::vector<std::string>& list);

    Curve anglex, angley, anglez;
    Curve posx, posy, posz;
    MotionType mType = MotionType::loop;
    RotationType rType = RotationType::self;
    /// Whether the path is meant in its parent's space.
    bool isLocal = true;
    Curve rotx, roty, rotz, rotw;
    /// Times and state names in turn.
    std::optional<std::vector<std::string>> animationStateData;

private:
    /// Where on the curves the motion is after `time`.
    float CurveTime(float time) const;
};

}  // namespace velk
