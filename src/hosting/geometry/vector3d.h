#pragma once

#include <optional>
#include <span>
#include <vector>

#include "base/math/vector.h"
#include "hosting/geometry/vector2d.h"

namespace velk {
class Value;

namespace ZoEGame::Message {
class DVector3;
}
}  // namespace velk

namespace velk::HostingServer {

/// A point or a direction in space, where Y is height, or the null vector. Whatever is computed is not null.
/// Division by zero is not guarded.
class Vector3D {
public:
    static constexpr double EPSILON = 1e-6;

    /// The null vector. A plain copy of it is null too; `Clone` makes one that is not.
    constexpr Vector3D() = default;
    constexpr Vector3D(double x, double y, double z) : X(x), Y(y), Z(z), _notNull(true) {}
    constexpr Vector3D(Vector3 vector3) : Vector3D(vector3.x, vector3.y, vector3.z) {}
    explicit Vector3D(const ZoEGame::Message::DVector3& dVector3);

    static constexpr Vector3D Null() { return {}; }
    static constexpr Vector3D Zero() { return {0, 0, 0}; }
    /// From the first three numbers; fewer throw `ArgumentException`.
    static Vector3D Create(std::span<const float> pos);
    /// The same, from hundredths.
    static Vector3D CreateByIntArray(std::span<const int> pos);

    constexpr bool IsNull() const { return !_notNull; }
    constexpr void SetNull() { _notNull = false; }
    constexpr Vector3D Clone() const { return {X, Y, Z}; }

    constexpr Vector3 ToVector3() const {
        return {static_cast<float>(X), static_cast<float>(Y), static_cast<float>(Z)};
    }
    constexpr operator Vector3() const { return ToVector3(); }
    constexpr Vector2D ToVector2D() const { return {X, Z}; }
    ZoEGame::Message::DVector3 ToMsg() const;
    static std::vector<ZoEGame::Message::DVector3> ToMsg(std::span<const Vector3D> vectors);
    /// To and from the navigation library's frame, which mirrors X.
    std::array<float, 3> ToDetourFloat3() const;
    constexpr Vector3D ToServFromDetour() const { return {-X, Y, Z}; }

    /// Never finds one: navigation belongs to the game logic. It takes a sender's id of 32 or 64 bits.
    static std::optional<std::vector<Vector3D>> FindPaths(std::int64_t /*senderOrNull*/, Vector3D /*startPos*/,
                                                          Vector3D /*endPos*/) {
        return std::nullopt;
    }

    constexpr Vector3D Sub(Vector3D pos) const { return {X - pos.X, Y - pos.Y, Z - pos.Z}; }
    constexpr Vector3D Sum(Vector3D pos) const { return {X + pos.X, Y + pos.Y, Z + pos.Z}; }
    constexpr Vector3D Mul(double multi) const { return {X * multi, Y * multi, Z * multi}; }
    constexpr Vector3D Div(double div) const { return {X / div, Y / div, Z / div}; }
    constexpr Vector3D Cross(Vector3D other) const {
        return {Y * other.Z - Z * other.Y, Z * other.X - X * other.Z, X * other.Y - Y * other.X};
    }
    constexpr Vector3D Skew() const { return {-Z, Y, X}; }
    constexpr double Dot2D(Vector3D pos) const { return X * pos.X + Z * pos.Z; }
    constexpr double Dot3D(Vector3D pos) const { return X * pos.X + Y * pos.Y + Z * pos.Z; }

    /// On the ground plane.
    double Distance(Vector3D pos) const { return std::sqrt(Distance2DSquared(pos)); }
    constexpr double Distance2DSquared(Vector3D pos) const { return Distance2DSquared(pos.ToVector2D()); }
    constexpr double Distance2DSquared(Vector2D pos) const { return ToVector2D().DistSquare(pos); }
    double Distance3D(Vector3D pos) const { return std::sqrt(DistanceSquared(pos)); }
    constexpr double DistanceSquared(Vector3D pos) const { return Sub(pos).Dot3D(Sub(pos)); }
    double DiffHeight(Vector3D pos) const { return std::abs(Y - pos.Y); }
    /// The largest difference on one axis.
    double ApproximateDistanceIgnoreY(Vector3D o) const { return std::max(std::abs(X - o.X), std::abs(Z - o.Z)); }
    double ApproximateDistance(Vector3D o) const { return std::max(ApproximateDistanceIgnoreY(o), DiffHeight(o)); }

    /// Flat unless `isNeedY`; +Z when there is no direction.
    Vector3D Normalize(bool isNeedY) const;
    /// The length, despite its name.
    double GetNormalize() const { return std::sqrt(Dot3D(*this)); }
    /// `v` scaled to the length `r`.
    static Vector3D GetmR(Vector3D v, double r) { return v.Div(std::sqrt(v.Dot3D(v) / (r * r))); }

    /// Turns `vector` about the axis `center` by minus `degree`, in single precision.
    static Vector3D GetRotate(Vector3D center, Vector3D vector, double degree);
    /// On the ground plane; clockwise takes +Z to +X.
    Vector3D RotateCW(double degree) const { return RotateRad(MathUtils::ToRadians(degree), true); }
    Vector3D RotateRad(double radians, bool cw) const;
    static double Angle2D(Vector3D v1, Vector3D v2) { return Vector2D::Angle(v1.ToVector2D(), v2.ToVector2D()); }
    /// In degrees, 0 to 180.
    static double Angle3D(Vector3D v1, Vector3D v2);

    bool IsZero() const { return IsZero2D() && std::abs(Y) < EPSILON; }
    bool IsZero2D() const { return std::abs(X) < EPSILON && std::abs(Z) < EPSILON; }
    bool IsLegal() const { return IsLegal(X) && IsLegal(Y) && IsLegal(Z); }
    static bool IsLegal(double val) { return std::isfinite(val); }

    /// A point in a ball around this one, more likely near its centre.
    Vector3D Random(double radius) const;
    /// The same, for a radius drawn between the two: the point can lie inside `minRadius`.
    Vector3D Random(double minRadius, double maxRadius) const;

    constexpr bool operator==(const Vector3D& other) const {
        return DistanceSquared(other) < MathUtils::EQUAL_DISTANCE_SQUARED;
    }
    /// Unlike `==`, these ignore the height.
    bool Equals(const Value& obj) const;
    int GetHashCode() const { return ToVector2D().GetHashCode(); }
    std::string ToString() const;

    double X = 0, Y = 0, Z = 0;

private:
    bool _notNull = false;
};

}  // namespace velk::HostingServer
