/*
 * Converts vectors, quaternions and colours to text and back, moves and intersects boxes, crosses
 * segments, shortens text and paints a pie-shaped mask. The parsers share one pair of templates,
 * and the tests for flatness, length and slope share one tolerance through `IsZero`. The
 * nearest-crossing methods pass `CrossPoint` on as the test for a single pair of segments. Only
 * the mask painter keeps anything between calls, its pixel buffer.
 */
#include "engine/core/util/math_util.h"

#include "app/support/d.h"
#include "base/math/crossing.h"
#include "base/text/ascii.h"
#include "base/text/parse.h"
#include "base/text/strings.h"
#include "base/text/utf.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/transform.h"
#include "runtime/system/screen.h"

namespace velk::ZoEngine::Implement {
namespace {

constexpr float EPSILON = MathUtil::FloatEpsilon;

template <std::size_t COUNT>
std::array<float, COUNT> ParseFloats(const std::vector<std::string>& parts) {
    std::array<float, COUNT> numbers;
    // Parts beyond `COUNT` are not looked at.
    for (std::size_t i = 0; i < COUNT; ++i)
        numbers[i] = Parse<float>(At(parts, static_cast<long long>(i)));
    return numbers;
}

template <std::size_t COUNT>
std::array<float, COUNT> ParseChecked(std::optional<std::string_view> text, char separator, std::string_view kind) {
    if (!text)
        D::Assert(false, Format("null str to {0}", kind));
    const std::vector<std::string> parts = Split(Require(text, "The text"), {&separator, 1});
    // If the call goes on after this assertion, "1,2,3,4" read as a vector gives 1, 2 and 3.
    if (parts.size() != COUNT)
        D::Assert(false, Format("bad format str \"{0}\" to {1}", text, kind));
    return ParseFloats<COUNT>(parts);
}

bool IsZero(float value) {
    return std::abs(value) <= EPSILON;
}

/// Whether both directions run along the same axis, or rise alike against it.
bool HaveSameSlope(float run1, float rise1, float run2, float rise2) {
    // Keeps a zero run out of the division below. `CrossPoint` asks twice, the second time with
    // the axes swapped, which also catches steep directions: (0.001, 1000) and (0.002, 1000) have
    // slopes far apart, but swapped they are 0.000001 and 0.000002 and count as parallel.
    if (IsZero(run1) || IsZero(run2))
        return IsZero(run1) && IsZero(run2);
    return IsZero(rise1 / run1 - rise2 / run2);
}

}  // namespace

bool MathUtil::Vector3Equal(Vector3 a, Vector3 b, float epsilon) {
    return FloatEqual(a.x, b.x, epsilon) && FloatEqual(a.y, b.y, epsilon) && FloatEqual(a.z, b.z, epsilon);
}

Vector3 MathUtil::ToVector3(std::optional<std::string_view> str, char separator) {
    const auto [x, y, z] = ParseChecked<3>(str, separator, "vector3");
    return {x, y, z};
}

std::string MathUtil::Vector3ToString(Vector3 v) {
    return Format("{0},{1},{2}", v.x, v.y, v.z);
}

Quaternion MathUtil::ToQuaternion(std::optional<std::string_view> str) {
    const auto [x, y, z, w] = ParseChecked<4>(str, ',', "quaternion");
    return {x, y, z, w};
}

std::string MathUtil::QuatToString(Quaternion q) {
    return Format("{0},{1},{2},{3}", q.x, q.y, q.z, q.w);
}

Color MathUtil::StringToColor(std::string_view str) {
    // Checked first because `size() - 2` is unsigned and would wrap round. The two outer
    // characters are dropped unseen, so "[1,0,0,1]" reads like "(1,0,0,1)".
    if (str.size() < 2)
        throw ArgumentOutOfRangeException("A colour's text needs its two brackets.", "str");
    const auto [r, g, b, a] = ParseFloats<4>(Split(str.substr(1, str.size() - 2), ","));
    return {r, g, b, a};
}

std::string MathUtil::ColorToString(Color c) {
    return Format("({0},{1},{2},{3})", c.r, c.g, c.b, c.a);
}

int MathUtil::HexChar2Int(char c) {
    // The cast keeps characters above 127 from turning negative where `char` is signed.
    return std::max(HexDigitValue(static_cast<unsigned char>(c)), 0);
}

Vector3 MathUtil::MousePosToGUIPos(Vector3 p) {
    return {p.x, ScreenPosToGUI({p.x, p.y}).y, p.z};
}

Vector2 MathUtil::ScreenPosToGUI(Vector2 p) {
    // Its own inverse, which is why `GUIPosToScreen` can call it: at a height of 1080, 80 gives
    // 1000 and 1000 gives 80.
    return {p.x, static_cast<float>(Screen::Height) - p.y};
}

Bounds MathUtil::DimensionToBound(Vector3 size, int mode) {
    const Vector3 half = size / 2;
    // The second value is the half size. For a size of (2, 4, 6) the centre is (1, 2, 3) in mode
    // 2, (0, 2, 0) in mode 1 and zero otherwise.
    return {mode == 2 ? half : Vector3(0, mode == 1 ? half.y : 0, 0), half};
}

bool MathUtil::RaycastBound(const Bounds& bounds, const Ray& ray, float& distance) {
    const std::optional<float> hit = bounds.Raycast(ray);
    // A miss writes 0, so go by the return value and not by the distance.
    distance = hit.value_or(0);
    return hit.has_value();
}

bool MathUtil::BoundIntersect(const Bounds& a, const Bounds& b, Bounds& c) {
    const Vector3 low = Vector3::Max(a.Min(), b.Min()), high = Vector3::Min(a.Max(), b.Max());
    // Strict, so touching boxes fail: 0 to 4 and 3 to 9 share 3 to 4, but 0 to 4 and 4 to 9 give 4
    // for both ends.
    const bool shareVolume = low.x < high.x && low.y < high.y && low.z < high.z;
    if (shareVolume)
        c = Bounds::Between(low, high);
    return shareVolume;
}

Bounds MathUtil::TransformBounds(const Ref<Transform>& transform, const Bounds& b) {
    return transform ? TransformBounds(transform->LocalToWorld(), b) : b;
}

Bounds MathUtil::InverseTransformBounds(const Ref<Transform>& transform, const Bounds& b) {
    return transform ? TransformBounds(transform->WorldToLocal(), b) : b;
}

Bounds MathUtil::TransformBounds(const Matrix4& matrix, const Bounds& b) {
    Vector3 extents;
    for (int axis = 0; axis < 3; ++axis) {
        // A column is where the matrix sends one axis of the box. Summing the absolute edges gives
        // the farthest reach without moving eight corners, and a mirroring matrix cannot make it
        // negative. Extents (2, 1, 1) turned 90 degrees about z become (1, 2, 1).
        const Vector3 edge = matrix.columns[axis].Xyz() * b.extents[axis];
        extents += Vector3::Max(edge, -edge);
    }
    return {matrix.MultiplyPoint(b.center), extents};
}

bool MathUtil::IsBoundsInvalide(const Bounds& b) {
    const Vector3 size = b.Size();
    return IsZero(size.x) || IsZero(size.y) || IsZero(size.z);
}

std::string MathUtil::LimitStringByByte(std::string_view str, int limit) {
    if (str.empty() || str == " ")
        return "";
    std::string_view rest = str;
    int width = 0;
    // The width is checked after a character is taken, so at least one is kept, and the last may
    // overshoot: two ideographs under a limit of 3 are both kept, with a width of 4.
    do {
        const char32_t character = TakeCharacter(rest);
        const bool isIdeograph = character >= 0x4E00 && character <= 0x9FA5;
        width += isIdeograph || character > 0xFFFF ? 2 : 1;
    } while (!rest.empty() && width < limit);
    // `rest` is the unread tail, so the difference in size is the number of bytes taken.
    return std::string(str.substr(0, str.size() - rest.size()));
}

std::string MathUtil::LimitNumberString(std::string_view str, int min, int max) {
    if (str.empty() || str == " ")
        return "";
    const std::string_view digits = str.substr(0, str.find_first_not_of("0123456789"));
    // Digits too long for 64 bits count as the largest number and so pass `max`. Between 1 and 99,
    // "150px" gives "99", "abc" gives "1" and "007" stays "007".
    const std::int64_t number = digits.empty() ? 0 : TryParse<std::int64_t>(digits).value_or(INT64_MAX);
    return number < min ? ToText(min) : number > max ? ToText(max) : std::string(digits);
}

bool MathUtil::CrossPoint(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4, Vector2& cross) {
    // Set first, so that each early return leaves zero.
    cross = Vector2::Zero();
    const Vector2 d1 = p2 - p1, d2 = p4 - p3;
    const float turn = d1.x * d2.y - d1.y * d2.x;
    if (IsZero(d1.SqrMagnitude()) || IsZero(d2.SqrMagnitude()) || HaveSameSlope(d1.x, d1.y, d2.x, d2.y) ||
        HaveSameSlope(d1.y, d1.x, d2.y, d2.x) || IsZero(turn))
        return false;

    // For (0,0)-(4,4) and (0,4)-(4,0), `turn` is -32 and this is -16 / -32 = 0.5, which puts the
    // point at (2,2).
    const float alongFirst = (d2.x * (p1.y - p3.y) - d2.y * (p1.x - p3.x)) / turn;
    const Vector2 point = p1 + d1 * alongFirst;
    // When x is zero y cannot be, since the length was checked above.
    const float alongSecond = IsZero(d2.x) ? (point.y - p3.y) / d2.y : (point.x - p3.x) / d2.x;
    // A little wide at both ends, so that rounding does not lose a crossing at an end point.
    const auto isOnSegment = [](float t) { return t > -EPSILON && t < 1.00001f; };
    if (!isOnSegment(alongFirst) || !isOnSegment(alongSecond))
        return false;
    cross = point;
    return true;
}

bool MathUtil::GetNearestCrossPoint(Vector2 from, Vector2 to, Vector2 c0, Vector2 c1, Vector2 c2, Vector2 c3,
                                    Vector2& cross) {
    return NearestCrossing(from, to, {c0, c1, c2, c3}, &CrossPoint, cross);
}

bool MathUtil::GetNearestCrossPoint(Vector2 from, Vector2 to, Vector2 min, Vector2 max, Vector2& cross) {
    return NearestCrossing(from, to, min, max, &CrossPoint, cross);
}

void MathUtil::CalMaskTex(const Ref<Texture2D>& texture, Color colorA, Color colorB, float angle) {
    // Shared by all calls, which therefore must not overlap on two threads. `clear` keeps the
    // storage for the next call.
    static std::vector<Color> maskPixels(MASK_PIXEL_ARR_LEN_DEFAULT);
    const int width = texture->Width(), height = texture->Height();
    maskPixels.clear();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Doubled, so that the middles of the pixel and of the texture are whole numbers.
            const auto right = static_cast<float>(2 * x + 1 - width), up = static_cast<float>(2 * y + 1 - height);
            // With `right` as the first argument, 0 is straight up and angles grow clockwise. A
            // pixel straight to the left gives -90, which `Repeat` turns into 270.
            const float bearing = Math::Repeat(RadianToDegree(std::atan2(right, up)), 360);
            // A full circle is tested apart from the bearing, so rounding leaves no gap in it. The
            // bearing test is strict: at 90 degrees, a pixel straight to the right gets `colorB`.
            const bool isSwept = angle >= 360 - EPSILON || (angle > EPSILON && bearing < angle);
            maskPixels.push_back(isSwept ? colorA : colorB);
        }
    }
    texture->SetPixels(maskPixels);
    texture->Apply();
}

}  // namespace velk::ZoEngine::Implement
