#pragma once

#include <memory>

#include "base/math/curve.h"

namespace velk::ZoEngine::Implement {

/// A curve that maps the x range `startX`..`endX` onto its own 0..1, and its output, clamped to 0..1, onto
/// `fromY`..`toY`. Shared between the curve group and the controllers that use it, not copied.
class AnimationCurveParam {
public:
    /// Stores the result in `curValue`. An empty range (`startX` = `endX`) or NaN reads the curve at its start.
    float CurveValue(float curX);

    Curve curve;
    float fromY = 0;
    float toY = 0;
    float startX = 0;
    float endX = 0;
    float curValue = 0;
};

}  // namespace velk::ZoEngine::Implement
