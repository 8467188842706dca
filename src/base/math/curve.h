#pragma once

#include <vector>

namespace velk {

struct CurveKey {
    float time = 0;
    float value = 0;
    /// Slopes. An infinite one holds the segment at its first key's value.
    float inTangent = 0;
    float outTangent = 0;

    bool operator==(const CurveKey&) const = default;
};

/// A cubic Hermite curve that stays at its end values outside its keys.
struct Curve {
    /// In order of time.
    std::vector<CurveKey> keys;

    static Curve Linear(float startTime, float startValue, float endTime, float endValue);

    /// After any key of the same time.
    void AddKey(CurveKey key);
    /// The new key's index; -1, and no change, when there is a key at that time already.
    int TryAddKey(CurveKey key);
    /// The same, and the new key and those beside it get the slope of the line between their own neighbours.
    int TryAddSmoothKey(float time, float value);
    /// 0 without keys.
    float Evaluate(float time) const;

    bool operator==(const Curve&) const = default;
};

}  // namespace velk
