#pragma once

#include <string>

namespace velk {

enum class GraphicsDeviceType { Null, OpenGLCore, OpenGLES3, Vulkan, Metal, Direct3D11, Direct3D12 };
/// The platform that the quality code tells apart. A desktop build is `Other`.
enum class RuntimePlatform { Other, Android, IPhonePlayer, WindowsPlayer, WindowsEditor };

/// Facts about the machine's graphics and processor, for the quality code. The desktop build fills them with what
/// it draws with; a test writes its own. Main thread only.
struct SystemInfo {
    /// In megabytes; 0 asks `Device::SystemMemoryMb`.
    static inline int systemMemorySize = 0;
    static inline int graphicsMemorySize = 1024;
    static inline GraphicsDeviceType graphicsDeviceType = GraphicsDeviceType::OpenGLCore;
    /// The graphics chip's name, as its driver gives it.
    static inline std::string graphicsDeviceName = "OpenGL";
    static inline int graphicsDeviceVendorID = 0;
    static inline std::string processorType = "x86_64";
    /// In megahertz.
    static inline int processorFrequency = 2400;
    static inline bool supportsAstc8x8 = false;
    static inline bool supportsAstcHdr8x8 = false;
    static inline bool supportsAstc12x12 = false;
    static inline RuntimePlatform platform = RuntimePlatform::Other;

    static int SystemMemorySize();
    /// The desktop's facts again.
    static void Reset();
};

}  // namespace velk
