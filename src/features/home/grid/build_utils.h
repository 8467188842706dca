#pragma once

#include "base/math/vector.h"
#include "features/home/grid/home_enums.h"

namespace velk::ZoEGame {

/// Facings and the yaw angles that they stand for, relative to the grid.
struct BuildUtils {
    /// The bucket of a yaw in degrees: (-45, 45] `DOWN`, (45, 135] `LEFT`, (-135, -45] `RIGHT`, else `UP`. The angle
    /// is brought into -180..180 by one step of 360 only, so 600 (240 after the step) is `UP`.
    static EBuildDir GetEBuildDir(float angleY);
    /// `LEFT` 90, `UP` 180, `RIGHT` 270, anything else 0.
    static float GetBuildDirAngle(EBuildDir dir);
    /// `LEFT` -> `UP` -> `RIGHT` -> `DOWN` -> `LEFT`; `NONE` and other values give `LEFT`.
    static EBuildDir TurnLeft(EBuildDir dir);
    /// The reverse; `DOWN`, `NONE` and other values give `RIGHT`.
    static EBuildDir TurnRight(EBuildDir dir);
    /// An offset given in the frame of a piece with this facing, in the grid's axes (`NONE` as `DOWN`).
    static Vector3 TurnToGrid(EBuildDir dir, Vector3 offset);
};

}  // namespace velk::ZoEGame
