#pragma once

#include "render/lighting/post_processing/post_process_component_base.h"

namespace velk {
class Camera;
}

namespace velk::Ovel {

class OvelMainLight;

/// Screen-space light shafts from the marked main light: while the light's screen position is near the view, the
/// shafts are drawn at reduced size from the picture, blurred and laid over it. The environment drives `strength`.
/// Main thread only, inside the post-processing.
class OvelVolumetricLighting final : public PostProcessComponentBase {
public:
    static constexpr std::string_view NAME = "OvelVolumetricLighting";
    static constexpr const char* KEYWORD = "_VOLUMETRICLIGHT";

    OvelVolumetricLighting() {
        AddParameters({&renderTextureRatio, &sampleNum, &sampleDensity, &blurNum, &supportHDR, &strength});
    }

    EPostProcessRenderQueue GetRenderQueue() const override { return EPostProcessRenderQueue::BeforePostProcess; }
    bool IsActive() const override { return active && strength.Value() > 0; }
    bool NeedSwapBuffer() const override { return true; }
    bool Render(RenderParams& params, RenderingData& renderingData) override;

    /// Takes the current marker into `mainLight`; false without one, else whether the light is in view. `screen` is
    /// its viewport position, or zero.
    bool AllMainLightsOutOfView(const Camera& camera, Vector2& screen);
    void PrepareOneLight(const OvelMainLight& marker, Material& material, float shaderStrength) const;

    ClampedFloatParameter renderTextureRatio{1, 0.1f, 1};
    ClampedIntParameter sampleNum{6, 0, 20};
    ClampedFloatParameter sampleDensity{0.25f, 0, 1};
    ClampedIntParameter blurNum{2, 0, 10};
    /// Not read when rendering.
    BoolParameter supportHDR{true};
    ClampedFloatParameter strength{0, 0, 1};

    /// The marker found at the last render.
    Ref<OvelMainLight> mainLight;

private:
    void RenderOneLight(RenderParams& params, const Ref<Material>& material, int width, int height) const;
};

}  // namespace velk::Ovel
