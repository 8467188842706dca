#pragma once

#include "runtime/ui/graphics/graphic.h"

namespace velk {

/// A radar chart: one corner for each weight, the first straight up and the rest counter-clockwise. A weight of 1
/// reaches the rectangle's nearer edge. With fewer than three weights it is a plain rectangle.
class PolygonImage final : public Graphic {
public:
    const Ref<Texture>& texture() const { return m_Texture; }
    void SetTexture(Ref<Texture> value);
    void SetPolygon(std::vector<float> weights);

    /// Adds the triangle from corner `index` to the next, which lies `deltaAngle` degrees further.
    void GetTriangle(MeshData& mesh, int index, float deltaAngle) const;

    Ref<Texture> MainTexture() const override { return m_Texture ? m_Texture : Graphic::MainTexture(); }
    static void Describe(TypeBuilder<PolygonImage>& type);

private:
    void BuildMesh(MeshData& mesh) override;

    Ref<Texture> m_Texture;
    std::vector<float> m_EdgeWeights{1, 1, 1, 1, 1};
    /// Where the triangles meet; the corners don't move with it.
    Vector3 m_Center;
};

}  // namespace velk
