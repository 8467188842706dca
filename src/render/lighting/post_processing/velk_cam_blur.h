#pragma once

#include "render/lighting/post_processing/post_process_component_base.h"

namespace velk {

/// A cheap camera blur at a quarter of the resolution; `Strength` only switches it on.
class VelkCamBlur final : public PostProcessComponentBase {
public:
    static constexpr std::string_view NAME = "VelkCamBlur";

    VelkCamBlur() { AddParameters({&Strength}); }

    EPostProcessRenderQueue GetRenderQueue() const override { return EPostProcessRenderQueue::BeforePostProcess; }
    bool IsActive() const override { return active && Strength.Value() > 0; }
    bool NeedSwapBuffer() const override { return true; }
    bool Render(RenderParams& params, RenderingData& renderingData) override;

    ClampedFloatParameter Strength{0, 0, 1};

private:
    PropertyId m_TempRT1{"_CamBlurTempRT1"};
    PropertyId m_TempRT2{"_CamBlurTempRT2"};
};

}  // namespace velk
