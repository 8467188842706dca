#pragma once

#include <array>
#include <optional>

#include "base/math/vector.h"

namespace velk {

/// From its lowest corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return Min() + Size() / 2; }

    /// The lower edges are inside, the upper ones outside.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }

    constexpr bool Overlaps(const Rect& other) const {
        return other.Max().x > x && other.x < Max().x && other.Max().y > y && other.y < Max().y;
    }

    bool operator==(const Rect&) const = default;
};

struct Ray {
    Vector3 origin;
    /// Of length 1, or zero.
    Vector3 direction;

    Ray() = default;
    Ray(Vector3 from, Vector3 towards) : origin(from), direction(towards.Normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// The points p with Dot(normal, p) + distance = 0.
struct Plane {
    Vector3 normal;
    float distance = 0;

    Plane() = default;
    Plane(Vector3 facing, Vector3 point) : normal(facing.Normalized()), distance(-Vector3::Dot(normal, point)) {}

    /// Positive on the side that the normal points to.
    constexpr float DistanceTo(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    /// How far along the ray it meets the plane; empty when it runs parallel or away.
    std::optional<float> Raycast(const Ray& ray) const;
};

/// A box along the axes. Its faces are inside.
struct Bounds {
    Vector3 center;
    /// Half of its size.
    Vector3 extents;

    static constexpr Bounds Between(Vector3 min, Vector3 max) { return {(min + max) / 2, (max - min) / 2}; }

    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr Vector3 Size() const { return extents * 2; }

    std::array<Vector3, 8> Corners() const;
    bool Contains(Vector3 point) const { return Intersects({point, {}}); }
    bool Intersects(const Bounds& other) const;
    /// Grows to hold `other`.
    void Encapsulate(const Bounds& other);
    /// How far along the ray it enters, 0 from inside; empty for a miss.
    std::optional<float> Raycast(const Ray& ray) const;

    bool operator==(const Bounds&) const = default;
};

}  // namespace velk
