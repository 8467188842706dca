/*
 * Draws a fan of triangles around `m_Center`. The setters mark the graphic dirty, and BuildMesh
 * then has GetTriangle append each slice from the current rectangle, colour and weights.
 */
#include "ui/graphics/polygon_image.h"

#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_TYPE(PolygonImage, "PolygonImage");

void PolygonImage::Describe(TypeBuilder<PolygonImage>& type) {
    type.Base<Graphic>()
        .Field("m_Texture", &PolygonImage::m_Texture)
        .Field("m_EdgeWeights", &PolygonImage::m_EdgeWeights)
        .Field("m_Center", &PolygonImage::m_Center);
}

void PolygonImage::SetTexture(Ref<Texture> value) {
    // An unchanged texture causes no rebuild.
    if (std::exchange(m_Texture, value) == value)
        return;
    SetVerticesDirty();
    SetMaterialDirty();
}

void PolygonImage::SetPolygon(std::vector<float> weights) {
    m_EdgeWeights = std::move(weights);
    SetAllDirty();
}

void PolygonImage::BuildMesh(MeshData& mesh) {
    const int corners = std::ssize(m_EdgeWeights);
    if (corners < 3)
        return Graphic::BuildMesh(mesh);
    for (int i = 0; i < corners; ++i)
        GetTriangle(mesh, i, 360.0f / corners);
}

void PolygonImage::GetTriangle(MeshData& mesh, int index, float deltaAngle) const {
    const Rect rect = GetUiRect()->GetRect();
    const float radius = std::min(rect.width, rect.height) / 2;
    const auto corner = [&](int number, float weight) {
        // The 90 turns corner 0 upwards: with five weights the step is 72, so corner 1 lies at 162
        // degrees.
        const float angle = (number * deltaAngle + 90) * Math::DEG_TO_RAD;
        return Vector3(std::cos(angle), std::sin(angle), 0) * (radius * weight);
    };
    const Vector3 own = corner(index, At(m_EdgeWeights, index));
    // The last triangle closes the ring: with five weights, index 4 takes weight 0 again, at 450
    // degrees, the same as 90.
    const Vector3 next = corner(index + 1, m_EdgeWeights[(index + 1) % m_EdgeWeights.size()]);

    const Color32 color = Color32::From(GetColor());
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    // Corners aren't shared between triangles, because each has other texture coordinates as
    // `next` than as `own`.
    mesh.vertices.insert(mesh.vertices.end(), {{m_Center, color, {0, 0}}, {next, color, {0, 1}}, {own, color, {1, 0}}});
    mesh.AddTriangle(first, first + 1, first + 2);
}

}  // namespace velk
