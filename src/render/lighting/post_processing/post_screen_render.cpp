/*
 * Draws the picture so far through a material of the user's choice, on a quad tinted by colour and
 * progress. `Render` gets the quad from `GetOrCreateMesh`, which rebuilds its data only when an
 * input changes, then draws from `src` into `dst`.
 */
#include "render/lighting/post_processing/post_screen_render.h"

#include "base/math/scalar.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"

namespace velk {
namespace {

const PropertyId CAMERA_OPAQUE_TEXTURE = "_CameraOpaqueTexture";
const PropertyId GLOBAL_NO_OPAQUE_TEX = "_GlobalNoOpaqueTex";

}  // namespace

bool PostScreenRender::IsActive() const {
    return active && m_Color.Value().a > 0 && m_Progress.Value() > 0 && m_Material.Value();
}

Ref<Mesh> PostScreenRender::GetOrCreateMesh(Color color, float alpha, bool squareUV, int width, int height) {
    // Square coordinates depend on the picture's shape, so with them a new size makes the quad again.
    const bool sameSize = !squareUV || (width == m_LastWidth && height == m_LastHeight);
    // Colour, alpha and coordinates are baked into the vertices, so a change in one of them means
    // new mesh data.
    if (m_FullscreenMesh && alpha == m_LastMeshAlpha && squareUV == m_LastSquareUV && color == m_LastColor && sameSize)
        return m_FullscreenMesh;
    if (!m_FullscreenMesh) {
        m_FullscreenMesh = MakeRef<Mesh>();
        m_FullscreenMesh->SetName("PostScreenRender Quad");
    }
    m_LastColor = color;
    m_LastMeshAlpha = alpha;
    m_LastSquareUV = squareUV;
    m_LastWidth = width;
    m_LastHeight = height;

    // Progress scales the tint's alpha: a colour alpha of 0.5 at progress 0.5 gives 0.25.
    m_ColorBuffer.fill({color.r, color.g, color.b, color.a * alpha});
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    if (!squareUV) {
        m_UVBuffer = {{{0, 0}, {0, 1}, {1, 0}, {1, 1}}};
    } else if (w < h) {
        // Trims the shorter axis evenly on both sides to keep the texture's proportions. At 1080 x
        // 1920, a = 840 * 0.5 / 1920 = 0.21875, so u runs from 0.21875 to 0.78125, a span of
        // 0.5625 = 1080 / 1920.
        const float a = (h - w) * 0.5f / h;
        m_UVBuffer = {{{a, 0}, {a, 1}, {1 - a, 0}, {1 - a, 1}}};
    } else {
        // An empty picture has no shape to keep.
        const float b = w > 0 ? (w - h) * 0.5f / w : 0;
        m_UVBuffer = {{{0, b}, {0, 1 - b}, {1, b}, {1, 1 - b}}};
    }
    MeshData data;
    for (std::size_t i = 0; i < 4; ++i)
        data.vertices.push_back({m_VertexBuffer[i], Color32::From(m_ColorBuffer[i]), m_UVBuffer[i]});
    data.indices.assign(m_IndexBuffer.begin(), m_IndexBuffer.end());
    m_FullscreenMesh->SetData(data);
    return m_FullscreenMesh;
}

bool PostScreenRender::Render(RenderParams& params, RenderingData&) {
    const Ref<Material> material = m_Material.Value();
    // Leaving before `BeginSample` keeps the sample pair balanced and records no commands.
    if (!material)
        return false;
    params.cmd->BeginSample(std::string(SAMPLE_TAG));
    const Ref<Mesh> mesh = GetOrCreateMesh(m_Color.Value(), Math::Clamp01(m_Progress.Value()), m_SquareUV.Value(),
                                           params.descriptor.width, params.descriptor.height);
    // The quad is in clip space already; drawing into a texture needs no flip on this device.
    params.cmd->SetViewProjectionMatrices(Matrix4(), Matrix4());
    // `DontCare` leaves the old contents of `dst` undefined, so pixels the quad does not write
    // have no dependable value.
    params.cmd->SetRenderTarget(params.dst, LoadAction::DontCare, StoreAction::Store);
    // The material reads the picture so far under the camera's opaque texture name.
    params.cmd->SetGlobalTarget(CAMERA_OPAQUE_TEXTURE, params.src);
    params.cmd->SetGlobalFloat(GLOBAL_NO_OPAQUE_TEX, 0);
    params.cmd->DrawMesh(mesh, Matrix4(), material, 0);
    params.cmd->EndSample(std::string(SAMPLE_TAG));
    return true;
}

}  // namespace velk
