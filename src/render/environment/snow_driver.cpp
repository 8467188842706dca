/*
 * Drives snow from one fade weight. ApplySnow stores the weight and passes it to the exposure, the
 * particles, the disappearing objects and the audio; DoApply later turns the stored weight into
 * the snow keyword and globals. Ranges decides whether the globals are written at all, and
 * WriteGlobals does the writing from plain arguments. The start and end hooks pause and resume the
 * listed scene objects around the snowfall.
 */
#include "render/environment/snow_driver.h"

#include <cmath>

#include "base/reflection/describe.h"
#include "render/environment/environment_driver.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/device/command_buffer.h"
#include "runtime/graphics/post_processing/post_effects.h"
#include "runtime/graphics/post_processing/volume.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/scene_object.h"

namespace velk::ES {

VELK_REGISTER_TYPE(SnowDriver, "ES.SnowDriver").Base<Component>();

void SnowDriver::Describe(TypeBuilder<SnowDriver>& type) {
    type.Field("m_SnowCameraPS", &SnowDriver::m_SnowCameraPS);
}

// Sets sky and cloud colours, which DefaultNight leaves as DefaultQueue gives them; the character
// intensity of 1.2 is the same in both.
ComEnvir SnowDriver::DefaultDay() {
    ComEnvir set = ComEnvir::DefaultQueue(2);
    set.m_EnvColor.m_SceneColor = {1, 1, 1, 1};
    set.m_EnvColor.m_CharacterIntensity = 1.2f;
    set.m_LightColor.m_MainLightIntensity = 0.25f;
    set.m_LightColor.m_FillLightIntensity = 0.25f;
    set.m_Fog.m_Enabled = true;
    set.m_Fog.m_DistanceEV = -2;
    set.m_Fog.m_FogColor = {0.6f, 0.7f, 0.8f, 1};
    set.m_SkyBox.m_SkyColor = {1, 1, 1, 1};
    set.m_SkyBox.m_CloudColor = {1, 1, 1, 1};
    set.m_SkyBox.m_SunColor = {0, 0, 0, 1};
    return set;
}

ComEnvir SnowDriver::DefaultNight() {
    ComEnvir set = ComEnvir::DefaultQueue(2);
    set.m_EnvColor.m_SceneColor = {0.5f, 0.67f, 1, 1};
    set.m_EnvColor.m_CharacterIntensity = 1.2f;
    set.m_LightColor.m_MainLightIntensity = 0.8f;
    set.m_LightColor.m_FillLightIntensity = 0.8f;
    set.m_Fog.m_Enabled = true;
    set.m_Fog.m_DistanceEV = -1;
    set.m_Fog.m_FogColor = {0.4f, 0.5f, 0.8f, 1};
    set.m_SkyBox.m_SunColor = {0.8f, 0.8f, 0.8f, 1};
    return set;
}

AutoExposure* SnowDriver::GetSettings(const Ref<Volume>& volume) {
    // The volume is tested before its profile, since the second test dereferences the first.
    if (!volume || !volume->profile)
        return nullptr;
    return volume->profile->TryGet<AutoExposure>();
}

SnowDriver::SnowDriver() {
    m_DayEnvir = DefaultDay();
    m_NightEnvir = DefaultNight();
}

void SnowDriver::ApplySnow(float percentage) {
    EnvironmentDriver::MainWeatherFadePercentage = percentage;
    _currentSnowPercent = percentage;
    ApplyExposureAdd(percentage);
    ApplyCameraParticles(percentage);
    if (HasDisappearList())
        ApplyDisappear(percentage);
    SetAudioVolume(m_SnowAudioName, percentage);
}

// Speed 0 stops a particle system's simulation without clearing its particles. Resuming sets speed
// 1 and enables the listed components and renderers whatever they were before, so list only
// objects whose normal state is running at speed 1, enabled and visible.
void SnowDriver::SetSnowEffectHideOrPause(bool enabled) {
    for (const Ref<ParticleSystem>& system : m_SnowPausePS)
        if (system)
            system->simulationSpeed = enabled ? 1.0f : 0.0f;
    for (const Ref<Component>& behaviour : m_SnowPauseBehaviours)
        if (behaviour)
            behaviour->SetEnabled(enabled);
    for (const Ref<Renderer>& renderer : m_SnowHideRenders)
        if (renderer)
            renderer->SetEnabled(enabled);
}

void SnowDriver::ApplyExposureAdd(float percentage) {
    // With no exposure configured, the volume's keyValueAdd is left alone instead of being
    // overridden with 0.
    if (m_ExposureAdd == 0)
        return;
    const EnvironmentDriver* environment = EnvironmentDriver::GetInstance();
    if (!environment)
        return;
    // The addition follows the weight linearly: 0.4 at weight 0.5 adds 0.2. A missing volume,
    // profile or effect gives null and skips the write.
    if (AutoExposure* exposure = GetSettings(environment->m_PostProcessVolume))
        exposure->keyValueAdd.Override(m_ExposureAdd * percentage);
}

void SnowDriver::OnEffectsEnd() {
    SetSnowEffectHideOrPause(true);
    _currentSnowPercent = 0;
}

void SnowDriver::OnDisplaced() {
    _currentSnowPercent = 0;
    // The override stays in the volume's profile, outside this driver, so it has to be set back to
    // 0 explicitly when another weather takes over.
    ApplyExposureAdd(0);
    m_Enable = false;
}

void SnowDriver::ShowForInstantFadeIn() {
    SetSnowEffectHideOrPause(false);
    SetCameraObjectsActive(true);
}

void SnowDriver::DoApply(CommandBuffer& buffer) {
    EnableSnowKeyword(buffer, _currentSnowPercent > 0);
    SetShaderParams(buffer, _currentSnowPercent);
}

// Each ramp is 0 at its start and 1 at start plus range, and a range of 0 counts as negative. With
// the default fields and a = 1, s is 0.1444 and `range` becomes about (6.67, -20, -3.33, 2.89).
bool SnowDriver::Ranges(float normalStart, float normalRange, float colorStart, float colorRange, float a,
                        Vector4& range) {
    const float rn = normalRange > 0 ? std::max(normalRange, 0.05f) : std::min(normalRange, -0.05f);
    const float rc = colorRange > 0 ? std::max(colorRange, 0.02f) : std::min(colorRange, -0.02f);
    const float cs = rc > 0 ? colorStart + (1 - a) * std::max(0.02f, 1 - colorStart)
                            : colorStart + (a - 1) * std::max(0.02f, colorStart);
    const float s = SimpleToLinear(cs);
    // A rising ramp that starts at the top of its input, or a falling one that starts at the
    // bottom, covers nothing. The default fields at weight 0 end here: the colour start slides to
    // 0 while rc is negative. `range` is then left unset, so callers must test the result first.
    if ((normalStart >= 1 && rn > 0) || (normalStart <= -1 && rn < 0) || (s >= 1 && rc > 0) || (rc < 0 && s <= 0))
        return false;
    range = {1 / rn, 1 / rc, -normalStart / rn, -s / rc};
    return true;
}

void SnowDriver::SetShaderParams(CommandBuffer& buffer, float percentage) const {
    Vector4 range;
    if (!Ranges(m_NormalStart, m_NormalRange, m_ColorStart, m_ColorRange, std::sqrt(std::max(percentage, 0.0f)), range))
        return;
    // Smoothness takes the fourth component, so the alpha of m_SnowColor has no effect.
    WriteGlobals(buffer, {m_SnowColor.r, m_SnowColor.g, m_SnowColor.b, m_Smoothness}, range, m_Strength, m_SnowTexSize,
                 m_SnowTex);
}

void SnowDriver::WriteGlobals(CommandBuffer& buffer, const Vector4& colorAndSmoothness, const Vector4& range,
                              float strength, float texSize, const Ref<Texture>& texture) {
    buffer.SetGlobalVector(GLOBAL_SNOW_COLOR, colorAndSmoothness);
    buffer.SetGlobalVector(GLOBAL_SNOW_RANGE, range);
    buffer.SetGlobalFloat(GLOBAL_SNOW_STRENGTH, strength);
    // A larger texture size means fewer repeats: size 8 gives 1 and size 4 gives 2. The floor of
    // 0.1 prevents division by 0 and caps the scale at about 80.
    buffer.SetGlobalFloat(GLOBAL_SNOW_UV_SCALE, 8 / std::max(texSize, 0.1f));
    buffer.SetGlobalTexture(GLOBAL_SNOW_TEX, texture ? texture : Ref<Texture>(Texture2D::White()));
}

}  // namespace velk::ES
