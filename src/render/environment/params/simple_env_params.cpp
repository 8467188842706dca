/*
 * Writes a fixed set of colour, light and fog shader globals into a command buffer, or neutral
 * values when applied with `enable` false. OnEnable registers the component as a weather driver
 * and as a listener for the fog event, and OnDisable has to undo both. OnApply leads through Apply
 * to ApplyImpl, which writes the colours, then the lights computed from those same colours, then
 * the fog. A fog set with a queue above 0 is an overlay and is combined onto a base before it is
 * written. The event only flips the fog's enabled flag, so a change shows at the next apply.
 */
#include "render/environment/params/simple_env_params.h"

#include "app/events/common.h"
#include "app/support/d.h"
#include "base/math/scalar.h"
#include "base/reflection/describe.h"
#include "render/environment/base_environment.h"
#include "render/environment/environment_driver.h"
#include "render/environment/params/queue.h"
#include "render/environment/weather_mask/weather_mask_mgr.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/device/command_buffer.h"

namespace velk::ES {
namespace {

// Interpolates from a grey of the same brightness to the scene colour scaled by the character
// intensity. With a lit red of 1.0, a greyscale of 0.6 and `saturate` 0.5, the red comes out as
// 0.8; at 0 only the grey is left.
Color TowardsTint(const ES::EnvColor& set, float saturate) {
    const Color lit = set.m_SceneColor * set.m_CharacterIntensity;
    Color color = Math::Lerp(Color::White() * lit.Grayscale(), lit, saturate);
    // The scaling and the interpolation run over alpha as well, so the scene colour's own alpha is
    // put back.
    color.a = set.m_SceneColor.a;
    return color;
}

}  // namespace

VELK_REGISTER_TYPE(SimpleEnvParams, "ES.SimpleEnvParams").Base<Component>();

Color SimpleEnvParams::EnvColor::m_CharacterColor() const {
    return TowardsTint(*this, m_CharacterSaturate);
}

Color SimpleEnvParams::EnvColor::m_SkinColor() const {
    // The factors multiply, so skin follows the character saturation: 0.5 and 0.5 give 0.25, which
    // is closer to grey than the rest of the character.
    return TowardsTint(*this, m_CharacterSaturate * m_SkinSaturate);
}

void SimpleEnvParams::EnvColor::ApplyParams(CommandBuffer& buffer) const {
    // Function statics, so the names are turned into ids on the first call only.
    static const PropertyId scene(Param_GlobalSceneColor), character(Param_GlobalCharacterColor),
        skin(Param_GlobalSkinColor), effect(Param_GlobalEffectColor);
    buffer.SetGlobalColor(scene, m_SceneColor);
    buffer.SetGlobalColor(character, m_CharacterColor());
    buffer.SetGlobalColor(skin, m_SkinColor());
    buffer.SetGlobalColor(effect, m_EffectColor());
}

void SimpleEnvParams::EnvColor::ApplyDefaultParams(CommandBuffer& buffer) {
    for (const char* name :
         {Param_GlobalSceneColor, Param_GlobalCharacterColor, Param_GlobalSkinColor, Param_GlobalEffectColor})
        buffer.SetGlobalColor(name, Color::White());
}

void SimpleEnvParams::LightColor::ApplyDefaultParams(CommandBuffer& buffer) {
    static const PropertyId sceneMain(Param_GlobalSceneMainLightColor),
        characterMain(Param_GlobalCharacterMainLightColor), skinMain(Param_GlobalSkinMainLightColor),
        fillDir(Param_GlobalCharacterFillLightDir), fillColor(Param_GlobalCharacterFillLightColor),
        sceneSpec(Param_GlobalSceneGISpecAdjust), characterSpec(Param_GlobalCharacterGISpecAdjust);
    buffer.SetGlobalVector(sceneMain, {1, 1, 1, 1});
    buffer.SetGlobalVector(characterMain, {1, 1, 1, 0});
    buffer.SetGlobalVector(skinMain, {1, 1, 1, 0});
    // The direction stays a unit vector although the fill colour below is black.
    buffer.SetGlobalVector(fillDir, {0, 0, -1, 0});
    buffer.SetGlobalVector(fillColor, {0, 0, 0, 1});
    buffer.SetGlobalVector(sceneSpec, {0.375f, 0.625f, 0, 0});
    buffer.SetGlobalVector(characterSpec, {0.375f, 0.875f, 0, 0});
}

SimpleEnvParams::Fog SimpleEnvParams::Fog::DefaultDisable() {
    Fog fog;
    // The constructor has already cleared `m_Enabled`; this turns the height part off too.
    fog.m_HeightEnabled = false;
    return fog;
}

SimpleEnvParams::Fog SimpleEnvParams::Fog::DefaultQueue(int queue) {
    Fog fog;
    fog.m_Queue = queue;
    fog.m_Start = 0;
    fog.m_HeightEnabled = false;
    fog.m_FogColor = Color::White();
    fog.m_FarFogDisRate = 0;
    return fog;
}

void SimpleEnvParams::Fog::ResetToDefaultInQueue(int queue) {
    // The assignment below replaces every field, so the rate is saved first. The far height
    // distance is not saved and returns to 50.
    const float rate = m_FarFogDisRate;
    *this = DefaultQueue(queue);
    m_FarFogDisRate = rate;
}

void SimpleEnvParams::Fog::CheckAndCombineQueue(Fog& a, Fog& b) {
    // Instantiated with this Fog, so it calls the CombineWith that leaves the far-fog fields of
    // the overlay alone.
    CombineByQueue(a, b);
}

SimpleEnvParams::Fog SimpleEnvParams::Fog::Lerp(Fog a, Fog b, float t) {
    // `a` and `b` are copies, so the caller's sets keep their queues. Combining comes before the
    // end checks so that an overlay is returned in absolute values even at `t` 0 or 1.
    CheckAndCombineQueue(a, b);
    if (t <= 0)
        return a;
    if (t >= 1)
        return b;
    Fog fog;
    // Assigns only the base part; the far-fog fields belong to the derived type and are outside
    // the base interpolation.
    static_cast<ES::Fog&>(fog) = ES::Fog::Lerp(a, b, t);
    fog.m_FarFogDisRate = 0.125f;
    fog.m_FarFogHeightDis = 50;
    return fog;
}

void SimpleEnvParams::Fog::ApplyParams(CommandBuffer& buffer) const {
    if (m_Queue > 0) {
        D::error("Apply fog by not base data!");
        // The base is off, so the result is too: an overlay alone draws no fog.
        Fog combined = *this;
        // Works on a copy because the method is const and the stored set must stay an overlay.
        combined.CombineWith(DefaultBase());
        combined.ApplyParamsImpl(buffer);
        return;
    }
    ApplyParamsImpl(buffer);
}

void SimpleEnvParams::Fog::ApplyParamsImpl(CommandBuffer& buffer) const {
    static const PropertyId sky(GLOBAL_SKY_PARAMS);
    WriteGlobals(buffer, m_FarFogDisRate, m_FarFogHeightDis);
    buffer.SetGlobalVector(sky, DefaultSkyParams);
}

void SimpleEnvParams::Fog::ApplyDefaultParams(CommandBuffer& buffer) {
    static const PropertyId params(GLOBAL_FOG_PARAMS), color(GLOBAL_FOG_COLOR), farParams(GLOBAL_FAR_FOG_PARAMS),
        sky(GLOBAL_SKY_PARAMS);
    buffer.SetGlobalVector(params, {});
    buffer.SetGlobalVector(color, {});
    buffer.SetGlobalVector(farParams, {0, 1, 0, 0});
    buffer.SetGlobalVector(sky, DefaultSkyParams);
}

bool SimpleEnvParams::ApplyImpl(CommandBuffer& buffer, bool enable) {
    if (enable) {
        m_envColor.ApplyParams(buffer);
        // The lights take their tint from the set that was just written, so colour and light
        // globals agree within one apply.
        const EnvColor colors = m_envColor;
        m_lightColor.ApplyParams(buffer, m_lightData.m_MainLight, m_lightData.m_FillLight, colors.m_SceneColor,
                                 colors.m_CharacterIntensity, colors.m_CharacterColor());
        m_fog.ApplyParams(buffer);
    } else {
        // Passes false because the keywords are decided just below, through the virtual
        // m_DefaultWeatherKeyWord. TestSceneEnvParams returns false there and sets its own rain
        // and snow keywords after this call.
        ApplyDefaultImpl(buffer, false);
    }
    if (m_DefaultWeatherKeyWord())
        BaseEnvironment::DisableAllWeatherKeyword(buffer);
    // OnDisable increments this static counter for all instances, so a stored value that lags
    // behind it means an instance was disabled after this apply.
    m_LastWeatherDisableCounter = EnvironmentDriver::s_WeatherDisableCounter;
    return false;
}

void SimpleEnvParams::ApplyDefaultImpl(CommandBuffer& buffer, bool needKeyword) {
    EnvColor::ApplyDefaultParams(buffer);
    LightColor::ApplyDefaultParams(buffer);
    Fog::ApplyDefaultParams(buffer);
    if (needKeyword)
        BaseEnvironment::DisableAllWeatherKeyword(buffer);
}

void SimpleEnvParams::OnEnable() {
    Quarv::Rendering::WeatherMaskMgr::Instance().EnableDriver(Ref<Quarv::Rendering::IWeatherDriver>(this));
    ZoEGame::Events::Common::IsOpenFog += {this, &SimpleEnvParams::IsOpenFog};
}

void SimpleEnvParams::OnDisable() {
    ++EnvironmentDriver::s_WeatherDisableCounter;
    Quarv::Rendering::WeatherMaskMgr::Instance().DisableDriver(Ref<Quarv::Rendering::IWeatherDriver>(this));
    // Removal names the same object and method as the subscription in OnEnable. If it were left
    // out, the event would keep a pointer to this component after it is gone.
    ZoEGame::Events::Common::IsOpenFog -= {this, &SimpleEnvParams::IsOpenFog};
}

}  // namespace velk::ES
