/*
 * Gives access to single elements by row and column, and inverts through glm, whose matrices are
 * stored by column too.
 */
#include "base/math/matrix4.h"

#include <array>
#include <bit>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "base/errors.h"

namespace velk {

float& Matrix4::operator()(int row, int column) {
    constexpr std::array ROWS = {&Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w};
    return At(columns, column).*At(ROWS, row);
}

Matrix4 Matrix4::Inverse() const {
    const auto matrix = std::bit_cast<glm::mat4>(*this);
    // A determinant that is zero, subnormal, infinite or not a number gives the zero matrix.
    return std::bit_cast<Matrix4>(std::isnormal(glm::determinant(matrix)) ? glm::inverse(matrix) : glm::mat4(0));
}

}  // namespace velk
