#pragma once

#include <optional>

#include "base/math/vector.h"

namespace velk::SpOctree {

/// A voxel, or a step between voxels.
struct Position {
    int X = 0, Y = 0, Z = 0;

    /// For callers to use; the octree neither sets nor reads it.
    static std::optional<Position> Default;

    /// Towards zero. What is huge or not a number gives a voxel outside every tree.
    static Position Truncate(Vector3 point);

    bool operator==(const Position&) const = default;
    constexpr Position operator+(Position other) const { return {X + other.X, Y + other.Y, Z + other.Z}; }
    constexpr Position operator-(Position other) const { return {X - other.X, Y - other.Y, Z - other.Z}; }
    constexpr Position operator*(int factor) const { return {X * factor, Y * factor, Z * factor}; }

    constexpr Vector3 ToVector3() const {
        return {static_cast<float>(X), static_cast<float>(Y), static_cast<float>(Z)};
    }
    std::string ToString() const;
};

}  // namespace velk::SpOctree
