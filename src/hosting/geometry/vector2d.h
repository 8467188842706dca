#pragma once

#include <array>
#include <string>

#include "hosting/geometry/math_utils.h"

namespace velk::HostingServer {

/// A point or a direction on the ground plane. Division by zero is not guarded.
struct Vector2D {
    double X = 0, Z = 0;

    /// From `v1` to `v2`, in degrees from 0 up to 360; +X to +Z is 90.
    static double Angle(Vector2D v1, Vector2D v2);
    /// `org` moved by `dis` along the direction from `start` to `end`; `start` when there is no direction.
    static Vector2D LookAtDis(Vector2D start, Vector2D end, Vector2D org, double dis);

    constexpr Vector2D Sub(Vector2D vector) const { return {X - vector.X, Z - vector.Z}; }
    constexpr Vector2D Sum(Vector2D vector) const { return {X + vector.X, Z + vector.Z}; }
    constexpr Vector2D Mul(Vector2D vector) const { return {X * vector.X, Z * vector.Z}; }
    constexpr Vector2D Mul(double a) const { return {X * a, Z * a}; }
    constexpr Vector2D Div(double a) const { return {X / a, Z / a}; }
    Vector2D Normalize() const { return Div(Length()); }
    constexpr Vector2D Skew() const { return {-Z, X}; }

    constexpr double Dot(Vector2D vector) const { return X * vector.X + Z * vector.Z; }
    constexpr double Cross(Vector2D other) const { return X * other.Z - Z * other.X; }
    double Length() const { return std::sqrt(Dot(*this)); }
    double Distance(Vector2D pos) const { return std::sqrt(DistSquare(pos)); }
    constexpr double DistSquare(Vector2D pos) const { return Sub(pos).Dot(Sub(pos)); }

    /// Whether `pos` lies within `len` on both axes.
    bool Offset(Vector2D pos, double len) const { return std::abs(X - pos.X) <= len && std::abs(Z - pos.Z) <= len; }
    /// Where `pos` lies around this point: 1 to 4, from +X +Z towards -X. An axis counts as its positive side.
    constexpr int Quadrant(Vector2D pos) const { return pos.Z >= Z ? (pos.X >= X ? 1 : 2) : (pos.X >= X ? 4 : 3); }
    constexpr bool IsZero() const { return X == 0 && Z == 0; }
    constexpr bool operator==(const Vector2D& other) const {
        return DistSquare(other) < MathUtils::EQUAL_DISTANCE_SQUARED;
    }
    int GetHashCode() const;

    std::array<float, 3> ToFloat3() const { return {static_cast<float>(X), 0, static_cast<float>(Z)}; }
    /// In the navigation library's frame, which mirrors X.
    std::array<float, 3> ToDetourFloat3() const { return Vector2D{-X, Z}.ToFloat3(); }
    std::string GetPosStr() const;
    std::string ToString() const;
};

}  // namespace velk::HostingServer
