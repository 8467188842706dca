#pragma once

#include "base/math/color.h"
#include "base/math/matrix4.h"
#include "engine/core/util/sys_util.h"

namespace velk::Utils {

/// The engine layer's small conversions, with the game's own additions.
struct SysUtil : ZoEngine::Implement::SysUtil {
    /// Switches the drawings below. The engine layer's flag of this name is another.
    static inline bool isDebug = true;

    /// Keys and key codes are the same numbers.
    static int TransKeyToKeyCode(int key) { return key; }
    static int TransKeyCodeToKey(int code) { return code; }

    /// The box's twelve edges, for this frame.
    static void DrawDebugBounds(const Bounds& bound, const Matrix4& mtx, Color col);
    /// For `origin`, see `MathUtil::DimensionToBound`.
    static void DrawDebugDimension(Vector3 dim, int origin, Vector3 pos, Color col);
};

}  // namespace velk::Utils
