/*
 * Turns a finger's offset into a thumb position held by the stick's radius, and that position into
 * a deflection.
 */
#include "runtime/joystick/vorn_thumb.h"

#include <cmath>

namespace velk {

Vector2 VornThumb::Follow(Vector2 offset, bool xEnabled, bool yEnabled) const {
    // Rounding goes towards minus infinity: 0.5 becomes 0, but -0.5 becomes -1.
    Vector2 thumb(xEnabled ? std::floor(offset.x) : 0, yEnabled ? std::floor(offset.y) : 0);
    if (onlyInEdge)
        return thumb.Normalized() * (radius - thumbRadius);
    if (thumb.SqrMagnitude() > radius * radius)
        thumb = thumb.Normalized() * radius;
    return thumb;
}

Vector2 VornThumb::Deflection(Vector2 thumbPosition) const {
    return radius > 0 ? thumbPosition / radius : Vector2::Zero();
}

}  // namespace velk
