#pragma once

#include <string>

#include "base/math/vector.h"

namespace velk::CLOD {

/// Baked light-map data of one renderer, kept by its lower-case name without a level suffix.
struct CustomLightmapInfo {
    std::string m_RenderName;
    int m_LightmapIndex = -1;
    Vector4 m_LightmapScaleOffset;

    static CustomLightmapInfo Default() { return {}; }
};

}  // namespace velk::CLOD
