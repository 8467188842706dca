/*
 * Describes the math types to the reflection system by pairing field names with members. Most are
 * chained member pointers; Matrix4 is built by a loop, because its elements sit inside an array of
 * columns and have no member pointers of their own. The work is done by initialisers at namespace
 * scope, so no function here has to be called.
 */
#include "base/math/color.h"
#include "base/math/curve.h"
#include "base/math/matrix4.h"
#include "base/math/quaternion.h"
#include "base/math/shapes.h"
#include "base/reflection/describe.h"

namespace velk {

// The names are strings apart from the C++ members, so renaming a member leaves the described name
// as it was.
VELK_REGISTER_TYPE(Vector2, "Vector2").Field("x", &Vector2::x).Field("y", &Vector2::y);
VELK_REGISTER_TYPE(Vector2Int, "Vector2Int").Field("x", &Vector2Int::x).Field("y", &Vector2Int::y);
VELK_REGISTER_TYPE(Vector3Int, "Vector3Int")
    .Field("x", &Vector3Int::x)
    .Field("y", &Vector3Int::y)
    .Field("z", &Vector3Int::z);
VELK_REGISTER_TYPE(Vector3, "Vector3").Field("x", &Vector3::x).Field("y", &Vector3::y).Field("z", &Vector3::z);
VELK_REGISTER_TYPE(Vector4, "Vector4")
    .Field("x", &Vector4::x)
    .Field("y", &Vector4::y)
    .Field("z", &Vector4::z)
    .Field("w", &Vector4::w);
VELK_REGISTER_TYPE(Quaternion, "Quaternion")
    .Field("x", &Quaternion::x)
    .Field("y", &Quaternion::y)
    .Field("z", &Quaternion::z)
    .Field("w", &Quaternion::w);
VELK_REGISTER_TYPE(Color, "Color")
    .Field("r", &Color::r)
    .Field("g", &Color::g)
    .Field("b", &Color::b)
    .Field("a", &Color::a);
// The same field names as Color, but whole numbers from 0 to 255 instead of fractions from 0 to 1.
VELK_REGISTER_TYPE(Color32, "Color32")
    .Field("r", &Color32::r)
    .Field("g", &Color32::g)
    .Field("b", &Color32::b)
    .Field("a", &Color32::a);
VELK_REGISTER_TYPE(Rect, "Rect")
    .Field("x", &Rect::x)
    .Field("y", &Rect::y)
    .Field("width", &Rect::width)
    .Field("height", &Rect::height);
VELK_REGISTER_TYPE(Bounds, "Bounds").Field("center", &Bounds::center).Field("extents", &Bounds::extents);
// Infinite tangents have a meaning to Curve::Evaluate, so whatever carries these fields must
// preserve infinity.
VELK_REGISTER_TYPE(CurveKey, "CurveKey")
    .Field("time", &CurveKey::time)
    .Field("value", &CurveKey::value)
    .Field("inTangent", &CurveKey::inTangent)
    .Field("outTangent", &CurveKey::outTangent);
VELK_REGISTER_TYPE(Curve, "Curve").Field("keys", &Curve::keys);

namespace {

// Returns a reference, so that a write reaches the matrix. Any row other than 0 to 2 means w.
float& Element(Vector4& column, int row) {
    return row == 0 ? column.x : row == 1 ? column.y : row == 2 ? column.z : column.w;
}

// Row by row: "m00" to "m03" are the first row, and a list of sixteen numbers gives them in that order.
[[maybe_unused]] const bool matrixFields = [] {
    TypeBuilder<Matrix4> builder("Matrix4");
    // The row is the outer loop although storage is by column: "m03" is columns[3].x, the x of the
    // translation. Both indices are captured by value, as the accessor outlives the loop.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            builder.FieldAt<float>(
                "m" + std::to_string(row) + std::to_string(column),
                [row, column](Matrix4& matrix) -> float& { return Element(matrix.columns[column], row); });
    return true;
}();

}  // namespace

}  // namespace velk
