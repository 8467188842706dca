/*
 * Drives rain from one fade weight. ApplyRain receives the weight, hands it to the particles, the
 * disappearing objects and the audio, and keeps it in _currentRainPercent. DoApply reads that
 * stored weight later, when it has a command buffer, and turns it into the rain keyword and the
 * global shader values, so a new weight reaches the shaders only after both have run. OnEffectsEnd
 * and OnDisplaced set the weight to 0, which makes the next DoApply switch the keyword off. The
 * ramp, tiling and flipbook helpers are static and work from their arguments alone.
 */
#include "render/environment/rain_driver.h"

#include <cmath>

#include "base/math/scalar.h"
#include "base/reflection/describe.h"
#include "render/environment/environment_driver.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/device/command_buffer.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"

namespace velk::ES {

VELK_REGISTER_TYPE(RainDriver, "ES.RainDriver").Base<Component>();

// Only the camera object list is registered here; another field needs its own line to be
// reflected.
void RainDriver::Describe(TypeBuilder<RainDriver>& type) {
    type.Field("m_RainCameraPS", &RainDriver::m_RainCameraPS);
}

ComEnvir RainDriver::DefaultDay() {
    ComEnvir set = ComEnvir::DefaultQueue(2);
    set.m_EnvColor.m_SceneColor = {0.8f, 0.8f, 0.8f, 1};
    set.m_LightColor.m_MainLightIntensity = 0.25f;
    set.m_LightColor.m_FillLightIntensity = 0.25f;
    set.m_Fog.m_Enabled = true;
    set.m_Fog.m_DistanceEV = -2;
    set.m_Fog.m_FogColor = {0.5f, 0.6f, 0.7f, 1};
    set.m_SkyBox.m_SkyColor = {0.8f, 0.8f, 0.8f, 1};
    set.m_SkyBox.m_CloudColor = {0.8f, 0.8f, 0.8f, 1};
    set.m_SkyBox.m_SunColor = {0, 0, 0, 1};
    return set;
}

// Sky and cloud colours are not set here, unlike by day, so at night they keep what DefaultQueue
// gives.
ComEnvir RainDriver::DefaultNight() {
    ComEnvir set = ComEnvir::DefaultQueue(2);
    set.m_EnvColor.m_SceneColor = {0.45f, 0.6f, 0.9f, 1};
    set.m_LightColor.m_MainLightIntensity = 0.8f;
    set.m_LightColor.m_FillLightIntensity = 0.8f;
    set.m_Fog.m_Enabled = true;
    set.m_Fog.m_DistanceEV = -1;
    set.m_Fog.m_FogColor = {0.35f, 0.45f, 0.7f, 1};
    set.m_SkyBox.m_SunColor = {0.8f, 0.8f, 0.8f, 1};
    return set;
}

RainDriver::RainDriver() {
    m_DayEnvir = DefaultDay();
    m_NightEnvir = DefaultNight();
}

void RainDriver::ApplyRain(float percentage) {
    // Static and shared with SnowDriver, which writes it too: the last weather applied sets the
    // value.
    EnvironmentDriver::MainWeatherFadePercentage = percentage;
    _currentRainPercent = percentage;
    ApplyCameraParticles(percentage);
    ApplyDisappear(percentage);
    SetAudioVolume(m_RainAudioName, percentage);
}

// `enabled` is the state of the renderers, not of the rain: false hides them while it rains.
// Earlier states are not stored, and OnEffectsEnd enables each non-null entry, so list only
// renderers that should be visible in dry weather.
void RainDriver::SetRainHideRenderers(bool enabled) {
    for (const Ref<Renderer>& renderer : m_RainHideRenders)
        if (renderer)
            renderer->SetEnabled(enabled);
}

void RainDriver::OnEffectsEnd() {
    SetRainHideRenderers(true);
    _currentRainPercent = 0;
}

void RainDriver::OnDisplaced() {
    _currentRainPercent = 0;
    m_Enable = false;
}

void RainDriver::ShowForInstantFadeIn() {
    SetCameraObjectsActive(true);
    SetRainHideRenderers(false);
}

void RainDriver::DoApply(CommandBuffer& buffer) {
    // The parameters are written at weight 0 as well; only the keyword depends on the weight being
    // positive.
    EnableRainKeyword(buffer, _currentRainPercent > 0);
    SetShaderParams(buffer, _currentRainPercent);
}

namespace {

/// At least `least` away from 0, keeping the sign; 0 counts as negative.
float AwayFromZero(float value, float least) {
    return value > 0 ? std::max(value, least) : std::min(value, -least);
}

}  // namespace

// Read as v * x + y, the ramp is 0 at v = s and 1 at v = s + rc. The weight moves the start: at a
// = 0 a negative range starts at 0 and a positive one at 1 or above, so values from 0 to 1 get
// nothing. With start 0.38, range -0.04 and a = 1, s is 0.1444 and the result is (-25, 3.61, 0,
// 0).
Vector4 RainDriver::ColorRamp(float colorStart, float colorRange, float a) {
    const float rc = AwayFromZero(colorRange, 0.01f);
    const float cs = rc > 0 ? colorStart + (1 - a) * std::max(0.02f, 1 - colorStart)
                            : colorStart + (a - 1) * std::max(0.02f, colorStart);
    const float s = SimpleToLinear(cs);
    return {1 / rc, -s / rc, 0, 0};
}

Vector4 RainDriver::NormalRamps(float smoothStart, float smoothRange, float normalStart, float normalRange) {
    const float rs = AwayFromZero(smoothRange, 0.05f);
    const float rn = AwayFromZero(normalRange, 0.05f);
    return {1 / rs, 1 / rn, -smoothStart / rs, -normalStart / rn};
}

Vector4 RainDriver::UvScale(float tiling1, float tiling2, Vector2Int sheetRowCol) {
    const int cols = std::max(sheetRowCol.x, 1), rows = std::max(sheetRowCol.y, 1);
    return {8 * tiling1, 8 * tiling2, 1.0f / static_cast<float>(cols), 1.0f / static_cast<float>(rows)};
}

RainDriver::UvAnimation RainDriver::ComputeUvAnimation(float t, Vector2Int sheetRowCol, float sheetFps,
                                                       float noiseTiling, Vector2 noiseSpeed) {
    const int cols = std::max(sheetRowCol.x, 1), rows = std::max(sheetRowCol.y, 1);
    const int n = Math::ToInt(std::floor(t * sheetFps));
    // The product is formed in double because two large ints could overflow. Both factors are at
    // least 1, so the remainders below never divide by 0.
    const int count = Math::ToInt(static_cast<double>(cols) * rows);
    const int f = n % count;
    // The second frame runs half a cycle ahead of the first and wraps round. For a 4 x 4 sheet at
    // 24 fps and t = 1, n is 24, f is 8 and g is (8 + 8) mod 16 = 0.
    const float g = std::fmod(static_cast<float>(count / 2 + f), static_cast<float>(count));
    const int col = n % cols;
    const int row = (n / cols) % rows;
    const auto fc = static_cast<float>(cols), fr = static_cast<float>(rows);
    // Rows are counted from the high end of v, hence the subtraction from fr - 1 below. In the
    // same example col is 0 and row is 2, so u is -0.125 and the two v offsets are 0.1875 and
    // 0.0625.
    const auto u = (static_cast<float>(col) - 0.5f) / fc;
    // Keeping just the fraction holds the noise offset between -0.5 and 0.5 however long the level
    // runs.
    const auto frac = [](float v) { return v - std::floor(v); };
    return {.uvAdd = {u, (fr - 1 - static_cast<float>(row) - 0.25f) / fr, u,
                      (fr - 1 - static_cast<float>(row) - 0.75f) / fr},
            .uvw = {static_cast<float>(f), g, static_cast<float>(count), 0},
            .noiseScaleAdd = {8 * noiseTiling, frac(noiseSpeed.x * t) - 0.5f, frac(noiseSpeed.y * t) - 0.5f, 0}};
}

void RainDriver::SetShaderParams(CommandBuffer& buffer, float percentage) const {
    // The root makes light rain show early: weight 0.25 gives a = 0.5. Clamping first keeps a
    // negative weight from yielding NaN.
    const float a = std::sqrt(std::max(percentage, 0.0f));
    buffer.SetGlobalVector(
        GLOBAL_RAIN_PERCENT,
        NormalRamps(m_SmoothNormalStart, m_SmoothNormalRange, m_NnormalNormalStart, m_NormalNormalRange) * a);
    buffer.SetGlobalVector(GLOBAL_RAIN_PERCENT_COLOR, ColorRamp(m_ColorStart, m_ColorRange, a));
    buffer.SetGlobalVector(GLOBAL_RAIN_STRENGTHS,
                           Vector4(m_SmoothStrength, m_NormalStrength, m_ObjNormalStrength, 0) * m_Strength);
    buffer.SetGlobalVector(GLOBAL_RAIN_UVSCALE, UvScale(m_NormalUVTilling1, m_NormalUVTilling2, m_NormalSheetRowCol));
    buffer.SetGlobalFloat(GLOBAL_RAIN_SMOOTHNESS, m_Smoothness);
    buffer.SetGlobalTexture(GLOBAL_RAIN_NORMAL_MAP_ARRAY,
                            m_NormalMap ? m_NormalMap : Ref<Texture>(Texture2D::LinearGrey()));
    // While the effects are off, the flipbook and noise globals keep their last values.
    if (IsEffectsOn())
        ApplyUvAddParam(buffer);
}

void RainDriver::ApplyUvAddParam(CommandBuffer& buffer) const {
    // The flipbook starts with the level.
    const UvAnimation uv = ComputeUvAnimation(Time::SinceLevelLoad(), m_NormalSheetRowCol, m_NormalSheetFPS,
                                              m_NoiseUVTilling, m_NoiseUVSpeed);
    buffer.SetGlobalVector(GLOBAL_RAIN_UVADD, uv.uvAdd);
    buffer.SetGlobalVector(GLOBAL_RAIN_UVW, uv.uvw);
    buffer.SetGlobalVector(GLOBAL_RAIN_NOISE_UVSCALEADD, uv.noiseScaleAdd);
}

}  // namespace velk::ES
