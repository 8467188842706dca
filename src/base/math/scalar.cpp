/*
 * Holds the longer scalar routines: decimal rounding and a damped spring step.
 */
#include "base/math/scalar.h"

namespace velk {

double Math::Round(double value, int decimals) {
    // From here on a double has no fraction to round.
    constexpr double WHOLE = 1e16;
    const double scale = std::pow(10.0, decimals);
    // 1.25 to one decimal becomes 12.5, then 12, then 1.2.
    return std::abs(value) < WHOLE ? std::nearbyint(value * scale) / scale : value;
}

float Math::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The lower bound keeps a zero smoothing time from dividing by zero.
    const float omega = 2 / std::max(smoothTime, 1e-4f);
    const float decay = std::exp(-omega * deltaTime);
    const float offset = current - target;
    const float drift = (velocity + omega * offset) * deltaTime;
    const float nextOffset = (offset + drift) * decay;
    // A change of sign means the step passed the target, so it stops there at rest.
    if (offset * nextOffset < 0) {
        velocity = 0;
        return target;
    }
    velocity = (velocity - omega * drift) * decay;
    return target + nextOffset;
}

}  // namespace velk
