#pragma once

#include <cmath>

#include "base/math/vector.h"

namespace velk {

/// No axis is infinite or not a number: a vector that may be written to a transform or handed to the collision world.
inline bool IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

inline bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace velk
