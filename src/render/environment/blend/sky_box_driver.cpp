/*
 * Turns sky sets into material writes and skips the work while nothing has changed. The set calls
 * for a sky only store it and raise the dirty flag; the write follows in the next update.
 * Enabling, and new scene data while enabled, write at once. Init picks the materials, so it comes
 * before the rest.
 */
#include "render/environment/blend/sky_box_driver.h"

#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/components/skybox.h"
#include "runtime/graphics/lighting.h"
#include "runtime/graphics/post_processing/volume.h"
#include "runtime/graphics/resources/material.h"

namespace velk::ES {

void SkyBoxDriver::Destroy() {
    m_SkyBoxData.Reset();
    m_PostProcessVolume = nullptr;
    m_MtrSky = m_MtrSun = m_MtrHill = nullptr;
}

void SkyBoxDriver::Enable(bool enable) {
    m_Enabled = enable;
    // Runs on disabling too, and whatever the dirty flag says.
    ApplyData();
    m_Dirty = false;
}

void SkyBoxDriver::SetSkyBoxData(const SkyBoxData& data, const Ref<Volume>& volume) {
    InitSkyBoxData(data, volume, false);
    if (m_Enabled) {
        ApplyData();
        m_Dirty = false;
    }
}

void SkyBoxDriver::InitSkyBoxData(const SkyBoxData& data, const Ref<Volume>& volume, bool reset) {
    // The component is compared, not its material, because the material is replaced below.
    if (reset || data.m_Skybox != m_SkyBoxData.m_Skybox) {
        m_Dirty = true;
        m_MtrSky = nullptr;
        if (data.m_Skybox && data.m_Skybox->material) {
            m_MtrSky = data.m_Skybox->material->Clone();
            // The component gets the copy as well, so that it holds the instance that later writes
            // change.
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
    // Stored last: the checks above need the previous handles.
    m_SkyBoxData = data;
    m_PostProcessVolume = volume;
}

void SkyBoxDriver::SetSkyBox(const SkyBox& start, const SkyBox& end, float percent) {
    if (start.IsSame(m_SkyBoxStart) && end.IsSame(m_SkyBoxEnd) && percent == m_Percentage)
        return;
    m_SkyBoxStart = start;
    m_SkyBoxEnd = end;
    m_Percentage = percent;
    m_Dirty = true;
}

void SkyBoxDriver::SetSkyBox(const SkyBox& sky) {
    // At weight 0 the second set does not count, so only the first is compared.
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

}  // namespace velk::ES
