/*
 * Builds the mesh of a line through world points, one quad for each segment, turned to face a
 * given camera. The points are kept in world space, so LocalBounds and MeshFor take them through
 * the transform's inverse. MeshFor refills one buffer and one mesh on each call with two or more
 * points, so the result fits the camera asked for last.
 */
#include "runtime/graphics/components/line_strip_renderer.h"

#include <algorithm>

#include "base/errors.h"
#include "base/reflection/describe.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/transform.h"

namespace velk {

VELK_REGISTER_TYPE(LineStripRenderer, "LineStripRenderer");

// As a static member it can name the private m_positions, which a registration at namespace scope
// couldn't.
void LineStripRenderer::Describe(TypeBuilder<LineStripRenderer>& type) {
    type.Base<Renderer>()
        .Field("positions", &LineStripRenderer::m_positions)
        .Field("startColor", &LineStripRenderer::startColor)
        .Field("endColor", &LineStripRenderer::endColor)
        .Field("startWidth", &LineStripRenderer::startWidth)
        .Field("endWidth", &LineStripRenderer::endWidth);
}

void LineStripRenderer::SetPositionCount(int count) {
    if (count < 0)
        throw ArgumentOutOfRangeException("A line strip can't have a negative number of points.");
    m_positions.resize(static_cast<std::size_t>(count));
}

Vector3 LineStripRenderer::GetPosition(int index) const {
    return At(m_positions, index);
}

void LineStripRenderer::SetPosition(int index, Vector3 position) {
    At(m_positions, index) = position;
}

Bounds LineStripRenderer::LocalBounds() const {
    if (m_positions.empty())
        return {};
    const Matrix4 toLocal = GetTransform()->WorldToLocal();
    // Starts from the first point rather than from zero, so that the box doesn't take in the local
    // origin.
    Vector3 low = toLocal.MultiplyPoint(m_positions.front());
    Vector3 high = low;
    for (const Vector3& position : m_positions) {
        const Vector3 local = toLocal.MultiplyPoint(position);
        low = Vector3::Min(low, local);
        high = Vector3::Max(high, local);
    }
    const float margin = std::max(startWidth, endWidth) / 2;
    return Bounds::Between(low - Vector3::One() * margin, high + Vector3::One() * margin);
}

Ref<Mesh> LineStripRenderer::MeshFor(const Camera& camera) {
    if (m_positions.size() < 2)
        return {};
    const Vector3 eye = camera.GetTransform()->Position();
    const Matrix4 toLocal = GetTransform()->WorldToLocal();
    const float last = static_cast<float>(m_positions.size() - 1);
    // The share of the way goes by index, not by length: three points get 0, 0.5 and 1 however far
    // apart they lie. The early return above keeps the divisor at 1 or more.
    const auto along = [&](std::size_t index) { return static_cast<float>(index) / last; };

    m_data.Clear();
    for (std::size_t index = 0; index + 1 < m_positions.size(); ++index) {
        const Vector3 from = m_positions[index];
        const Vector3 to = m_positions[index + 1];
        // Across the segment and across the view, so that the band shows its full width.
        const Vector3 across = Vector3::Cross(to - from, eye - (from + to) / 2).Normalized();
        Vertex corners[4];
        const std::pair<Vector3, float> ends[] = {{from, along(index)}, {to, along(index + 1)}};
        for (int end = 0; end < 2; ++end) {
            const auto [point, t] = ends[end];
            const Vector3 half = across * (startWidth + (endWidth - startWidth) * t) / 2;
            const Color32 color = Color32::From(startColor + (endColor - startColor) * t);
            corners[end * 2] = {toLocal.MultiplyPoint(point - half), color, {t, 0}};
            corners[end * 2 + 1] = {toLocal.MultiplyPoint(point + half), color, {t, 1}};
        }
        // The last two swap places so that the corners go round the quad; in stored order its
        // edges would cross.
        m_data.AddQuad(corners[0], corners[1], corners[3], corners[2]);
    }
    if (!m_mesh)
        m_mesh = MakeRef<Mesh>();
    m_mesh->SetData(m_data);
    return m_mesh;
}

}  // namespace velk
