#pragma once

#include "base/math/color.h"
#include "base/math/vector.h"

namespace velk {

/// Thin lines in the world that help a developer see. Main thread only.
struct DebugLines {
    /// Every camera shows it in this frame, over all else that it draws.
    static void Draw(Vector3 from, Vector3 to, Color color);
};

}  // namespace velk
