/*
 * Passes the held lighting, both lights and the environment colours on for each camera; with no
 * enabled check on that path, the base defaults are what gets written after disabling.
 */
#include "render/environment/blend/lighting_driver.h"

#include "runtime/graphics/pipeline/render_pipeline.h"

namespace velk::ES {

void LightingDriver::SetLightData(const Ref<Light>& mainLight, const Ref<Light>& fillLight) {
    // Compared before storing, so that handing in the same lights again keeps the adjustments.
    if (m_LightData.m_MainLight != mainLight || m_LightData.m_FillLight != fillLight)
        RenderPipeline::ClearLightColorAdjustments();
    m_LightData.m_MainLight = mainLight;
    m_LightData.m_FillLight = fillLight;
}

void LightingDriver::Enable(bool enable) {
    if (!enable)
        m_LightColor.ResetToDefaultBase();
}

void LightingDriver::SetLightColor(const LightColor& lighting, const EnvColor& colors) {
    m_LightColor = lighting;
    m_EnvColor = colors;
}

void LightingDriver::ApplyData(CommandBuffer& buffer) const {
    m_LightColor.ApplyParams(buffer, m_LightData.m_MainLight, m_LightData.m_FillLight, m_EnvColor);
}

}  // namespace velk::ES
