#pragma once

#include "render/environment/params/com_envir.h"

namespace velk::ES {

/// Holds the blended lighting and the scene's main and fill lights, and writes the light globals for each camera.
class LightingDriver {
public:
    /// A change of either light drops the render pipeline's per-light colour adjustments.
    void Init(const Ref<Light>& mainLight, const Ref<Light>& fillLight) { SetLightData(mainLight, fillLight); }
    void SetLightData(const Ref<Light>& mainLight, const Ref<Light>& fillLight);
    void Destroy() { m_LightData.Reset(); }
    void Enable(bool enable);
    void SetLightColor(const LightColor& lighting, const EnvColor& colors);
    void DoApply(CommandBuffer& buffer) const { ApplyData(buffer); }
    void ApplyData(CommandBuffer& buffer) const;

    LightData m_LightData;
    LightColor m_LightColor;
    EnvColor m_EnvColor;
};

}  // namespace velk::ES
