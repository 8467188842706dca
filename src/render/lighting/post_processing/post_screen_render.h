#pragma once

#include <array>

#include "render/lighting/post_processing/material_parameter.h"
#include "render/lighting/post_processing/post_process_component_base.h"

namespace velk {

class Mesh;

/// A full-screen quad drawn with any material over the picture, which the material reads as
/// "_CameraOpaqueTexture".
class PostScreenRender final : public PostProcessComponentBase {
public:
    static constexpr std::string_view NAME = "PostScreenRender";
    static constexpr std::string_view SAMPLE_TAG = "Post Screen Render";

    PostScreenRender() { AddParameters({&m_Material, &m_SquareUV, &m_Color, &m_Progress}); }

    EPostProcessRenderQueue GetRenderQueue() const override { return EPostProcessRenderQueue::BeforePostProcess; }
    bool IsActive() const override;
    bool NeedSwapBuffer() const override { return true; }
    bool Render(RenderParams& params, RenderingData& renderingData) override;

    /// The quad, made again only when what it was built with changes (with square coordinates, the size too).
    Ref<Mesh> GetOrCreateMesh(Color color, float alpha, bool squareUV, int width, int height);

    MaterialParameter m_Material;
    BoolParameter m_SquareUV{false};
    ColorParameter m_Color{Color::White()};
    ClampedFloatParameter m_Progress{0, 0, 1};

private:
    Ref<Mesh> m_FullscreenMesh;
    Color m_LastColor = Color::White();
    float m_LastMeshAlpha = 0;
    bool m_LastSquareUV = false;
    int m_LastWidth = 0;
    int m_LastHeight = 0;
    std::array<Vector3, 4> m_VertexBuffer{{{-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}, {1, 1, 0}}};
    std::array<Color, 4> m_ColorBuffer{Color::White(), Color::White(), Color::White(), Color::White()};
    std::array<Vector2, 4> m_UVBuffer{};
    std::array<std::uint32_t, 6> m_IndexBuffer{0, 1, 2, 2, 1, 3};
};

}  // namespace velk
