#pragma once

#include <vector>

#include "runtime/physics/collider.h"

namespace velk {

/// Heights sampled on a regular grid, as a terrain gives them.
struct HeightField {
    /// Samples along local x and along local z; at least 2 each for a surface.
    int columns = 0;
    int rows = 0;
    /// The distance between neighbouring samples along x and along z.
    Vector2 cellSize{1, 1};
    /// `columns` x `rows` heights in local units, row by row: sample (column c, row r) is at
    /// (c * cellSize.x, heights[r * columns + c], r * cellSize.y) from `Center`.
    std::vector<float> heights;

    /// The height between the samples, by the same two triangles a cell that the collider uses; 0 outside.
    float HeightAt(float x, float z) const;
};

/// A terrain's ground: a grid of heights from `Center`, which is its corner at height 0. It stands still even beside
/// a rigid body.
class HeightFieldCollider final : public Collider {
public:
    const HeightField& Field() const { return m_field; }
    /// Throws `ArgumentException` when `heights` does not hold `columns` x `rows` finite numbers or a cell size is not
    /// above 0.
    void SetField(HeightField field);

    static void Describe(TypeBuilder<HeightFieldCollider>& type);

private:
    HeightField m_field;
};

}  // namespace velk
