#pragma once

#include "base/math/vector.h"

namespace velk {

/// A rotation; the identity by default. Angles are degrees, and a yaw of +90 turns forward into right.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion Identity() { return {}; }
    /// Turns about z, then x, then y.
    static Quaternion Euler(Vector3 degrees);
    /// The identity for a zero axis.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// The identity when looking along zero.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    /// The shortest turn between two directions.
    static Quaternion FromTo(Vector3 from, Vector3 to);

    static Quaternion Slerp(Quaternion from, Quaternion to, float t) {
        return SlerpUnclamped(from, to, Math::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    /// Between the two, 0 to 180.
    static float Angle(Quaternion a, Quaternion b);

    /// Each in 0..360.
    Vector3 EulerAngles() const;
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    /// The identity for zero.
    Quaternion Normalized() const;
    std::string ToString() const;

    /// `b` first, then `a`.
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }

    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        const Vector3 axis(q.x, q.y, q.z);
        const Vector3 twist = Vector3::Cross(axis, v) * 2;
        return v + twist * q.w + Vector3::Cross(axis, twist);
    }

    /// Equal within about a sixth of a degree.
    friend constexpr bool operator==(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w > 0.999999f;
    }
};

}  // namespace velk
