/*
 * Gathers projectors into one pass per camera and event, then queues those passes when the
 * camera's passes are collected. A renderer comes in through the manager, which finds or makes the
 * pass for its event and, on the first renderer, puts that pass on the shared list from which the
 * feature enqueues. Both maps are keyed by camera and drop the entry when that camera ends, so a
 * registration holds for one camera run.
 */
#include "render/lighting/projection/projector_renderer_pass.h"

#include "render/lighting/projection/stencil_mask_allocator.h"
#include "runtime/graphics/components/camera.h"

namespace velk::Projection::Pipeline {

ProjectorRendererPass::ProjectorRendererPass() {
    name = "Projectors";
    // The hook belongs to the pool's type, not to this pass: each construction stores the same
    // captureless function again.
    ObjectPool<ProjectorRendererPass>::clearFunction = [](ProjectorRendererPass& pass) {
        pass.m_customRenderers.clear();
    };
}

void ProjectorRendererPass::AddRenderer(IProjectorRenderer* renderer) {
    m_customRenderers.push_back(renderer);
    renderPassEvent = renderer->renderPassEvent();
}

void ProjectorRendererPass::Execute(RenderContext& context, RenderingData& renderingData) {
    for (std::size_t i = 0; i < m_customRenderers.size(); ++i)
        m_customRenderers[i]->Render(context, renderingData);
}

void ProjectorRendererPass::FrameCleanup(CommandBuffer&) {
    m_customRenderers.clear();
}

ProjectorRendererPassManager& ProjectorRendererPassManager::staticInstance() {
    // Never destroyed: it stays subscribed for the whole run.
    static Immortal<ProjectorRendererPassManager> instance;
    return *instance;
}

ProjectorRendererPassManager::ProjectorRendererPassManager() {
    RenderPipeline::EndCamera += {this, &ProjectorRendererPassManager::OnEndCameraRendering};
}

void ProjectorRendererPassManager::AddCustomRenderer(Camera& camera, IProjectorRenderer* renderer) {
    PassesByEvent& passes = m_cameraToPassMap[Ref<Camera>(&camera)];
    ProjectorRendererPass& pass = passes[renderer->renderPassEvent()];
    // The count is read before the renderer joins, so a pass is listed once: of two renderers at
    // one event the first finds 0 and lists the pass, the second finds 1 and only joins it.
    if (pass.rendererCount() == 0)
        ProjectorRendererFeature::AddRenderPass(camera, &pass);
    pass.AddRenderer(renderer);
}

void ProjectorRendererPassManager::OnEndCameraRendering(RenderContext&, Camera& camera) {
    m_cameraToPassMap.Remove(Ref<Camera>(&camera));
}

ProjectorRendererFeature::~ProjectorRendererFeature() {
    Dispose();
}

void ProjectorRendererFeature::Create() {
    // A repeated Create must not subscribe twice, since Dispose unsubscribes once. The list is
    // emptied either way.
    if (!m_created)
        RenderPipeline::EndCamera += {this, &ProjectorRendererFeature::OnEndCameraRendering};
    m_created = true;
    s_renderPassList.Clear();
    s_currentInstance = this;
}

void ProjectorRendererFeature::AddRenderPasses(PassQueue& queue, RenderingData& renderingData) {
    // The stencil bits start afresh here, before the queued passes run and ask for a temporary
    // one.
    StencilMaskAllocator::Init(m_stencilMask);
    const PassList& passes = s_renderPassList[Ref<Camera>(renderingData.camera)];
    for (ProjectorRendererPass* pass : passes)
        queue.EnqueuePass(*pass);
}

void ProjectorRendererFeature::Dispose() {
    if (!m_created)
        return;
    RenderPipeline::EndCamera -= {this, &ProjectorRendererFeature::OnEndCameraRendering};
    m_created = false;
    // A feature disposed after a newer one took over leaves the shared list alone, as it now
    // serves the newer one.
    if (s_currentInstance == this) {
        s_renderPassList.Clear();
        s_currentInstance = nullptr;
    }
}

void ProjectorRendererFeature::AddRenderPass(Camera& camera, ProjectorRendererPass* pass) {
    // Without a feature nothing would take the list back at the camera's end.
    if (s_currentInstance)
        s_renderPassList[Ref<Camera>(&camera)].push_back(pass);
}

void ProjectorRendererFeature::OnEndCameraRendering(RenderContext&, Camera& camera) {
    s_renderPassList.Remove(Ref<Camera>(&camera));
}

}  // namespace velk::Projection::Pipeline
