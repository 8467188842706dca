/*
 * Checks and stores a grid of terrain heights and works out the ground's height between its
 * samples. SetField refuses a broken grid before it stores anything, so a throw leaves the old
 * field in place, and then reports the new shape through ShapeChanged. HeightAt reads the heights
 * by row and column and checks the grid's dimensions for itself, as the struct's fields are open
 * to be set directly.
 */
#include "runtime/physics/height_field_collider.h"

#include <algorithm>
#include <cmath>

#include "base/errors.h"
#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_TYPE(HeightField, "HeightField")
    .Field("columns", &HeightField::columns)
    .Field("rows", &HeightField::rows)
    .Field("cellSize", &HeightField::cellSize)
    .Field("heights", &HeightField::heights);

VELK_REGISTER_TYPE(HeightFieldCollider, "HeightFieldCollider");

void HeightFieldCollider::Describe(TypeBuilder<HeightFieldCollider>& type) {
    type.Base<Collider>().Field("field", &HeightFieldCollider::m_field);
}

float HeightField::HeightAt(float x, float z) const {
    if (columns < 2 || rows < 2 || !(cellSize.x > 0) || !(cellSize.y > 0))
        return 0;
    const float u = x / cellSize.x, v = z / cellSize.y;
    // The comparisons are negated so that NaN counts as outside.
    if (!(u >= 0) || !(v >= 0) || u > static_cast<float>(columns - 1) || v > static_cast<float>(rows - 1))
        return 0;
    // On the far edge u equals columns - 1, so the cell is held one lower: with 3 columns, u = 2
    // gives c = 1 and fu = 1.
    const int c = std::min(static_cast<int>(u), columns - 2), r = std::min(static_cast<int>(v), rows - 2);
    const float fu = u - static_cast<float>(c), fv = v - static_cast<float>(r);
    const auto at = [this](int column, int row) {
        return heights[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                       static_cast<std::size_t>(column)];
    };
    // Each cell is cut along the diagonal from (c, r + 1) to (c + 1, r).
    if (fu + fv <= 1)
        return at(c, r) + fu * (at(c + 1, r) - at(c, r)) + fv * (at(c, r + 1) - at(c, r));
    // Measured back from the opposite corner: with 4 there and 2 at both its neighbours, fu = fv =
    // 0.75 gives 4 - 0.5 - 0.5 = 3.
    return at(c + 1, r + 1) + (1 - fu) * (at(c, r + 1) - at(c + 1, r + 1)) +
           (1 - fv) * (at(c + 1, r) - at(c + 1, r + 1));
}

void HeightFieldCollider::SetField(HeightField field) {
    if (field.columns < 0 || field.rows < 0 ||
        field.heights.size() != static_cast<std::size_t>(field.columns) * static_cast<std::size_t>(field.rows))
        throw ArgumentException("A height field needs columns x rows heights.", "field");
    if (!(field.cellSize.x > 0) || !(field.cellSize.y > 0) || !std::isfinite(field.cellSize.x * field.cellSize.y))
        throw ArgumentException("A height field's cells must have a size.", "field");
    if (!std::all_of(field.heights.begin(), field.heights.end(), [](float h) { return std::isfinite(h); }))
        throw ArgumentException("A height field's heights must be finite.", "field");
    m_field = std::move(field);
    ShapeChanged();
}

}  // namespace velk
