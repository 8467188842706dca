/*
 * Keeps the global colours and the lightning's tint behind an enabled flag: disabling resets both
 * and stops the camera writes.
 */
#include "render/environment/blend/global_brightness_driver.h"

namespace velk::ES {

void GlobalBrightnessDriver::Enable(bool enable) {
    m_Enabled = enable;
    if (enable)
        return;
    m_CurEnvColor.ResetToDefaultBase();
    m_FlashAddedColor = Color::Black();
}

void GlobalBrightnessDriver::DoApply(CommandBuffer& buffer) const {
    if (m_Enabled)
        ApplyData(buffer);
}

}  // namespace velk::ES
