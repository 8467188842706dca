#pragma once

#include "render/environment/params/fog.h"

namespace velk::ES {

/// Holds the blended fog and writes its globals for each camera.
class FogDriver {
public:
    void Init() {}
    void Destroy() {}
    /// Disabling switches the fog off.
    void Enable(bool enable);
    void SetFog(const Fog& fog) { m_CurFog = fog; }
    void DoApply(CommandBuffer& buffer) const { ApplyData(buffer); }
    void ApplyData(CommandBuffer& buffer) const { m_CurFog.ApplyParams(buffer); }

    /// All zero until set: no fog.
    Fog m_CurFog{.m_Enabled = false,
                 .m_Start = 0,
                 .m_DistanceEV = 0,
                 .m_HeightEnabled = false,
                 .m_HeightBase = 0,
                 .m_HeightDistanceEV = 0,
                 .m_FogColor = {}};
};

}  // namespace velk::ES
