/*
 * Converts between yaw angles and grid facings, and turns offsets to match. The functions share no
 * state but one convention: `LEFT` is a yaw of 90, so a left turn from a real facing adds 90
 * degrees.
 */
#include "features/home/grid/build_utils.h"

namespace velk::ZoEGame {

EBuildDir BuildUtils::GetEBuildDir(float angleY) {
    float a = angleY;
    if (a > 180)
        a -= 360;
    else if (a < -180)
        a += 360;
    if (a > -45 && a <= 45)
        return EBuildDir::DOWN;
    if (a > 45 && a <= 135)
        return EBuildDir::LEFT;
    // 270 has become -90 by now and lands here, so the angles of `GetBuildDirAngle` convert back
    // to their own facings.
    if (a > -135 && a <= -45)
        return EBuildDir::RIGHT;
    return EBuildDir::UP;
}

float BuildUtils::GetBuildDirAngle(EBuildDir dir) {
    switch (dir) {
        case EBuildDir::LEFT: return 90;
        case EBuildDir::UP: return 180;
        case EBuildDir::RIGHT: return 270;
        default: return 0;
    }
}

EBuildDir BuildUtils::TurnLeft(EBuildDir dir) {
    switch (dir) {
        case EBuildDir::LEFT: return EBuildDir::UP;
        case EBuildDir::UP: return EBuildDir::RIGHT;
        case EBuildDir::RIGHT: return EBuildDir::DOWN;
        default: return EBuildDir::LEFT;
    }
}

EBuildDir BuildUtils::TurnRight(EBuildDir dir) {
    switch (dir) {
        case EBuildDir::LEFT: return EBuildDir::DOWN;
        case EBuildDir::UP: return EBuildDir::LEFT;
        case EBuildDir::RIGHT: return EBuildDir::UP;
        default: return EBuildDir::RIGHT;
    }
}

// Quarter turns only swap and negate x and z, so no rounding creeps in: with `LEFT`, (1, 0, 2)
// becomes (2, 0, -1).
Vector3 BuildUtils::TurnToGrid(EBuildDir dir, Vector3 offset) {
    switch (dir) {
        case EBuildDir::LEFT: return {offset.z, offset.y, -offset.x};
        case EBuildDir::UP: return {-offset.x, offset.y, -offset.z};
        case EBuildDir::RIGHT: return {-offset.z, offset.y, offset.x};
        default: return offset;
    }
}

}  // namespace velk::ZoEGame
