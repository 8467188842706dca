#pragma once

#include "render/lighting/post_processing/post_process_component_base.h"

namespace velk {

class Texture;

/// A scrolling, tinted noise layer over the picture, for dust weather. It draws over whatever target is bound.
class SandStorm final : public PostProcessComponentBase {
public:
    static constexpr std::string_view NAME = "SandStorm";

    SandStorm() { AddParameters({&Intensity, &NoiseTex, &ColorValue, &NoiseWeight, &Speed}); }

    EPostProcessRenderQueue GetRenderQueue() const override { return EPostProcessRenderQueue::BeforePostProcess; }
    bool IsActive() const override { return active && Intensity.Value() > 0; }
    bool NeedSwapBuffer() const override { return false; }
    bool Render(RenderParams& params, RenderingData& renderingData) override;

    ClampedFloatParameter Intensity{0, 0, 1};
    ObjectParameter<Texture> NoiseTex;
    ColorParameter ColorValue{{0.486f, 0.455f, 0.283f, 1}};
    VectorParameter NoiseWeight{{0.501f, 0.043f, 0.091f, 0.145f}};
    Vector2Parameter Speed{{1.5f, 1}};
    /// Not blended.
    float StormFactor = 0.3f;
};

}  // namespace velk
