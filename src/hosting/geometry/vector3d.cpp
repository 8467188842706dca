/*
 * Converts space vectors to and from messages, number arrays and the navigation frame, and does
 * the longer geometry: normalising, turning, angles and random points. What leaves for a message
 * or for navigation is narrowed to single precision first. Both random overloads draw a direction
 * and then a distance, and add the result to this point.
 */
#include "hosting/geometry/vector3d.h"

#include "base/math/quaternion.h"
#include "base/text/format.h"
#include "base/value.h"
#include "net/protocol/vector_records.h"

namespace velk::HostingServer {
namespace {

using ZoEGame::Message::DVector3;

template <class Number>
Vector3D FirstThree(std::span<const Number> numbers) {
    // Indexing a span is not checked, so short input has to be caught here.
    if (numbers.size() < 3)
        throw ArgumentException("Argument length is less than 3.");
    return Vector3D(numbers[0], numbers[1], numbers[2]);
}

float NextFloat() {
    return static_cast<float>(MathUtils::NextDouble());
}

Vector3D RandomDirection() {
    const double azimuth = NextFloat() * 2 * std::numbers::pi;
    // With draws from 0 to 1 this takes the cosine evenly from -1 to 1, which spreads directions
    // evenly over the sphere. Drawing the angle itself evenly would crowd them around +Z and -Z.
    const double polar = std::acos(2 * NextFloat() - 1);
    return {std::cos(azimuth) * std::sin(polar), std::sin(azimuth) * std::sin(polar), std::cos(polar)};
}

}  // namespace

Vector3D::Vector3D(const DVector3& dVector3) : Vector3D(dVector3.X(), dVector3.Y(), dVector3.Z()) {}

Vector3D Vector3D::Create(std::span<const float> pos) {
    return FirstThree(pos);
}

Vector3D Vector3D::CreateByIntArray(std::span<const int> pos) {
    // 250, 0, -100 becomes 2.5, 0, -1.
    return FirstThree(pos).Div(100);
}

DVector3 Vector3D::ToMsg() const {
    // The null mark is not sent: a null vector goes out as its bare coordinates.
    const Vector3 narrow = ToVector3();
    DVector3 message;
    message.SetX(narrow.x);
    message.SetY(narrow.y);
    message.SetZ(narrow.z);
    return message;
}

std::vector<DVector3> Vector3D::ToMsg(std::span<const Vector3D> vectors) {
    std::vector<DVector3> messages;
    for (const Vector3D& vector : vectors)
        messages.push_back(vector.ToMsg());
    return messages;
}

std::array<float, 3> Vector3D::ToDetourFloat3() const {
    const Vector3 narrow = ToVector3();
    return {-narrow.x, narrow.y, narrow.z};
}

Vector3D Vector3D::Normalize(bool isNeedY) const {
    // Y is dropped before the length is taken, so a flat result still has length 1: (3, 5, 4)
    // gives (0.6, 0, 0.8).
    const Vector3D direction(X, isNeedY ? Y : 0, Z);
    const double length = direction.GetNormalize();
    return MathUtils::FloatEqual(length, 0.0) ? Vector3D(0, 0, 1) : direction.Div(length);
}

Vector3D Vector3D::GetRotate(Vector3D center, Vector3D vector, double degree) {
    return Quaternion::AngleAxis(static_cast<float>(-degree), center) * vector.ToVector3();
}

Vector3D Vector3D::RotateRad(double radians, bool cw) const {
    const double cosine = std::cos(radians);
    // The sine's sign sets the sense of the turn: at 90 degrees +X goes to +Z, or to -Z when `cw`
    // is set.
    const double sine = cw ? -std::sin(radians) : std::sin(radians);
    return {cosine * X - sine * Z, Y, sine * X + cosine * Z};
}

double Vector3D::Angle3D(Vector3D v1, Vector3D v2) {
    const double dot = v1.Dot3D(v2);
    const double lengths = v1.GetNormalize() * v2.GetNormalize();
    // Between nearly parallel vectors the cosine hardly changes, so the sine is used.
    if (std::abs(dot) > 0.9999 * lengths) {
        // `asin` gives at most 90 degrees, so opposed vectors are measured back from 180: half a
        // degree off opposite gives 179.5.
        const double angle = std::asin(v1.Cross(v2).GetNormalize() / lengths);
        return MathUtils::ToDegrees(dot >= 0 ? angle : std::numbers::pi - angle);
    }
    return MathUtils::ToDegrees(std::acos(dot / lengths));
}

Vector3D Vector3D::Random(double radius) const {
    const Vector3D direction = RandomDirection();
    return Sum(direction.Mul(NextFloat() * radius));
}

Vector3D Vector3D::Random(double minRadius, double maxRadius) const {
    const Vector3D direction = RandomDirection();
    const double radius = (maxRadius - minRadius) * MathUtils::NextDouble(0, 1) + minRadius;
    return Sum(direction.Mul(NextFloat() * radius));
}

bool Vector3D::Equals(const Value& obj) const {
    const auto* other = obj.Peek<Vector3D>();
    // A value of another type is unequal, not an error. The null mark is not compared.
    return other && ToVector2D() == other->ToVector2D();
}

std::string Vector3D::ToString() const {
    return Format("[{0},{1},{2}  IsNull：{3}]", X, Y, Z, IsNull());
}

}  // namespace velk::HostingServer
