#pragma once

#include <string>

#include "base/math/scalar.h"

namespace velk {

/// The arithmetic of every float vector `V`, built on its `Zip`, which combines two of them axis by axis, and `Sum`.
template <class V>
struct VectorArithmetic {
    static constexpr V Zero() { return {}; }
    static constexpr V One() {
        return V::Zip({}, {}, [](float, float) { return 1.0f; });
    }

    friend constexpr V operator+(V a, V b) {
        return V::Zip(a, b, [](float p, float q) { return p + q; });
    }
    friend constexpr V operator-(V a, V b) {
        return V::Zip(a, b, [](float p, float q) { return p - q; });
    }
    friend constexpr V operator*(V a, float k) {
        return V::Zip(a, a, [k](float p, float) { return p * k; });
    }
    friend constexpr V operator/(V a, float k) {
        return V::Zip(a, a, [k](float p, float) { return p / k; });
    }
    friend constexpr V operator*(float k, V a) { return a * k; }
    friend constexpr V operator-(V a) { return a * -1.0f; }
    friend constexpr V& operator+=(V& a, V b) { return a = a + b; }
    friend constexpr V& operator-=(V& a, V b) { return a = a - b; }
    friend constexpr V& operator*=(V& a, float k) { return a = a * k; }
    friend constexpr V& operator/=(V& a, float k) { return a = a / k; }
    /// Equal when closer than 1e-5.
    friend constexpr bool operator==(V a, V b) { return (a - b).SqrMagnitude() < 1e-10f; }

    /// Axis by axis.
    static constexpr V Scale(V a, V b) {
        return V::Zip(a, b, [](float p, float q) { return p * q; });
    }
    static constexpr V Min(V a, V b) {
        return V::Zip(a, b, [](float p, float q) { return std::min(p, q); });
    }
    static constexpr V Max(V a, V b) {
        return V::Zip(a, b, [](float p, float q) { return std::max(p, q); });
    }

    static constexpr float Dot(V a, V b) { return Scale(a, b).Sum(); }
    static float Distance(V a, V b) { return (a - b).Magnitude(); }

    /// In degrees, 0 to 180; 0 when either is zero.
    static float Angle(V a, V b) {
        const float lengths = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
        return lengths < 1e-15f ? 0 : std::acos(Math::Clamp(Dot(a, b) / lengths, -1.0f, 1.0f)) * Math::RAD_TO_DEG;
    }

    constexpr float SqrMagnitude() const { return Dot(Self(), Self()); }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }

    /// Zero for a vector too short to have a direction.
    V Normalized() const {
        const float length = Magnitude();
        return length > 1e-5f ? Self() / length : Zero();
    }

private:
    constexpr const V& Self() const { return static_cast<const V&>(*this); }
};

struct Vector2 : VectorArithmetic<Vector2> {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    static constexpr Vector2 Zip(Vector2 a, Vector2 b, auto combine) { return {combine(a.x, b.x), combine(a.y, b.y)}; }
    constexpr float Sum() const { return x + y; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }
    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
    std::string ToString() const;
};

/// Space is left-handed: x right, y up, z forward.
struct Vector3 : VectorArithmetic<Vector3> {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }

    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }

    /// From forward to right about up is +90.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        return Angle(from, to) * Math::Sign(Dot(axis, Cross(from, to)));
    }

    static constexpr Vector3 Zip(Vector3 a, Vector3 b, auto combine) {
        return {combine(a.x, b.x), combine(a.y, b.y), combine(a.z, b.z)};
    }

    constexpr float Sum() const { return x + y + z; }
    constexpr Vector2 Xy() const { return {x, y}; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    std::string ToString() const;
};

struct Vector4 : VectorArithmetic<Vector4> {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr Vector4(Vector3 xyz, float w) : x(xyz.x), y(xyz.y), z(xyz.z), w(w) {}

    static constexpr Vector4 Zip(Vector4 a, Vector4 b, auto combine) {
        return {combine(a.x, b.x), combine(a.y, b.y), combine(a.z, b.z), combine(a.w, b.w)};
    }

    constexpr float Sum() const { return x + y + z + w; }
    constexpr Vector3 Xyz() const { return {x, y, z}; }
    std::string ToString() const;
};

struct Vector2Int {
    int x = 0, y = 0;

    bool operator==(const Vector2Int&) const = default;
    std::string ToString() const;
};

struct Vector3Int {
    int x = 0, y = 0, z = 0;

    bool operator==(const Vector3Int&) const = default;
    std::string ToString() const;
};

}  // namespace velk
