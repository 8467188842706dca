#pragma once

#include "base/math/vector.h"

namespace velk {

/// Where a joystick's thumb sits for a finger, within the stick's radius.
struct VornThumb {
    /// Radius of the stick and of the thumb itself, in the control's units.
    float radius = 50;
    float thumbRadius = 20;
    /// The thumb always sits on the rim, `radius - thumbRadius` from the centre.
    bool onlyInEdge = false;

    /// For the finger at `offset` from the centre: each component is rounded down to a whole unit, that of a
    /// disabled axis is 0, and the result is held within the radius (or put on the rim).
    Vector2 Follow(Vector2 offset, bool xEnabled = true, bool yEnabled = true) const;
    /// The deflection that the game reads: the thumb's offset over the radius.
    Vector2 Deflection(Vector2 thumbPosition) const;
};

}  // namespace velk
