/*
 * Finds where lines, rays, segments and circles meet in the plane. A line is an origin plus
 * multiples of its direction, and its `Reach` tells which multiples count. The line functions
 * choose reaches and hand over to `Intersect`, while the circle has a quadratic of its own. No
 * meeting gives an empty result.
 */
#include "engine/core/geometry/zoe_geometry_utility.h"

namespace velk {
namespace {

using IntersectionResult = ZoEGeometryUtility::IntersectionResult;

/// The multiples of its direction that a line reaches from its origin.
struct Reach {
    float min, max;

    bool Covers(float t) const { return t >= min && t <= max; }
};

constexpr float UNBOUNDED = std::numeric_limits<float>::infinity();
constexpr Reach SEGMENT{0, 1};
constexpr Reach RAY{0, UNBOUNDED};
constexpr Reach LINE{-UNBOUNDED, UNBOUNDED};

struct Line {
    Vector2 origin, direction;
    Reach reach;
};

// Crossing with one direction cancels it and leaves the other line's multiple. From (0, 0) along
// (2, 0) and from (1, -1) along (0, 2), `turn` is 4 and both multiples are 2 / 4 = 0.5, so the
// point is (1, 0).
IntersectionResult Intersect(const Line& first, const Line& second) {
    IntersectionResult result;
    const float turn = ZoEGeometryUtility::Cross(first.direction, second.direction);
    // Overlapping lines and directions of zero length end here too, before the divisions.
    if (turn == 0)
        return result;
    const Vector2 apart = second.origin - first.origin;
    const float alongFirst = ZoEGeometryUtility::Cross(apart, second.direction) / turn;
    const float alongSecond = ZoEGeometryUtility::Cross(apart, first.direction) / turn;
    if (first.reach.Covers(alongFirst) && second.reach.Covers(alongSecond))
        result.AddIntersectionPoint(first.origin + first.direction * alongFirst);
    return result;
}

/// Directions that are equal within the vectors' tolerance count as parallel too.
IntersectionResult IntersectUnlessAlike(const Line& first, const Line& second) {
    return first.direction == second.direction ? IntersectionResult() : Intersect(first, second);
}

}  // namespace

IntersectionResult ZoEGeometryUtility::RayToRayIntersection(Vector2 origin1, Vector2 direction1, Vector2 origin2,
                                                            Vector2 direction2) {
    return IntersectUnlessAlike({origin1, direction1.Normalized(), RAY}, {origin2, direction2.Normalized(), RAY});
}

IntersectionResult ZoEGeometryUtility::RayToLineSegmentIntersection(Vector2 origin, Vector2 direction, Vector2 start,
                                                                    Vector2 end) {
    return Intersect({origin, direction, RAY}, {start, end - start, SEGMENT});
}

IntersectionResult ZoEGeometryUtility::LineToLineIntersection(Vector2 start1, Vector2 end1, bool isSegmentLine1,
                                                              Vector2 start2, Vector2 end2, bool isSegmentLine2) {
    // The directions keep their full length, because the multiple 1 that ends `SEGMENT` has to
    // land on the end point.
    return IntersectUnlessAlike({start1, end1 - start1, isSegmentLine1 ? SEGMENT : LINE},
                                {start2, end2 - start2, isSegmentLine2 ? SEGMENT : LINE});
}

// Solves |offset + direction * t| = radius, so `direction` may have any length but zero. From (-5,
// 0) along (1, 0) to radius 3 around (0, 0), the discriminant is 25 - (25 - 9) = 9 and t is 2,
// then 8.
IntersectionResult ZoEGeometryUtility::RayToCircleIntersection(Vector2 origin, Vector2 direction, Vector2 center,
                                                               float radius, bool includeRayExtension) {
    IntersectionResult result;
    const Vector2 offset = origin - center;
    const float lead = Vector2::Dot(direction, offset);
    const float scale = direction.SqrMagnitude();
    const float discriminant = lead * lead - scale * (offset.SqrMagnitude() - radius * radius);
    if (discriminant < 0 || scale == 0)
        return result;

    const auto add = [&](float t) {
        if (includeRayExtension || t > 0)
            result.AddIntersectionPoint(origin + direction * t);
    };
    const float halfChord = std::sqrt(discriminant);
    add((-lead - halfChord) / scale);
    // On a tangent both roots are the same point, which is added once.
    if (halfChord != 0)
        add((halfChord - lead) / scale);
    return result;
}

bool ZoEGeometryUtility::Inside(Vector3 p, Vector3 p1, Vector3 p2) {
    // Sorting each axis by itself lets the corners come in any order.
    const Vector3 low = Vector3::Min(p1, p2), high = Vector3::Max(p1, p2);
    return Reach{low.x, high.x}.Covers(p.x) && Reach{low.y, high.y}.Covers(p.y) && Reach{low.z, high.z}.Covers(p.z);
}

}  // namespace velk
