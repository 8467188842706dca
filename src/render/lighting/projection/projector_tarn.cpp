/*
 * Draws a projector's receivers again with a copy of its material, inside the camera's projector
 * pass. The projector hands itself to the pass manager for a camera, and the pass later calls
 * Render, which fetches the cull results, fills the material copy and, with a stencil material,
 * marks the frustum before the receivers are drawn. The frustum mesh serves that mark, so its
 * making and refilling depend on a stencil material being set.
 */
#include "render/lighting/projection/projector_tarn.h"

#include "base/reflection/describe.h"
#include "render/lighting/projection/stencil_mask_allocator.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/scene/transform.h"

namespace velk::Projection::Pipeline {

VELK_REGISTER_TYPE(ProjectorTARN, "Projection.Pipeline.ProjectorTARN")
    .Base<Component>()
    .Field("renderingLayerMask", &ProjectorTARN::renderingLayerMask)
    .Field("renderQueueLowerBound", &ProjectorTARN::renderQueueLowerBound)
    .Field("renderQueueUpperBound", &ProjectorTARN::renderQueueUpperBound)
    .Field("layersMask", &ProjectorTARN::layersMask)
    .Field("ignoreLayers", &ProjectorTARN::ignoreLayers)
    .Field("nearClipPlane", &ProjectorTARN::nearClipPlane)
    .Field("farClipPlane", &ProjectorTARN::farClipPlane)
    .Field("orthographicSize", &ProjectorTARN::orthographicSize)
    .Field("fieldOfView", &ProjectorTARN::fieldOfView)
    .Field("orthographic", &ProjectorTARN::orthographic)
    .Field("material", &ProjectorTARN::material);

const std::vector<std::string>& ProjectorTARN::defaultShaderTagIdList() const {
    // The pipeline's lit forward pass and its unlit one.
    static const std::vector<std::string> s_defaultShaderTagIdList{std::string(Shader::FORWARD_PASS), "Unlit"};
    return s_defaultShaderTagIdList;
}

void ProjectorTARN::SetStencilPassMaterial(Ref<Material> stencil) {
    const bool first = !m_stencilPass;
    m_stencilPass = std::move(stencil);
    // Going from no stencil material to one makes or refills the mesh; swapping one material for
    // another keeps it, as the shape does not depend on it. The refill matters after a time
    // without a material, when frustum changes were not followed. Before initialization the work
    // is left to Initialize.
    if (first && m_stencilPass && m_initialized)
        MakeFrustumMesh();
}

void ProjectorTARN::CopySerializedPropertiesFrom(const ProjectorTARN& other) {
    m_renderPassEvent = other.m_renderPassEvent;
    renderQueueLowerBound = other.renderQueueLowerBound;
    renderQueueUpperBound = other.renderQueueUpperBound;
    m_perObjectData = other.m_perObjectData;
    // Goes through the setter so that an initialized projector also gets its own frustum mesh.
    SetStencilPassMaterial(other.m_stencilPass);
}

void ProjectorTARN::Initialize() {
    if (m_stencilPass)
        MakeFrustumMesh();
    ProjectorBase::Initialize();
}

void ProjectorTARN::Cleanup() {
    // The member is emptied as the mesh is destroyed, so a later MakeFrustumMesh builds a new one
    // instead of filling a dead one.
    if (m_meshFrustum)
        DestroyNow(std::exchange(m_meshFrustum, {}));
}

void ProjectorTARN::OnValidate() {
    ProjectorBase::OnValidate();
    if (m_stencilPass)
        MakeFrustumMesh();
}

void ProjectorTARN::MakeFrustumMesh() {
    // Made once and then refilled in place, so that the mesh object stays the same until Cleanup.
    if (!m_meshFrustum) {
        m_meshFrustum = MakeRef<Mesh>();
        m_meshFrustum->SetName("Projector Frustum");
    }
    SetProjectorFrustumVerticesToMesh(*m_meshFrustum);
}

void ProjectorTARN::OnProjectorFrustumChanged() {
    if (m_stencilPass && m_meshFrustum)
        SetProjectorFrustumVerticesToMesh(*m_meshFrustum);
}

PerObjectData ProjectorTARN::CullingPerObjectData() const {
    // This renderer's cull gathers each receiver's own lights and probes, so nothing is copied from the camera's.
    return m_perObjectData;
}

void ProjectorTARN::AddProjectorToRenderer(Camera& camera) {
    ProjectorRendererPassManager::staticInstance().AddCustomRenderer(camera, this);
}

void ProjectorTARN::Render(RenderContext& context, RenderingData& renderingData) {
    if (!renderingData.camera || !GetAndResetCullingResults(*renderingData.camera, m_renderResults))
        return;
    const Ref<Material> copy = GetDuplicatedProjectorMaterial();
    if (!copy)
        return;
    EnableProjectorKeyword(*copy);
    SetupProjectorMatrix(*copy);
    // The mark must be executed before DrawRenderers, whose stencil test reads it. A 0 means no
    // stencil material, no free bit or no mesh, and the receivers are then drawn without a stencil
    // state of their own.
    const int bit = m_stencilPass ? WriteFrustumStencil(context) : 0;
    GetDefaultDrawSettings(*renderingData.camera, copy, bit);
    context.DrawRenderers(m_renderResults, m_drawingSettings, m_filteringSettings, m_stateBlock);
}

void ProjectorTARN::GetDefaultDrawSettings(const Camera& camera, const Ref<Material>& copy, int stencilBit) {
    ProjectorBase::GetDefaultDrawSettings(camera, copy, m_drawingSettings, m_filteringSettings);
    m_drawingSettings.perObjectData = m_perObjectData;
    // The block is a member and would otherwise carry the previous render's bit into a draw
    // without one.
    m_stateBlock.reset();
    if (stencilBit == 0)
        return;
    const auto b = static_cast<std::uint8_t>(stencilBit);
    // Reference and both masks are the same single bit, so the other bits are neither tested nor
    // changed. With bit 4 a pixel holding 5 passes (5 & 4 = 4) and is left at 1, so a second
    // receiver fragment there fails the test.
    m_stateBlock = RenderStateBlock{.stencil = StencilState{.test = StencilState::Test::Equal,
                                                            .reference = b,
                                                            .readMask = b,
                                                            .writeMask = b,
                                                            .passOperation = StencilState::Operation::Zero}};
}

int ProjectorTARN::WriteFrustumStencil(RenderContext& context) {
    // This reserves nothing: projectors drawn one after another get the same bit, which works
    // because each draw clears it where receivers pass.
    const int bit = StencilMaskAllocator::GetTemporaryBit();
    if (bit == 0 || !m_meshFrustum)
        return 0;
    static const PropertyId stencilRef("_ProjectorStencilRef"), stencilMask("_ProjectorStencilMask");
    m_stencilProperties.SetFloat(stencilRef, static_cast<float>(bit));
    m_stencilProperties.SetFloat(stencilMask, static_cast<float>(bit));
    // The stencil material's state reads the bit from these two (as "Projector/FrustumStencil" does).
    m_stencilPassCommands.Reset();
    const Matrix4& toWorld = GetTransform()->LocalToWorld();
    // The stencil material needs passes 0 and 1; both draw the same mesh, in this order.
    for (int pass = 0; pass < 2; ++pass)
        m_stencilPassCommands.DrawMesh(m_meshFrustum, toWorld, m_stencilPass, pass, m_stencilProperties);
    context.ExecuteCommandBuffer(m_stencilPassCommands);
    return bit;
}

}  // namespace velk::Projection::Pipeline
