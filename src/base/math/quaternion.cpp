/*
 * Builds, blends and measures rotations, with glm doing much of the arithmetic. Inputs pass
 * through the small converters below, and directions are normalised first, so callers may give any
 * length. A zero direction is caught before it reaches glm.
 */
#include "base/math/quaternion.h"

#include <glm/gtc/quaternion.hpp>

#include "base/text/format.h"

namespace velk {
namespace {

glm::quat ToGlm(Quaternion q) {
    // The glm constructor takes w first, whereas Quaternion keeps it last.
    return {q.w, q.x, q.y, q.z};
}

Quaternion FromGlm(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}

glm::vec3 ToGlm(Vector3 v) {
    return {v.x, v.y, v.z};
}

float WrappedDegrees(double radians) {
    // Noise just below zero must not read as almost 360.
    const double degrees = radians * 180 / std::numbers::pi;
    // -90 becomes 270, while -0.00001 becomes 0.
    return static_cast<float>(degrees < -1e-4 ? degrees + 360 : std::max(degrees, 0.0));
}

}  // namespace

Quaternion Quaternion::Euler(Vector3 degrees) {
    return AngleAxis(degrees.y, Vector3::Up()) * AngleAxis(degrees.x, Vector3::Right()) *
           AngleAxis(degrees.z, Vector3::Forward());
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    axis = axis.Normalized();
    return axis == Vector3::Zero() ? Identity() : FromGlm(glm::angleAxis(degrees * Math::DEG_TO_RAD, ToGlm(axis)));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    forward = forward.Normalized();
    const Vector3 right = Vector3::Cross(up.Normalized(), forward).Normalized();
    // Right vanishes when forward is zero or parallel to up. FromTo then still finds a turn, or
    // gives the identity for zero.
    if (right == Vector3::Zero())
        return FromTo(Vector3::Forward(), forward);
    // The columns are right, up and forward. Up is computed anew, so the one passed in need not be
    // perpendicular to forward.
    return FromGlm(glm::quat_cast(glm::mat3(ToGlm(right), ToGlm(Vector3::Cross(forward, right)), ToGlm(forward))));
}

Quaternion Quaternion::FromTo(Vector3 from, Vector3 to) {
    from = from.Normalized();
    to = to.Normalized();
    if (from == Vector3::Zero() || to == Vector3::Zero())
        return Identity();
    return FromGlm(glm::quat(ToGlm(from), ToGlm(to)));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion from, Quaternion to, float t) {
    return FromGlm(glm::slerp(ToGlm(from), ToGlm(to), t)).Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // With 90 degrees between them and a limit of 30, t is 1/3. The test for 0 prevents a division
    // by zero when the limit is negative.
    return angle <= maxDegrees || angle == 0 ? to : SlerpUnclamped(from, to, maxDegrees / angle);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const Quaternion turn = a.Inverse() * b;
    // q and -q are the same rotation, and the absolute value of w makes them measure alike,
    // keeping the result within 180. The arc tangent stays accurate for small angles and needs no
    // unit length.
    return 2 * std::atan2(Vector3(turn.x, turn.y, turn.z).Magnitude(), std::abs(turn.w)) * Math::RAD_TO_DEG;
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion unit = Normalized();
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(unit.w, unit.x, unit.y, unit.z)));
    // m[2] is where forward ends up, and this is its horizontal length. It is never negative, so
    // pitch lies within 90 degrees of level before wrapping.
    const double level = std::hypot(m[2].x, m[2].z);
    const float pitch = WrappedDegrees(std::atan2(-m[2].y, level));
    // Looking straight up or down, yaw and roll are one turn; it is reported as yaw.
    if (level < 1e-5)
        return {pitch, WrappedDegrees(std::atan2(-m[0].z, m[0].x)), 0};
    return {pitch, WrappedDegrees(std::atan2(m[2].x, m[2].z)), WrappedDegrees(std::atan2(m[0].y, m[1].y))};
}

Quaternion Quaternion::Normalized() const {
    return FromGlm(glm::normalize(ToGlm(*this)));
}

std::string Quaternion::ToString() const {
    return Format("({0:F5}, {1:F5}, {2:F5}, {3:F5})", x, y, z, w);
}

}  // namespace velk
