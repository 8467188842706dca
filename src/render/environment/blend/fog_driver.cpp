/*
 * Resets the held fog on disabling, because camera writes continue regardless.
 */
#include "render/environment/blend/fog_driver.h"

namespace velk::ES {

void FogDriver::Enable(bool enable) {
    if (!enable)
        m_CurFog.ResetToDisable();
}

}  // namespace velk::ES
