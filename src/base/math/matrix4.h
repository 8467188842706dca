#pragma once

#include "base/math/quaternion.h"
#include "base/math/vector.h"

namespace velk {

/// A 4 x 4 matrix that multiplies column vectors; the identity by default.
struct Matrix4 {
    Vector4 columns[4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    /// Scales, then rotates, then moves.
    static constexpr Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
        const auto [x, y, z, w] = rotation;
        return {{Vector4(1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y), 0) * scale.x,
                 Vector4(2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x), 0) * scale.y,
                 Vector4(2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y), 0) * scale.z,
                 Vector4(position, 1)}};
    }

    /// Throws `IndexOutOfRangeException`.
    float& operator()(int row, int column);
    float operator()(int row, int column) const { return const_cast<Matrix4&>(*this)(row, column); }

    constexpr Vector3 Translation() const { return columns[3].Xyz(); }
    constexpr void SetTranslation(Vector3 position) { columns[3] = {position, columns[3].w}; }

    /// Without a perspective division.
    constexpr Vector3 MultiplyPoint(Vector3 point) const { return (*this * Vector4(point, 1)).Xyz(); }
    constexpr Vector3 MultiplyVector(Vector3 vector) const { return (*this * Vector4(vector, 0)).Xyz(); }
    /// All zeros when there is none.
    Matrix4 Inverse() const;
    /// Of the turn and scale alone: negative when the matrix turns space inside out, as a negative scale on one axis
    /// does, and 0 when it flattens space.
    constexpr float Determinant3() const {
        const Vector4 &a = columns[0], &b = columns[1], &c = columns[2];
        return a.x * (b.y * c.z - c.y * b.z) - b.x * (a.y * c.z - c.y * a.z) + c.x * (a.y * b.z - b.y * a.z);
    }

    constexpr Vector4 operator*(Vector4 v) const {
        return columns[0] * v.x + columns[1] * v.y + columns[2] * v.z + columns[3] * v.w;
    }

    constexpr Matrix4 operator*(const Matrix4& b) const {
        return {{*this * b.columns[0], *this * b.columns[1], *this * b.columns[2], *this * b.columns[3]}};
    }

    bool operator==(const Matrix4&) const = default;
};

}  // namespace velk
