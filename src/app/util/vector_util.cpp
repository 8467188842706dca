/*
 * Converts between the game's vectors and arrays, "x;y;z" texts and protocol records, and derives
 * rotations from directions. The text parsers share `AxesOf`, and the integer array version of
 * `ArrayToVector3` goes through the float one, so the length check is in one place. The methods
 * keep no state.
 */
#include "app/util/vector_util.h"

#include "app/support/d.h"
#include "base/text/parse.h"
#include "base/text/strings.h"
#include "net/protocol/vector_records.h"

namespace velk::Utils {
namespace {

using ZoEGame::Message::DVector2;
using ZoEGame::Message::DVector3;

template <std::size_t COUNT>
std::array<float, COUNT> AxesOf(std::optional<std::string_view> text, const char* wrongCount) {
    // Starts at zero, which is the result after either logged error.
    std::array<float, COUNT> axes{};
    // The split comes before the check for a missing text, so an empty text stands in for it here.
    const std::vector<std::string> pieces = Split(text.value_or(""), ";");
    if (!text)
        D::error("vectorUtil == null");
    else if (pieces.size() != COUNT)
        D::error(wrongCount, pieces.size());
    else
        std::ranges::transform(pieces, axes.begin(), &Parse<float>);
    return axes;
}

}  // namespace

std::array<float, 3> VectorUtil::Vector3ToArray(Vector3 vec) {
    const auto rounded = [](float axis) { return static_cast<float>(Math::Round(axis, 2)); };
    return {rounded(vec.x), rounded(vec.y), rounded(vec.z)};
}

Vector2 VectorUtil::StringToVector2(std::optional<std::string_view> vectorUtil) {
    return std::make_from_tuple<Vector2>(AxesOf<2>(vectorUtil, "arr.Length != 2 {0}"));
}

Vector3 VectorUtil::StringToVector3(std::optional<std::string_view> vectorUtil) {
    return std::make_from_tuple<Vector3>(AxesOf<3>(vectorUtil, "arr.Length != 3 {0}"));
}

Vector2 VectorUtil::ArrayToVector2(std::span<const int> arr) {
    return arr.size() >= 2 ? Vector2(static_cast<float>(arr[0]), static_cast<float>(arr[1])) : Vector2();
}

Vector3 VectorUtil::ArrayToVector3(std::span<const int> arr) {
    return ArrayToVector3(std::vector<float>(arr.begin(), arr.end()));
}

Vector3 VectorUtil::ArrayToVector3(std::span<const float> arr) {
    return IsVector3Valid(arr) ? Vector3(arr[0], arr[1], arr[2]) : Vector3();
}

Vector3 VectorUtil::DVector2ToVector3(const DVector2& dV2) {
    // The record's second axis becomes depth, and the height is 0.
    return {dV2.X(), 0, dV2.Y()};
}

Vector3 VectorUtil::DVector3ToVector3(const DVector3& dV3) {
    return {dV3.X(), dV3.Y(), dV3.Z()};
}

DVector3 VectorUtil::Vector3ToDVector3(Vector3 v3) {
    DVector3 record;
    Vector3ToDVector3(v3, record);
    return record;
}

void VectorUtil::Vector3ToDVector3(Vector3 v3, DVector3& dV3) {
    dV3.SetX(v3.x);
    dV3.SetY(v3.y);
    dV3.SetZ(v3.z);
}

Quaternion VectorUtil::DirectionToRotation(Vector3 dir, Quaternion defaultRot) {
    // Height is ignored in this test because it is dropped below: (0, 5, 0) would leave a zero
    // vector, which has no direction to look along.
    if (Vector3Equals(dir, Vector3::Zero(), true))
        return defaultRot;
    return Quaternion::LookRotation(Vector3(dir.x, 0, dir.z).Normalized());
}

Vector3 VectorUtil::GetRotateDir(float x, float y, float z, Vector3 src) {
    return (Quaternion::Euler({x, y, z}) * src).Normalized();
}

bool VectorUtil::Vector2Equals(Vector2 a, Vector2 b) {
    return Math::Approximately(a.x, b.x) && Math::Approximately(a.y, b.y);
}

bool VectorUtil::Vector3Equals(Vector3 a, Vector3 b, bool ignoreY) {
    // Compares x and z as a pair first, so with `ignoreY` (1, 2, 3) equals (1, 9, 3).
    return Vector2Equals({a.x, a.z}, {b.x, b.z}) && (ignoreY || Math::Approximately(a.y, b.y));
}

}  // namespace velk::Utils
