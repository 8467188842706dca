/*
 * Keeps a growing rectangle with rounded ends and finds points on its outline. From the bounds it
 * derives two circle centres, one for each end, and an inner rectangle that marks the straight
 * part between them. Both closest-point methods read these derived values, so the bounds must have
 * been set through `UpdatePoint` or the two-argument `ResetRectangle` before.
 */
#include "engine/core/geometry/round_conner_rectangle.h"

#include "engine/core/geometry/zoe_geometry_utility.h"

namespace velk {

void RoundConnerRectangle::UpdatePoint(Vector2 point) {
    ResetRectangle(Vector2::Min(m_min, point), Vector2::Max(m_max, point));
}

void RoundConnerRectangle::ResetRectangle(Vector2 min, Vector2 max) {
    m_min = min;
    m_max = max;
    UpdateRoundCenterAndRadius();
    UpdateInnerRectange();
}

// Grows the bounds only; the circle centres and the inner rectangle keep their values until
// `UpdatePoint` or the two-argument `ResetRectangle` runs.
void RoundConnerRectangle::UpdateX(float x) {
    m_min.x = std::min(m_min.x, x);
    m_max.x = std::max(m_max.x, x);
}

void RoundConnerRectangle::UpdateY(float y) {
    m_min.y = std::min(m_min.y, y);
    m_max.y = std::max(m_max.y, y);
}

void RoundConnerRectangle::ResetRectangle() {
    m_min = EMPTY_MIN;
    m_max = EMPTY_MAX;
}

void RoundConnerRectangle::UpdateRoundCenterAndRadius() {
    const Vector2 inset = Vector2::One() * ConnerRaidus();
    m_roundCenterMin = m_min + inset;
    m_roundCenterMax = m_max - inset;
}

void RoundConnerRectangle::UpdateInnerRectange() {
    const float aspect = RectangeAspect();
    // With no longer axis there is no straight part, so the inner rectangle shrinks to a point.
    if (aspect == 1) {
        m_innerRectangelMin = m_innerRectangelMax = Center();
        return;
    }
    // Cuts off the ends along one axis only. Bounds from (0, 0) to (4, 2) with a radius of 1 and
    // an aspect above 1 give an inner rectangle from (1, 0) to (3, 2), with circle centres at (1,
    // 1) and (3, 1).
    const Vector2 inset = aspect > 1 ? Vector2(ConnerRaidus(), 0) : Vector2(0, ConnerRaidus());
    m_innerRectangelMin = m_min + inset;
    m_innerRectangelMax = m_max - inset;
}

Vector2 RoundConnerRectangle::SnapToSide(Vector2 point) const {
    const float x = Math::Clamp(point.x, m_min.x, m_max.x);
    const float y = Math::Clamp(point.y, m_min.y, m_max.y);
    // Of sides that are equally near, the first wins.
    const Vector2 onSides[] = {{m_min.x, y}, {m_max.x, y}, {x, m_min.y}, {x, m_max.y}};
    // Each candidate differs from the clamped point in one coordinate, so the sum is the true
    // distance. In bounds from (0, 0) to (4, 2), the point (1, 1.5) is 0.5 from the upper side and
    // becomes (1, 2).
    return std::ranges::min(onSides, {}, [&](Vector2 side) { return std::abs(side.x - x) + std::abs(side.y - y); });
}

Vector2 RoundConnerRectangle::ClosestPointOnRectangle(Vector2 point) const {
    const Vector2 snapped = SnapToSide(point);
    const float along = AlongLongAxis(snapped);
    const bool isLowEnd = along <= AlongLongAxis(m_innerRectangelMin);
    if (!isLowEnd && along < AlongLongAxis(m_innerRectangelMax))
        return snapped;
    // Beyond the straight part the point is moved onto the circle of that end. With centre (1, 1)
    // and radius 1, the corner (0, 2) becomes about (0.29, 1.71).
    const Vector2 center = isLowEnd ? m_roundCenterMin : m_roundCenterMax;
    const float angle = std::atan2(snapped.y - center.y, snapped.x - center.x);
    return center + Vector2(std::cos(angle), std::sin(angle)) * ConnerRaidus();
}

std::optional<Vector2> RoundConnerRectangle::LeaveCircle(Vector2 origin, Vector2 direction, Vector2 center) const {
    const auto hits = ZoEGeometryUtility::RayToCircleIntersection(origin, direction, center, ConnerRaidus(), false);
    return hits.IntersectionPointCount() > 0 ? std::optional(hits.IntersectionPointList().back()) : std::nullopt;
}

// Follows the ray from `centerTarget` through `point` and returns where it meets the outline,
// trying the straight sides before the ends. If nothing is hit, `point` comes back unchanged.
Vector2 RoundConnerRectangle::ClosestPointOnRoundRectange(Vector2 point, Vector2 centerTarget) const {
    const Vector2 direction = point - centerTarget;
    const Vector2 low = m_innerRectangelMin, high = m_innerRectangelMax;

    for (const auto& [start, opposite] : {std::pair(low, high), std::pair(high, low)}) {
        // Keeps the start's coordinate on the short axis, so the two rounds give the two long
        // sides: for the inner rectangle (1, 0) to (3, 2), first y = 0 and then y = 2.
        const Vector2 end = RectangeAspect() < 1 ? Vector2(start.x, opposite.y) : Vector2(opposite.x, start.y);
        const auto hits = ZoEGeometryUtility::RayToLineSegmentIntersection(centerTarget, direction, start, end);
        if (hits.IntersectionPointCount() > 0)
            return hits.IntersectionPointList().front();
    }
    // A hit counts only beyond the inner rectangle, since the other half of the circle lies inside
    // the shape.
    if (const auto hit = LeaveCircle(centerTarget, direction, m_roundCenterMin);
        hit && AlongLongAxis(*hit) < AlongLongAxis(low))
        return *hit;
    if (const auto hit = LeaveCircle(centerTarget, direction, m_roundCenterMax);
        hit && AlongLongAxis(*hit) > AlongLongAxis(high))
        return *hit;
    return point;
}

}  // namespace velk
