/*
 * Builds and samples curves made of keys. Adding and evaluating both use binary search, so the
 * keys must stay sorted by time; code that edits them directly has to keep that order.
 */
#include "base/math/curve.h"

#include <algorithm>
#include <cmath>

namespace velk {
namespace {

float Slope(float startTime, float startValue, float endTime, float endValue) {
    return startTime == endTime ? 0 : (endValue - startValue) / (endTime - startTime);
}

}  // namespace

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = Slope(startTime, startValue, endTime, endValue);
    // The inner tangents equal the slope, which makes the cubic a straight line; the outer two
    // play no part in evaluation.
    return {{{startTime, startValue, 0, slope}, {endTime, endValue, slope, 0}}};
}

void Curve::AddKey(CurveKey key) {
    keys.insert(std::ranges::upper_bound(keys, key.time, {}, &CurveKey::time), key);
}

int Curve::TryAddKey(CurveKey key) {
    const auto place = std::ranges::lower_bound(keys, key.time, {}, &CurveKey::time);
    // A time that is not a number has no place in the order and would break later searches.
    if (std::isnan(key.time) || (place != keys.end() && place->time == key.time))
        return -1;
    const auto added = keys.insert(place, key);
    return static_cast<int>(added - keys.begin());
}

int Curve::TryAddSmoothKey(float time, float value) {
    const int index = TryAddKey({time, value});
    if (index < 0)
        return index;
    const int last = static_cast<int>(keys.size()) - 1;
    // A key at either end stands in for its missing neighbour. Adding (1, 1) between (0, 0) and
    // (2, 4) gives slopes 1, 2 and 3; a lone key gets 0.
    for (int i = std::max(index - 1, 0); i <= std::min(index + 1, last); ++i) {
        const CurveKey& before = keys[std::max(i - 1, 0)];
        const CurveKey& after = keys[std::min(i + 1, last)];
        keys[i].inTangent = keys[i].outTangent = Slope(before.time, before.value, after.time, after.value);
    }
    return index;
}

float Curve::Evaluate(float time) const {
    if (keys.empty())
        return 0;
    // The first key strictly later than the time, so the span below is never zero, and of several
    // keys at one time the last applies.
    const auto next = std::ranges::upper_bound(keys, time, {}, &CurveKey::time);
    if (next == keys.begin())
        return next->value;
    const CurveKey& from = next[-1];
    if (next == keys.end() || std::isinf(from.outTangent) || std::isinf(next->inTangent))
        return from.value;

    // As powers of t, so that the higher terms of a straight line vanish exactly.
    const float span = next->time - from.time;
    const float t = (time - from.time) / span;
    const float rise = next->value - from.value;
    const float leaving = from.outTangent * span;
    const float arriving = next->inTangent * span;
    // With values 0 to 4 over a span of 2 and both slopes 2, rise, leaving and arriving are all 4:
    // the higher terms are 12 - 8 - 4 = 0 and 4 + 4 - 8 = 0.
    return from.value + t * (leaving + t * (3 * rise - 2 * leaving - arriving + t * (leaving + arriving - 2 * rise)));
}

}  // namespace velk
