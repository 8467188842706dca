#pragma once

#include "render/environment/params/grass_color.h"

namespace velk::ES {

/// Holds a grass colour set; grass colours have no reader, so applying it has no effect.
class GrassDriver {
public:
    void Init() {}
    void Destroy() {}
    void Update() {}
    void Enable(bool enable);
    void SetGrassColors(const GrassColor& colors) { m_CurGrassColor = colors; }
    void ApplyData(bool) const {}

    GrassColor m_CurGrassColor;
    bool m_Enable = false;
};

}  // namespace velk::ES
