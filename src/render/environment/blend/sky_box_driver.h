#pragma once

#include "render/environment/params/com_envir.h"

namespace velk {
class Material;
class Volume;
}  // namespace velk

namespace velk::ES {

/// Holds one sky set, or two and the weight of the second, and writes them into the sky, sun and hill materials and
/// the light shafts' strength of the post-processing volume, only when they changed. The sky material is a private
/// copy of the sky-box component's, which it also makes the scene's.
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

}  // namespace velk::ES
