#pragma once

#include "base/math/vector.h"

namespace velk::ZoEGame {

/// Where a decoration stands on its furniture: its origin in the furniture's own frame, and its Euler angles less
/// the furniture's.
struct BuildOffset {
    Vector3 PosOffset;
    Vector3 DirOffset;
};

}  // namespace velk::ZoEGame
