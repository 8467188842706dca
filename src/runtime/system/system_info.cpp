/*
 * Reports the memory size from a field that overrides the current device when above 0, and puts
 * the described machine back to fixed defaults; resetting also removes that override.
 */
#include "runtime/system/system_info.h"

#include "runtime/system/device.h"

namespace velk {

int SystemInfo::SystemMemorySize() {
    return systemMemorySize > 0 ? systemMemorySize : Device::Current().SystemMemoryMb();
}

void SystemInfo::Reset() {
    systemMemorySize = 0;
    graphicsMemorySize = 1024;
    graphicsDeviceType = GraphicsDeviceType::OpenGLCore;
    graphicsDeviceName = "OpenGL";
    graphicsDeviceVendorID = 0;
    processorType = "x86_64";
    processorFrequency = 2400;
    supportsAstc8x8 = supportsAstcHdr8x8 = supportsAstc12x12 = false;
    platform = RuntimePlatform::Other;
}

}  // namespace velk
