/*
 * Adds constant rain and snow to the fixed environment values and reports whether either one
 * shows. ApplyImpl runs the base class first and then each weather set; a set computes its shader
 * vectors through the matching driver's static formulas, and either enables its keyword and writes
 * its globals or disables the keyword. The combined result is kept in `m_weatherMaskEnable`, which
 * GetWeatherMaskData hands out until the next apply.
 */
#include "render/environment/params/test_scene_env_params.h"

#include "base/reflection/describe.h"
#include "render/environment/rain_driver.h"
#include "render/environment/snow_driver.h"
#include "runtime/graphics/device/command_buffer.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/time.h"

namespace velk::ES {

VELK_REGISTER_TYPE(TestSceneEnvParams, "ES.TestSceneEnvParams").Base<SimpleEnvParams>();

void TestSceneEnvParams::Snow::ResetToDefault() {
    // The default set has a null texture, so the current one is moved out before the assignment
    // overwrites it.
    Ref<Texture> texture = std::move(snowTex);
    *this = Default();
    snowTex = std::move(texture);
}

bool TestSceneEnvParams::Snow::GetSnowParams(float& outStrength, Vector4& outRange, Vector4& outColor) const {
    outStrength = strength;
    // Smoothness travels in the fourth component, so the colour's own alpha is not used. The
    // defaults give (0.75, 0.75, 0.75, 0.2).
    outColor = {color.r, color.g, color.b, smoothness};
    outRange = {};
    // The percentage itself stands where the drivers take its square root.
    return SnowDriver::Ranges(normalStart, normalRange, colorStart, colorRange, percent, outRange);
}

bool TestSceneEnvParams::Snow::ApplyParams(CommandBuffer& buffer, bool setKeyword) const {
    float outStrength;
    Vector4 range, outColor;
    // On false the snow globals keep their old values; only the keyword turns the effect off, and
    // without `setKeyword` even that stays as it was.
    if (!GetSnowParams(outStrength, range, outColor)) {
        if (setKeyword)
            buffer.DisableKeyword(KEYWORD_SNOW);
        return false;
    }
    buffer.EnableKeyword(KEYWORD_SNOW);
    SnowDriver::WriteGlobals(buffer, outColor, range, outStrength, snowTexSize, snowTex);
    return true;
}

bool TestSceneEnvParams::Rain::GetRainParams(Vector4& outStrengths, Vector4& outPercents, Vector4& outColorPercents,
                                             Vector4& outUvScales, Vector4& outUvAdds, Vector4& outUvW,
                                             Vector4& outNoiseScaleAdd, float& outSmoothness) const {
    outStrengths = Vector4(smoothStrength, normalStrength, objNormalStrength, 0) * strength;
    outSmoothness = smoothness;
    // Cleared before the early return so that every output is defined when there is no rain.
    outPercents = outColorPercents = outUvScales = outUvAdds = outUvW = outNoiseScaleAdd = {};
    // Written as a negated comparison so that a NaN percentage also counts as no rain. The
    // strength limit is on the squared length, so it cuts off at a length of 0.00001.
    if (!(percent > 0) || outStrengths.SqrMagnitude() < 1e-10f || !normalMap)
        return false;
    outPercents = RainDriver::NormalRamps(smoothNormalStart, smoothNormalRange, normalNormalStart, normalNormalRange);
    outUvScales = RainDriver::UvScale(normalUVTilling1, normalUVTilling2, normalSheetRowCol);
    // The animation is computed from the time since the level loaded, so the rain moves only as
    // long as the set is applied again and again.
    const RainDriver::UvAnimation uv = RainDriver::ComputeUvAnimation(Time::SinceLevelLoad(), normalSheetRowCol,
                                                                      normalSheetFPS, noiseUVTilling, noiseUVSpeed);
    outUvAdds = uv.uvAdd;
    outUvW = uv.uvw;
    outNoiseScaleAdd = uv.noiseScaleAdd;
    outColorPercents = RainDriver::ColorRamp(colorStart, colorRange, percent);
    return true;
}

bool TestSceneEnvParams::Rain::ApplyParams(CommandBuffer& buffer, bool setKeyword) const {
    Vector4 strengths, percents, colorPercents, uvScales, uvAdds, uvW, noise;
    float outSmoothness;
    if (!GetRainParams(strengths, percents, colorPercents, uvScales, uvAdds, uvW, noise, outSmoothness)) {
        if (setKeyword)
            buffer.DisableKeyword(KEYWORD_RAIN);
        return false;
    }
    buffer.EnableKeyword(KEYWORD_RAIN);
    buffer.SetGlobalVector(GLOBAL_RAIN_PERCENT, percents);
    buffer.SetGlobalVector(GLOBAL_RAIN_PERCENT_COLOR, colorPercents);
    buffer.SetGlobalVector(GLOBAL_RAIN_STRENGTHS, strengths);
    buffer.SetGlobalVector(GLOBAL_RAIN_UVSCALE, uvScales);
    buffer.SetGlobalVector(GLOBAL_RAIN_UVADD, uvAdds);
    buffer.SetGlobalVector(GLOBAL_RAIN_UVW, uvW);
    buffer.SetGlobalFloat(GLOBAL_RAIN_SMOOTHNESS, outSmoothness);
    buffer.SetGlobalVector(GLOBAL_RAIN_NOISE_UVSCALEADD, noise);
    buffer.SetGlobalTexture(GLOBAL_RAIN_NORMAL_MAP_ARRAY,
                            normalMap ? normalMap : Ref<Texture>(Texture2D::LinearGrey()));
    return true;
}

bool TestSceneEnvParams::ApplyImpl(CommandBuffer& buffer, bool enable) {
    // Cleared first so that the early return below cannot leave the mask request of an earlier
    // apply standing.
    m_weatherMaskEnable = false;
    if (m_disableInRunning)
        return false;
    // The base result is always false and is ignored. The base leaves the weather keywords alone
    // here because m_DefaultWeatherKeyWord is overridden to false.
    SimpleEnvParams::ApplyImpl(buffer, enable);
    if (!enable) {
        // Applying a default set is how the keyword gets cleared: the default percentage is 0, so
        // there is nothing to show.
        Snow::Default().ApplyParams(buffer, true);
        Rain::Default().ApplyParams(buffer, true);
        return false;
    }
    // Both calls are made before the results are joined. Inside a single `||`, visible snow would
    // skip the rain call and leave its keyword and globals stale.
    const bool snow = m_snow.ApplyParams(buffer, true);
    const bool rain = m_rain.ApplyParams(buffer, true);
    m_weatherMaskEnable = snow || rain;
    return m_weatherMaskEnable;
}

}  // namespace velk::ES
