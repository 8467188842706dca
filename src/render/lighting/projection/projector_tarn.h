#pragma once

#include <optional>

#include "render/lighting/projection/projector_base.h"
#include "render/lighting/projection/projector_renderer_pass.h"

namespace velk::Projection::Pipeline {

/// The projector of the game's pipeline: it draws at its own event in the camera's projector pass, keeps the
/// per-object data it is asked for, and with a stencil material first marks the frustum's volume in a stencil bit,
/// so that receivers are drawn only there.
class ProjectorTARN final : public ProjectorBase, public IProjectorRenderer {
public:
    RenderPassEvent renderPassEvent() const override { return m_renderPassEvent; }
    void SetRenderPassEvent(RenderPassEvent event) { m_renderPassEvent = event; }
    PerObjectData perObjectData() const { return m_perObjectData; }
    void SetPerObjectData(PerObjectData data) { m_perObjectData = data; }
    bool useStencilTest() const { return static_cast<bool>(m_stencilPass); }
    const Ref<Material>& stencilPassMaterial() const { return m_stencilPass; }
    /// Makes the frustum mesh when it is the first stencil material.
    void SetStencilPassMaterial(Ref<Material> stencil);
    /// Event, queue bounds, per-object data and stencil material.
    void CopySerializedPropertiesFrom(const ProjectorTARN& other);

    void Render(RenderContext& context, RenderingData& renderingData) override;
    /// Also refills the frustum mesh while a stencil material is set.
    void OnValidate() override;

    /// The frustum as a mesh, made once a stencil material is set.
    const Ref<Mesh>& FrustumMesh() const { return m_meshFrustum; }

    RenderPassEvent m_renderPassEvent = RenderPassEvent::AfterOpaque;
    PerObjectData m_perObjectData = PerObjectData::None;

protected:
    const std::vector<std::string>& defaultShaderTagIdList() const override;
    void Initialize() override;
    void Cleanup() override;
    void AddProjectorToRenderer(Camera& camera) override;
    void OnProjectorFrustumChanged() override;
    PerObjectData CullingPerObjectData() const override;

private:
    /// Marks the frustum in the temporary stencil bit, which it returns; 0 when no bit is free.
    int WriteFrustumStencil(RenderContext& context);
    void MakeFrustumMesh();
    /// The base's settings with this projector's per-object data, and with a non-zero `stencilBit` the state that
    /// draws only where that bit is set and clears it.
    void GetDefaultDrawSettings(const Camera& camera, const Ref<Material>& copy, int stencilBit);

    Ref<Material> m_stencilPass;
    Ref<Mesh> m_meshFrustum;
    CommandBuffer m_stencilPassCommands;
    PropertyBlock m_stencilProperties;
    CullResults m_renderResults;
    DrawingSettings m_drawingSettings;
    FilteringSettings m_filteringSettings;
    std::optional<RenderStateBlock> m_stateBlock;
};

}  // namespace velk::Projection::Pipeline
