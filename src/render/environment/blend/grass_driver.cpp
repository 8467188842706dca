/*
 * Returns the held grass colours to their base defaults on disabling.
 */
#include "render/environment/blend/grass_driver.h"

namespace velk::ES {

void GrassDriver::Enable(bool enable) {
    m_Enable = enable;
    if (!enable)
        m_CurGrassColor.ResetToDefaultBase();
}

}  // namespace velk::ES
