#pragma once

#include <memory>
#include <vector>

#include "base/immortal.h"
#include "render/lighting/projection/object_pool.h"
#include "runtime/graphics/pipeline/render_pass.h"
#include "runtime/graphics/pipeline/render_pipeline.h"

namespace velk {
class Camera;
}

namespace velk::Projection::Pipeline {

/// Something that a projector pass draws: it says at which event, and draws when the pass runs.
class IProjectorRenderer {
public:
    virtual ~IProjectorRenderer() = default;
    virtual RenderPassEvent renderPassEvent() const = 0;
    virtual void Render(RenderContext& context, RenderingData& renderingData) = 0;
};

/// The projectors of one camera at one event, drawn in the order they registered. Pooled: emptied when it goes back.
class ProjectorRendererPass final : public RenderPass {
public:
    ProjectorRendererPass();

    int rendererCount() const { return static_cast<int>(m_customRenderers.size()); }
    bool isActive() const { return !m_customRenderers.empty(); }
    /// The pass takes the renderer's event. A renderer lives at least until the end of the camera it joined.
    void AddRenderer(IProjectorRenderer* renderer);
    void Execute(RenderContext& context, RenderingData& renderingData) override;
    void FrameCleanup(CommandBuffer& buffer) override;

    const std::vector<IProjectorRenderer*>& Renderers() const { return m_customRenderers; }

private:
    std::vector<IProjectorRenderer*> m_customRenderers;
};

using PassesByEvent = ObjectPool<ProjectorRendererPass>::AutoClearMap<RenderPassEvent>;

/// Groups the projectors that registered for a camera into one pass per event, and gives the containers back to
/// their pools when the camera ends. One for the whole run.
class ProjectorRendererPassManager {
public:
    static ProjectorRendererPassManager& staticInstance();

    void AddCustomRenderer(Camera& camera, IProjectorRenderer* renderer);
    std::size_t CameraCount() const { return m_cameraToPassMap.Count(); }

private:
    friend class ::velk::Immortal<ProjectorRendererPassManager>;
    ProjectorRendererPassManager();
    void OnEndCameraRendering(RenderContext& context, Camera& camera);

    ObjectPool<PassesByEvent>::Map<Ref<Camera>> m_cameraToPassMap;
};

using PassList = Collections::AutoClearList<ProjectorRendererPass*>;

/// Queues, for each camera, the projector passes that registered for it, and readies the stencil bits. The feature
/// created last serves the cameras.
class ProjectorRendererFeature final : public RendererFeature {
public:
    ~ProjectorRendererFeature() override;

    void Create() override;
    void AddRenderPasses(PassQueue& queue, RenderingData& renderingData) override;
    void Dispose() override;

    /// Appends a pass to the camera's list.
    static void AddRenderPass(Camera& camera, ProjectorRendererPass* pass);
    static std::size_t CameraCount() { return s_renderPassList.Count(); }

    /// The stencil bits projectors may use.
    int m_stencilMask = 255;

private:
    void OnEndCameraRendering(RenderContext& context, Camera& camera);

    bool m_created = false;
    static inline ProjectorRendererFeature* s_currentInstance = nullptr;
    static inline ObjectPool<PassList>::Map<Ref<Camera>> s_renderPassList;
};

}  // namespace velk::Projection::Pipeline
