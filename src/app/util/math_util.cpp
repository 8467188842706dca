/*
 * Detects flat boxes, finds where two segments cross and sorts a point into one of nine regions
 * around a rectangle. Near-zero checks come before the divisions that need them.
 */
#include "app/util/math_util.h"

namespace velk::Utils {
namespace {

bool IsZero(float value) {
    return Math::Approximately(value, 0);
}

bool IsZero(Vector2 vector) {
    return IsZero(vector.x) && IsZero(vector.y);
}

bool AreParallel(Vector2 a, Vector2 b) {
    // Upright vectors have no slope, so they are settled before dividing by x.
    if (IsZero(a.x) || IsZero(b.x))
        return IsZero(a.x) && IsZero(b.x);
    return Math::Approximately(a.y / a.x, b.y / b.x);
}

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

int RegionOf(float value, float min, float max) {
    return value < min ? 0 : value > max ? 2 : 1;
}

}  // namespace

bool MathUtil::IsBoundsInvalide(const Bounds& bd) {
    const Vector3 size = bd.Size();
    return IsZero(size.x) || IsZero(size.y) || IsZero(size.z);
}

bool MathUtil::CrossPoint(Vector2 p0, Vector2 p1, Vector2 q0, Vector2 q1, Vector2& c) {
    c = Vector2::Zero();
    const Vector2 p = p1 - p0;
    const Vector2 q = q1 - q0;
    // Overlapping segments on one line also count as a miss.
    if (IsZero(p) || IsZero(q) || AreParallel(p, q))
        return false;

    // For (0,0)-(2,2) and (0,2)-(2,0) this is -4 / -8 = 0.5, so the point is (1,1).
    const float alongP = Cross(q0 - p0, q) / Cross(p, q);
    const Vector2 point = p0 + p * alongP;
    const float alongQ = IsZero(q.x) ? (point.y - q0.y) / q.y : (point.x - q0.x) / q.x;
    // The tolerance is a share of the length: 0.01 on a segment 100 long.
    const auto isOnSegment = [](float along) { return along > -FloatEpsilon && along < 1 + FloatEpsilon; };
    if (!isOnSegment(alongP) || !isOnSegment(alongQ))
        return false;
    c = point;
    return true;
}

Matrix4 MathUtil::GetPointRelativeRectMatrix(Vector2 pointInScreenSpace, Rect rectInGuiSpace) {
    const Vector2 point = ScreenPosToGUI(pointInScreenSpace);
    const Vector2 min = rectInGuiSpace.Min();
    const Vector2 max = rectInGuiSpace.Max();
    Matrix4 regions{{Vector4(), Vector4(), Vector4(), Vector4()}};
    // With a rectangle from (10,10) to (20,20), the point (25,15) sets (1, 2), and its distance
    // from the nearest point (20,15) is 5. Edges count as within.
    regions(RegionOf(point.y, min.y, max.y), RegionOf(point.x, min.x, max.x)) = 1;
    regions(3, 3) = Vector2::Distance(point, Vector2::Max(min, Vector2::Min(point, max)));
    return regions;
}

}  // namespace velk::Utils
