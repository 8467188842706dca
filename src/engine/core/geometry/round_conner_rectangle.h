#pragma once

#include <optional>

#include "base/math/vector.h"

namespace velk {

/// A rectangle whose short ends are half circles. It starts empty and is grown from points.
class RoundConnerRectangle {
public:
    Vector2 Min() const { return m_min; }
    Vector2 Max() const { return m_max; }
    Vector2 Center() const { return (m_min + m_max) / 2; }
    Vector2 Size() const { return m_max - m_min; }
    Vector2 Extends() const { return Size() / 2; }
    float ConnerRaidus() const { return std::min(Extends().x, Extends().y); }
    float RectangeAspect() const { return Extends().x / Extends().y; }

    /// Takes x and z.
    void UpdatePoint(Vector3 point) { UpdatePoint(Vector2(point.x, point.z)); }
    void UpdatePoint(Vector2 point);
    void ResetRectangle(Vector2 min, Vector2 max);

    // These three change the bounds only; the two below them bring the outline up to date.
    void UpdateX(float x);
    void UpdateY(float y);
    void ResetRectangle();
    void UpdateRoundCenterAndRadius();
    void UpdateInnerRectange();

    /// The point of the outline that the nearest point of the bounding rectangle's sides leads to.
    Vector2 ClosestPointOnRectangle(Vector2 point) const;
    /// Where the ray from `centerTarget` through `point` crosses the outline; `point` itself when it does not.
    Vector2 ClosestPointOnRoundRectange(Vector2 point, Vector2 centerTarget) const;

private:
    static constexpr float LARGEST = std::numeric_limits<float>::max();
    static constexpr Vector2 EMPTY_MIN{LARGEST, LARGEST};
    static constexpr Vector2 EMPTY_MAX{-LARGEST, -LARGEST};

    float AlongLongAxis(Vector2 point) const { return RectangeAspect() >= 1 ? point.x : point.y; }
    Vector2 SnapToSide(Vector2 point) const;
    std::optional<Vector2> LeaveCircle(Vector2 origin, Vector2 direction, Vector2 center) const;

    Vector2 m_min = EMPTY_MIN, m_max = EMPTY_MAX;
    Vector2 m_roundCenterMin = EMPTY_MIN, m_roundCenterMax = EMPTY_MAX;
    /// The straight part, between the two round ends.
    Vector2 m_innerRectangelMin = EMPTY_MIN, m_innerRectangelMax = EMPTY_MAX;
};

}  // namespace velk
