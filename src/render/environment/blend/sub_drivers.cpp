/*
 * Implements the five stores between the environment blend and the renderer: global colour,
 * lighting, fog, sky and grass. Each takes a finished set through a setter and holds it. Colour,
 * lighting and fog go to the command buffer for each camera, and of these only the global colour
 * is held back while disabled. The sky goes into materials instead, guarded by a dirty flag.
 */
#include "render/environment/blend/sub_drivers.h"

#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/components/skybox.h"
#include "runtime/graphics/lighting.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/graphics/post_processing/volume.h"
#include "runtime/graphics/resources/material.h"

namespace velk::ES {

void GlobalBrightnessDriver::Enable(bool enable) {
    m_Enabled = enable;
    // Enabling keeps the held colours; only switching off resets them.
    if (enable)
        return;
    m_CurEnvColor.ResetToDefaultBase();
    m_FlashAddedColor = Color::Black();
}

void GlobalBrightnessDriver::DoApply(CommandBuffer& buffer) const {
    if (m_Enabled)
        ApplyData(buffer);
}

void LightingDriver::SetLightData(const Ref<Light>& mainLight, const Ref<Light>& fillLight) {
    // A change of either light clears the adjustments of all lights; equal handles leave them
    // alone.
    if (m_LightData.m_MainLight != mainLight || m_LightData.m_FillLight != fillLight)
        RenderPipeline::ClearLightColorAdjustments();
    m_LightData.m_MainLight = mainLight;
    m_LightData.m_FillLight = fillLight;
}

void LightingDriver::Enable(bool enable) {
    // The lights and environment colours stay as they are; only the light colours fall back.
    if (!enable)
        m_LightColor.ResetToDefaultBase();
}

void LightingDriver::SetLightColor(const LightColor& lighting, const EnvColor& colors) {
    m_LightColor = lighting;
    m_EnvColor = colors;
}

void LightingDriver::ApplyData(CommandBuffer& buffer) const {
    m_LightColor.ApplyParams(buffer, m_LightData.m_MainLight, m_LightData.m_FillLight, m_EnvColor);
}

void FogDriver::Enable(bool enable) {
    // Camera writes go on while disabled, so the held fog itself has to be off.
    if (!enable)
        m_CurFog.ResetToDisable();
}

void SkyBoxDriver::Destroy() {
    m_SkyBoxData.Reset();
    m_PostProcessVolume = nullptr;
    m_MtrSky = m_MtrSun = m_MtrHill = nullptr;
}

void SkyBoxDriver::Enable(bool enable) {
    m_Enabled = enable;
    ApplyData();
    m_Dirty = false;
}

void SkyBoxDriver::SetSkyBoxData(const SkyBoxData& data, const Ref<Volume>& volume) {
    // Without a reset, an unchanged sky-box component keeps its material copy instead of being
    // cloned again on every call.
    InitSkyBoxData(data, volume, false);
    if (m_Enabled) {
        ApplyData();
        m_Dirty = false;
    }
}

void SkyBoxDriver::InitSkyBoxData(const SkyBoxData& data, const Ref<Volume>& volume, bool reset) {
    if (reset || data.m_Skybox != m_SkyBoxData.m_Skybox) {
        m_Dirty = true;
        // Dropped first, so that a missing component or material does not leave the previous copy
        // in use.
        m_MtrSky = nullptr;
        if (data.m_Skybox && data.m_Skybox->material) {
            m_MtrSky = data.m_Skybox->material->Clone();
            data.m_Skybox->material = m_MtrSky;
            if (Lighting::skybox != m_MtrSky)
                Lighting::skybox = m_MtrSky;
        }
    }
    if (reset || data.m_Sun != m_SkyBoxData.m_Sun) {
        m_Dirty = true;
        m_MtrSun = data.m_Sun ? data.m_Sun->OwnMaterial() : nullptr;
    }
    if (reset || data.m_Hill != m_SkyBoxData.m_Hill) {
        m_Dirty = true;
        m_MtrHill = data.m_Hill ? data.m_Hill->OwnMaterial() : nullptr;
    }
    if (volume != m_PostProcessVolume)
        m_Dirty = true;
    m_SkyBoxData = data;
    m_PostProcessVolume = volume;
}

void SkyBoxDriver::SetSkyBox(const SkyBox& start, const SkyBox& end, float percent) {
    // A changed weight alone, say from 0.25 to 0.5, is enough to cause another write.
    if (start.IsSame(m_SkyBoxStart) && end.IsSame(m_SkyBoxEnd) && percent == m_Percentage)
        return;
    m_SkyBoxStart = start;
    m_SkyBoxEnd = end;
    m_Percentage = percent;
    m_Dirty = true;
}

void SkyBoxDriver::SetSkyBox(const SkyBox& sky) {
    if (sky.IsSame(m_SkyBoxStart) && m_Percentage == 0)
        return;
    m_SkyBoxStart = m_SkyBoxEnd = sky;
    m_Percentage = 0;
    m_Dirty = true;
}

void SkyBoxDriver::Update() {
    if (!m_Enabled || !m_Dirty)
        return;
    ApplyData();
    m_Dirty = false;
}

void SkyBoxDriver::ApplyData() {
    SkyBox::ApplyParams(m_MtrSky, m_MtrSun, m_MtrHill, m_PostProcessVolume, m_SkyBoxStart, m_SkyBoxEnd, m_Percentage);
}

void GrassDriver::Enable(bool enable) {
    m_Enable = enable;
    if (!enable)
        m_CurGrassColor.ResetToDefaultBase();
}

}  // namespace velk::ES
