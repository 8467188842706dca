/*
 * Evaluates a curve over an x range and scales the result to a y range.
 */
#include "camera/animation_curve_param.h"

#include <cmath>

#include "base/math/scalar.h"

namespace velk::ZoEngine::Implement {

float AnimationCurveParam::CurveValue(float curX) {
    float x = (curX - startX) / (endX - startX);
    // 0/0 gives NaN, which becomes 0 like negative infinity; positive infinity goes on to
    // Evaluate.
    if (!std::isfinite(x))
        x = std::isinf(x) && x > 0 ? x : 0;
    curValue = fromY + (toY - fromY) * Math::Clamp01(curve.Evaluate(x));
    return curValue;
}

}  // namespace velk::ZoEngine::Implement
