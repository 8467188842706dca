#pragma once

#include <vector>

#include "base/math/vector.h"

namespace velk {

/// Intersections in the plane, and two tests of points in space. Parallel lines never meet.
struct ZoEGeometryUtility {
    class IntersectionResult {
    public:
        const std::vector<Vector2>& IntersectionPointList() const { return m_intersectionPoints; }
        int IntersectionPointCount() const { return static_cast<int>(m_intersectionPoints.size()); }
        void AddIntersectionPoint(Vector2 p) { m_intersectionPoints.push_back(p); }

    private:
        std::vector<Vector2> m_intersectionPoints;
    };

    static float Cross(Vector2 vector1, Vector2 vector2) { return vector1.x * vector2.y - vector1.y * vector2.x; }

    static IntersectionResult RayToRayIntersection(Vector2 origin1, Vector2 direction1, Vector2 origin2,
                                                   Vector2 direction2);
    static IntersectionResult RayToLineSegmentIntersection(Vector2 origin, Vector2 direction, Vector2 start,
                                                           Vector2 end);
    /// A line that is no segment goes on past both its points.
    static IntersectionResult LineToLineIntersection(Vector2 start1, Vector2 end1, bool isSegmentLine1, Vector2 start2,
                                                     Vector2 end2, bool isSegmentLine2);
    /// In order along the ray. The extension is what lies at and behind its origin.
    static IntersectionResult RayToCircleIntersection(Vector2 origin, Vector2 direction, Vector2 center, float radius,
                                                      bool includeRayExtension);

    /// Strictly closer than `dist`.
    static bool EqualsPos(Vector3 start, Vector3 end, float dist) { return (end - start).SqrMagnitude() < dist * dist; }
    /// In or on the box that has `p1` and `p2` as opposite corners.
    static bool Inside(Vector3 p, Vector3 p1, Vector3 p2);
};

}  // namespace velk
