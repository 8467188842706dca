/*
 * Edits and queries the key list of a curve in place. Changing or removing a key at a time that
 * has none does nothing.
 */
#include "engine/core/curves/zoe_curve_utility.h"

#include <algorithm>
#include <cmath>

namespace velk {

void ZoECurveUtility::ClearCurve(Curve* curve) {
    if (curve)
        curve->keys.clear();
}

void ZoECurveUtility::CopyCurve(Curve& lp, const Curve& rp) {
    lp = rp;
}

void ZoECurveUtility::CurveMoveShift(Curve& acx, float shift_x) {
    for (CurveKey& key : acx.keys)
        key.value += shift_x;
}

void ZoECurveUtility::ModifyCurveKey(Curve& curve, float time, float value) {
    if (const auto key = std::ranges::find(curve.keys, time, &CurveKey::time); key != curve.keys.end())
        key->value = value;
}

void ZoECurveUtility::RemoveKey(Curve& curve, float time) {
    if (const auto key = std::ranges::find(curve.keys, time, &CurveKey::time); key != curve.keys.end())
        curve.keys.erase(key);
}

bool ZoECurveUtility::IsKeyFrame(const Curve& curve, float time) {
    // The limit itself is excluded: for a key at 1.0, a time of 1.005 matches and 1.02 does not.
    return std::ranges::any_of(curve.keys, [time](const CurveKey& key) { return std::abs(key.time - time) < 0.01f; });
}

float ZoECurveUtility::GetEndTime(const Curve& curve) {
    // Reads the last key in the list, so the keys must be in order of time.
    return curve.keys.empty() ? 0 : curve.keys.back().time;
}

}  // namespace velk
