#pragma once

#include "hosting/geometry/vector3d.h"

namespace velk::HostingServer {

/// A rectangle on the ground that faces some way.
struct Rectangle {
    /// Across the facing.
    double Length = 0;
    /// Along the facing.
    double Width = 0;
    /// Flat, and of length 1.
    Vector3D Direction;
    Vector3D CenterPos;

    static Rectangle Create(Vector3D pos, Vector3D dir, double length, double width) {
        return {length, width, dir.Normalize(false), pos};
    }
    /// The centre of a rectangle that reaches `width` ahead of `pos`. `dir` is not normalised.
    static Vector3D GetRectCenter(Vector3D pos, Vector3D dir, double width) { return pos.Sum(dir.Mul(width / 2)); }

    /// Grown by `offset1` all round. The front and back edges are inside, the sides outside.
    bool Contain2D(Vector3D pos, double offset1) const {
        const Vector3D relative = pos.Sub(CenterPos);
        return std::abs(relative.Dot2D(Direction)) <= Width / 2 + offset1 &&
               std::abs(relative.Dot2D(Direction.Skew())) < Length / 2 + offset1;
    }

    /// Half the diagonal.
    double GetRadius() const { return Vector2D{Length / 2, Width / 2}.Length(); }
};

}  // namespace velk::HostingServer
