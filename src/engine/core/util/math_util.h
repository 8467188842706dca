#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/math/color.h"
#include "base/math/matrix4.h"
#include "base/math/shapes.h"
#include "runtime/scene/ref.h"

namespace velk {

class Texture2D;
class Transform;

namespace ZoEngine::Implement {

/// The engine layer's helpers for vectors, boxes, colours and their texts. `Utils::MathUtil` is another class.
struct MathUtil {
    static constexpr float FloatEpsilon = 1e-5f;
    static constexpr int MASK_PIXEL_ARR_LEN_DEFAULT = 1024;

    static float DistanceTo(Vector3 a, Vector3 b) { return (b - a).Magnitude(); }
    static float SqrDistanceTo(Vector3 a, Vector3 b) { return (b - a).SqrMagnitude(); }
    static bool FloatEqual(float a, float b, float epsilon = FloatEpsilon) { return std::abs(a - b) <= epsilon; }
    static bool Vector3Equal(Vector3 a, Vector3 b, float epsilon = FloatEpsilon);
    static float DegreeToRadian(float d) { return d * 0.017453292f; }
    static float RadianToDegree(float r) { return r * 57.29578f; }
    static float GetFBXFaceDir(bool flag) { return flag ? 0 : 180; }
    static float GetColFaceDir(bool flag) { return flag ? 180 : 0; }

    /// A missing text or a wrong number of parts fails an assertion. Then too few parts throw
    /// `IndexOutOfRangeException`, and one that is no number `FormatException`.
    static Vector3 ToVector3(std::optional<std::string_view> str, char separator = ',');
    static std::string Vector3ToString(Vector3 v);
    /// As `ToVector3`; w comes last.
    static Quaternion ToQuaternion(std::optional<std::string_view> str);
    static std::string QuatToString(Quaternion q);
    /// From "(r,g,b,a)".
    static Color StringToColor(std::string_view str);
    static std::string ColorToString(Color c);
    /// 0 for what is no hexadecimal digit.
    static int HexChar2Int(char c);

    /// These three swap between y from the bottom of the screen and y from its top.
    static Vector3 MousePosToGUIPos(Vector3 p);
    static Vector2 ScreenPosToGUI(Vector2 p);
    static Vector2 GUIPosToScreen(Vector2 p) { return ScreenPosToGUI(p); }

    /// The origin is the box's lowest corner for mode 2, the middle of its floor for 1, else its centre.
    static Bounds DimensionToBound(Vector3 size, int mode);
    static bool RaycastBound(const Bounds& bounds, const Ray& ray) { return bounds.Raycast(ray).has_value(); }
    static bool RaycastBound(const Bounds& bounds, const Ray& ray, float& distance);
    /// True of boxes that merely touch.
    static bool BoundIntersect(const Bounds& a, const Bounds& b) { return a.Intersects(b); }
    /// False, and `c` is left alone, unless they share some volume.
    static bool BoundIntersect(const Bounds& a, const Bounds& b, Bounds& c);
    static bool BoundContainsPoint(const Bounds& bounds, Vector3 p) { return bounds.Contains(p); }
    static bool Bound0ContainsBound1(const Bounds& b0, const Bounds& b1) {
        return b0.Contains(b1.Min()) && b0.Contains(b1.Max());
    }
    /// The box round the moved corners; `b` itself without a transform.
    static Bounds TransformBounds(const Ref<Transform>& transform, const Bounds& b);
    static Bounds InverseTransformBounds(const Ref<Transform>& transform, const Bounds& b);
    static Bounds TransformBounds(const Matrix4& matrix, const Bounds& b);
    /// Whether it is flat on any axis.
    static bool IsBoundsInvalide(const Bounds& b);

    static std::int64_t DateToMillisecond(int days) { return days * std::int64_t{86'400'000}; }
    static int MillisecondToHour(std::int64_t ms) { return static_cast<int>(ms / 3'600'000); }

    /// Up to and with the character that reaches `limit`. An ideograph counts 2, any other 16-bit unit 1.
    static std::string LimitStringByByte(std::string_view str, int limit);
    /// The leading digits, or the bound that they pass.
    static std::string LimitNumberString(std::string_view str, int min, int max);

    /// Of the segments p1-p2 and p3-p4. Here and below, `cross` is zero after a miss.
    static bool CrossPoint(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4, Vector2& cross);
    /// Where the segment first crosses the outline with those corners.
    static bool GetNearestCrossPoint(Vector2 from, Vector2 to, Vector2 c0, Vector2 c1, Vector2 c2, Vector2 c3,
                                     Vector2& cross);
    static bool GetNearestCrossPoint(Vector2 from, Vector2 to, Vector2 min, Vector2 max, Vector2& cross);

    /// Paints a pie: `colorA` clockwise from straight up through `angle` degrees, `colorB` in the rest.
    static void CalMaskTex(const Ref<Texture2D>& texture, Color colorA, Color colorB, float angle);
};

}  // namespace ZoEngine::Implement
}  // namespace velk
