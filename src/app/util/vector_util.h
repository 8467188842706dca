#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "base/math/quaternion.h"

namespace velk {

namespace ZoEGame::Message {
class DVector2;
class DVector3;
}  // namespace ZoEGame::Message

namespace Utils {

/// Turns arrays, texts and the protocol's vectors into vectors and rotations, and back.
struct VectorUtil {
    /// To two decimals.
    static std::array<float, 3> Vector3ToArray(Vector3 vec);

    /// "x;y" and "x;y;z". No text, or another number of pieces, is logged and gives zero; a piece that is no number
    /// throws `FormatException`.
    static Vector2 StringToVector2(std::optional<std::string_view> vectorUtil);
    static Vector3 StringToVector3(std::optional<std::string_view> vectorUtil);

    /// Zero for too short an array.
    static Vector2 ArrayToVector2(std::span<const int> arr);
    static Vector3 ArrayToVector3(std::span<const int> arr);
    static Vector3 ArrayToVector3(std::span<const float> arr);
    static bool IsVector3Valid(std::span<const float> arr) { return arr.size() >= 3; }

    /// On the ground plane.
    static Vector3 DVector2ToVector3(const ZoEGame::Message::DVector2& dV2);
    static Vector3 DVector3ToVector3(const ZoEGame::Message::DVector3& dV3);
    static ZoEGame::Message::DVector3 Vector3ToDVector3(Vector3 v3);
    static void Vector3ToDVector3(Vector3 v3, ZoEGame::Message::DVector3& dV3);

    /// From Euler angles.
    static Quaternion ArrayToRotation(std::span<const float> arr) { return Quaternion::Euler(ArrayToVector3(arr)); }
    /// Looks level along `dir`; `defaultRot` when that is straight up or down.
    static Quaternion DirectionToRotation(Vector3 dir, Quaternion defaultRot = {});
    static Vector3 RotationToDirection(Quaternion rot) { return rot * Vector3::Forward(); }
    /// `src` turned by Euler angles, at length 1.
    static Vector3 GetRotateDir(float x, float y, float z, Vector3 src);

    /// Axis by axis, as `Math::Approximately`.
    static bool Vector2Equals(Vector2 a, Vector2 b);
    static bool Vector3Equals(Vector3 a, Vector3 b, bool ignoreY = false);
};

}  // namespace Utils
}  // namespace velk
