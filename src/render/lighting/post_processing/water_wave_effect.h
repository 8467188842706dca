#pragma once

#include "render/lighting/post_processing/post_process_component_base.h"

namespace velk {

/// A water ripple that spreads from a point of the screen as `m_Progress` rises.
class WaterWaveEffect final : public PostProcessComponentBase {
public:
    static constexpr std::string_view NAME = "WaterWaveEffect";
    static constexpr std::string_view SAMPLE_TAG = "Water Wave";
    static constexpr std::string_view WATER_WAVE_PARAMS1_PROP = "_Params1";
    static constexpr std::string_view WATER_WAVE_PARAMS2_PROP = "_Params2";
    static constexpr std::string_view WATER_WAVE_MAINTEX_PROP = "_MainTex";

    WaterWaveEffect() {
        AddParameters(
            {&m_CenterPos, &m_DistanceFactor, &m_TimeFactor, &m_TotalFactor, &m_WaveWidth, &m_WaveSpeed, &m_Progress});
    }

    EPostProcessRenderQueue GetRenderQueue() const override { return EPostProcessRenderQueue::BeforePostProcess; }
    bool IsActive() const override { return active && m_Progress.Value() > 0; }
    bool NeedSwapBuffer() const override { return true; }
    bool Render(RenderParams& params, RenderingData& renderingData) override;

    /// A fraction of the screen.
    Vector2Parameter m_CenterPos{{0.5f, 0.5f}};
    ClampedFloatParameter m_DistanceFactor{25, 0, 100};
    ClampedFloatParameter m_TimeFactor{-25, -50, 50};
    ClampedFloatParameter m_TotalFactor{1.2f, 0.1f, 5};
    ClampedFloatParameter m_WaveWidth{0.5f, 0, 4};
    /// Not read by this component.
    ClampedFloatParameter m_WaveSpeed{0.3f, 0, 3};
    ClampedFloatParameter m_Progress{0, 0, 1};

    /// What the shader was sent last.
    Vector4 m_Param1;
    Vector4 m_Param2;
};

}  // namespace velk
