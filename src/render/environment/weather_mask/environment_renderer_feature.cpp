/*
 * Puts the weather mask into the render pipeline: Create starts the shared manager and builds one
 * pass, which AddRenderPasses then offers for each camera. The pass keeps the pre-filter material
 * and leaves the decision and the drawing to the manager.
 */
#include "render/environment/weather_mask/environment_renderer_feature.h"

#include "render/environment/weather_mask/weather_mask_mgr.h"
#include "runtime/graphics/resources/material.h"

namespace velk::Quarv::Rendering {

WeatherMaskCasterPass::WeatherMaskCasterPass(RenderPassEvent event, Ref<Material> prefilterMaterial)
    : m_PrefilterMaterial(std::move(prefilterMaterial)) {
    renderPassEvent = event;
    name = WeatherMaskRenderer::m_ProfilerTag;
}

bool WeatherMaskCasterPass::Setup(const RenderingData& data) const {
    return WeatherMaskMgr::Instance().Setup(data);
}

void WeatherMaskCasterPass::Execute(RenderContext& context, RenderingData& data) {
    WeatherMaskMgr::Instance().Execute(context, data, m_PrefilterMaterial);
}

void EnvironmentRendererFeature::Create() {
    WeatherMaskMgr::Instance().Init();
    // A shader set beforehand wins, and one found here is kept for a later Create.
    if (!m_WeatherMaskPreFilterShader)
        m_WeatherMaskPreFilterShader = Shader::Find(PREFILTER_SHADER);
    m_WeatherMaskPreFilterMtr = MakeRef<Material>(m_WeatherMaskPreFilterShader);
    m_WeatherMaskCasterPass =
        std::make_unique<WeatherMaskCasterPass>(RenderPassEvent::BeforeShadows, m_WeatherMaskPreFilterMtr);
}

void EnvironmentRendererFeature::AddRenderPasses(PassQueue& queue, RenderingData& data) {
    if (m_WeatherMaskCasterPass && m_WeatherMaskCasterPass->Setup(data))
        queue.EnqueuePass(*m_WeatherMaskCasterPass);
}

// The pass object remains afterwards, but its Setup answers false until the manager is started
// again, because releasing the manager empties its list of masks.
void EnvironmentRendererFeature::Dispose() {
    if (m_WeatherMaskCasterPass)
        m_WeatherMaskCasterPass->Release();
    WeatherMaskMgr::Instance().Release();
}

}  // namespace velk::Quarv::Rendering
