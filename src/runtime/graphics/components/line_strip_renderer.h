#pragma once

#include <vector>

#include "runtime/graphics/components/renderer.h"

namespace velk {

/// A line through points in the world, drawn as a band that faces each camera. Colour and width go evenly from
/// their start values at the first point to their end values at the last; the material's colour multiplies neither,
/// so a shader decides how the two combine.
class LineStripRenderer final : public Renderer {
public:
    int PositionCount() const { return static_cast<int>(m_positions.size()); }
    /// New points stand at the origin; a negative count throws `ArgumentOutOfRangeException`.
    void SetPositionCount(int count);
    /// Throws `IndexOutOfRangeException` for an index without a point.
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    const std::vector<Vector3>& Positions() const { return m_positions; }
    void SetPositions(std::vector<Vector3> positions) { m_positions = std::move(positions); }

    static void Describe(TypeBuilder<LineStripRenderer>& type);

    Color startColor = Color::White();
    Color endColor = Color::White();
    float startWidth = 0.1f;
    float endWidth = 0.1f;

private:
    Bounds LocalBounds() const override;
    Ref<Mesh> MeshFor(const Camera& camera) override;

    std::vector<Vector3> m_positions;
    Ref<Mesh> m_mesh;
    MeshData m_data;
};

}  // namespace velk
