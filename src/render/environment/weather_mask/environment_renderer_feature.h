#pragma once

#include <memory>

#include "runtime/graphics/pipeline/render_pass.h"

namespace velk {
class Shader;
}

namespace velk::Quarv::Rendering {

/// Draws the weather mask of the camera being rendered, before its shadows.
class WeatherMaskCasterPass final : public RenderPass {
public:
    WeatherMaskCasterPass(RenderPassEvent event, Ref<Material> prefilterMaterial);

    /// Whether this camera draws a mask this frame.
    bool Setup(const RenderingData& data) const;
    void Execute(RenderContext& context, RenderingData& data) override;
    void Release() {}

private:
    Ref<Material> m_PrefilterMaterial;
};

/// The renderer feature that starts the weather mask manager and adds the caster pass to the cameras that need it.
/// Add it once with `RenderPipeline::AddFeature`; main thread only.
class EnvironmentRendererFeature final : public RendererFeature {
public:
    static constexpr const char* PREFILTER_SHADER = "Hidden/Weather/MaskPrefilter";

    void Create() override;
    void AddRenderPasses(PassQueue& queue, RenderingData& data) override;
    void Dispose() override;

    /// The pre-filter shader; the built-in one when left empty.
    Ref<Shader> m_WeatherMaskPreFilterShader;

private:
    Ref<Material> m_WeatherMaskPreFilterMtr;
    std::unique_ptr<WeatherMaskCasterPass> m_WeatherMaskCasterPass;
};

}  // namespace velk::Quarv::Rendering
