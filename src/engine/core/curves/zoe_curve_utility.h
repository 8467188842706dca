#pragma once

#include "base/math/curve.h"

namespace velk {

/// Edits single curves. A key is found by its exact time, except by `IsKeyFrame`.
struct ZoECurveUtility {
    /// Takes null.
    static void ClearCurve(Curve* curve);
    /// Makes `lp` a copy of `rp`.
    static void CopyCurve(Curve& lp, const Curve& rp);
    /// Shifts the values, not the times.
    static void CurveMoveShift(Curve& acx, float shift_x);
    /// The key keeps its tangents.
    static void ModifyCurveKey(Curve& curve, float time, float value);
    static void RemoveKey(Curve& curve, float time);
    /// Whether a key is less than 0.01 s away.
    static bool IsKeyFrame(const Curve& curve, float time);
    /// 0 without keys.
    static float GetEndTime(const Curve& curve);
};

}  // namespace velk
