#pragma once

#include "render/environment/params/env_color.h"

namespace velk::ES {

/// Holds the blended global colour and the lightning's added colour, and writes them for each camera.
class GlobalBrightnessDriver {
public:
    void Init() {}
    void Destroy() {}
    /// Disabling returns to the base defaults and a black added colour.
    void Enable(bool enable);
    void SetEnvColors(const EnvColor& colors) { m_CurEnvColor = colors; }
    void SetFlashAddedColor(Color color) { m_FlashAddedColor = color; }
    /// Only while enabled.
    void DoApply(CommandBuffer& buffer) const;
    void ApplyData(CommandBuffer& buffer) const { m_CurEnvColor.ApplyParams(buffer, m_FlashAddedColor); }

    EnvColor m_CurEnvColor;
    Color m_FlashAddedColor = Color::Black();
    bool m_Enabled = false;
};

}  // namespace velk::ES
