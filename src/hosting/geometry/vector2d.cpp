/*
 * Works out the turn between two ground directions, a step along a direction, a hash and two text
 * forms.
 */
#include "hosting/geometry/vector2d.h"

#include <numbers>

#include "base/text/format.h"

namespace velk::HostingServer {

double Vector2D::Angle(Vector2D v1, Vector2D v2) {
    const Vector2D from = v1.Normalize();
    const Vector2D to = v2.Normalize();
    const double cosine = from.Dot(to);
    // Rounding can carry the cosine of parallel directions just past 1 or -1, where `acos` gives
    // NaN.
    if (MathUtils::FloatEqual(cosine, 1.0))
        return 0;
    if (MathUtils::FloatEqual(cosine, -1.0))
        return MathUtils::ToDegrees(std::numbers::pi);
    const double angle = std::acos(cosine);
    // `acos` stops at 180 degrees, so the cross product's sign picks the half: +X to -Z gives 270.
    return MathUtils::ToDegrees(from.Cross(to) < 0 ? 2 * std::numbers::pi - angle : angle);
}

Vector2D Vector2D::LookAtDis(Vector2D start, Vector2D end, Vector2D org, double dis) {
    return start == end ? start : org.Sum(end.Sub(start).Normalize().Mul(dis));
}

int Vector2D::GetHashCode() const {
    const std::hash<double> hash;
    return static_cast<int>((hash(X) * 397) ^ hash(Z));
}

std::string Vector2D::GetPosStr() const {
    return Format("({0},{1})", X, Z);
}

std::string Vector2D::ToString() const {
    return Format("[{0},{1}]", X, Z);
}

}  // namespace velk::HostingServer
