#pragma once

#include "render/environment/params/com_envir.h"
#include "render/environment/params/grass_color.h"

namespace velk {
class Material;
class Volume;
}  // namespace velk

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

/// Holds one sky set, or two and a weight, and writes them into the sky, sun and hill materials and the light
/// shafts' strength once a frame, and only when they changed. The sky material is a private copy of the sky-box
/// component's, which it also makes the scene's.
class SkyBoxDriver {
public:
    void Init(const SkyBoxData& data, const Ref<Volume>& volume) { InitSkyBoxData(data, volume, true); }
    void Destroy();
    /// Writes the materials at once.
    void Enable(bool enable);
    /// Writes the materials at once when enabled.
    void SetSkyBoxData(const SkyBoxData& data, const Ref<Volume>& volume);
    void SetSkyBox(const SkyBox& start, const SkyBox& end, float percent);
    void SetSkyBox(const SkyBox& sky);
    /// Once a frame, after the blend: writes when enabled and changed.
    void Update();
    void ApplyData();

    SkyBoxData m_SkyBoxData;
    Ref<Volume> m_PostProcessVolume;
    SkyBox m_SkyBoxStart;
    SkyBox m_SkyBoxEnd;
    float m_Percentage = 0;
    bool m_Dirty = false;
    Ref<Material> m_MtrSky;
    Ref<Material> m_MtrSun;
    Ref<Material> m_MtrHill;
    bool m_Enabled = false;

private:
    void InitSkyBoxData(const SkyBoxData& data, const Ref<Volume>& volume, bool reset);
};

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
