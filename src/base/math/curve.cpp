#include "base/math/curve.h"

#include <algorithm>
#include <cmath>

namespace velk {

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = startTime == endTime ? 0 : (endValue - startValue) / (endTime - startTime);
    return {{{startTime, startValue, 0, slope}, {endTime, endValue, slope, 0}}};
}

void Curve::AddKey(CurveKey key) {
    keys.insert(std::ranges::upper_bound(keys, key.time, {}, &CurveKey::time), key);
}

float Curve::Evaluate(float time) const {
    if (keys.empty())
        return 0;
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
    return from.value + t * (leaving + t * (3 * rise - 2 * leaving - arriving + t * (leaving + arriving - 2 * rise)));
}

}  // namespace velk
