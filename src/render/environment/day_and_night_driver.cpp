/*
 * Three drivers share the theme of time. The first moves the shared day-to-night value, 0 for day
 * and 1 for night, and passes its parameter sets to the environment driver on each update. The
 * flare driver reads that value together with the main weather to choose a switch. The sun driver
 * works apart from both: it turns its lights for a requested cycle and neither reads nor writes
 * the shared value. For the two requested drivers, DoEnable sets up a run and DoUpdate carries it
 * out and reports its end.
 */
#include "render/environment/day_and_night_driver.h"

#include <cmath>

#include "app/support/safe_slots.h"
#include "base/math/quaternion.h"
#include "base/reflection/describe.h"
#include "render/environment/environment_driver.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/scene/transform.h"

namespace velk::ES {

VELK_REGISTER_TYPE(DayAndNightDriver, "ES.DayAndNightDriver").Base<Component>();
VELK_REGISTER_TYPE(TimeDriver, "ES.TimeDriver").Base<Component>();
VELK_REGISTER_TYPE(LensFlareDriver, "ES.LensFlareDriver").Base<Component>();

void DayAndNightDriver::Describe(TypeBuilder<DayAndNightDriver>& type) {
    type.Field("m_DayBaseEnvir", &DayAndNightDriver::m_DayBaseEnvir)
        .Field("m_NightBaseEnvir", &DayAndNightDriver::m_NightBaseEnvir)
        .Field("m_DayWeatherDefaultEnvir", &DayAndNightDriver::m_DayWeatherDefaultEnvir)
        .Field("m_NightWeatherDefaultEnvir", &DayAndNightDriver::m_NightWeatherDefaultEnvir);
}
void TimeDriver::Describe(TypeBuilder<TimeDriver>&) {}
void LensFlareDriver::Describe(TypeBuilder<LensFlareDriver>& type) {
    type.Field("m_LensFlare", &LensFlareDriver::m_LensFlare)
        .Field("m_DayDefaultEnabled", &LensFlareDriver::m_DayDefaultEnabled)
        .Field("m_DayRainEnabled", &LensFlareDriver::m_DayRainEnabled)
        .Field("m_DaySnowEnabled", &LensFlareDriver::m_DaySnowEnabled)
        .Field("m_DayDustEnabled", &LensFlareDriver::m_DayDustEnabled)
        .Field("m_NightDefaultEnabled", &LensFlareDriver::m_NightDefaultEnabled)
        .Field("m_NightRainEnabled", &LensFlareDriver::m_NightRainEnabled)
        .Field("m_NightSnowEnabled", &LensFlareDriver::m_NightSnowEnabled)
        .Field("m_NightDustEnabled", &LensFlareDriver::m_NightDustEnabled);
}

// The four default sets start from a common set and override only what differs, so a change to the
// common set reaches every field not named here.
ComEnvir DayAndNightDriver::DefaultDayBase() {
    ComEnvir set = ComEnvir::DefaultBase();
    set.m_Fog.m_HeightBase = DefaultSceneHeight;
    set.m_Fog.m_FogColor = {1, 1, 1, 1};
    set.m_SkyBox.m_SunColor = {500, 500, 500, 1};
    set.m_SkyBox.m_SunSize = 4;
    return set;
}

ComEnvir DayAndNightDriver::DefaultNightBase() {
    ComEnvir set = ComEnvir::DefaultBase();
    set.m_EnvColor.m_SceneColor = {0.4f, 0.4f, 0.4f, 1};
    set.m_EnvColor.m_CharacterSaturate = 0.8f;
    set.m_EnvColor.m_SkinSaturate = 0.8f;
    set.m_LightColor.m_MainLightIntensity = 0.25f;
    set.m_LightColor.m_FillLightIntensity = 0.25f;
    set.m_Fog.m_Start = 10;
    set.m_Fog.m_DistanceEV = -2;
    set.m_Fog.m_HeightBase = DefaultSceneHeight;
    set.m_Fog.m_FogColor = {0.2f, 0.2f, 0.2f, 1};
    set.m_SkyBox.m_CloudColor = {0.1f, 0.1f, 0.1f, 1};
    set.m_SkyBox.m_SunColor = {0.8f, 0.8f, 0.8f, 1};
    set.m_SkyBox.m_SunSize = 8;
    return set;
}

ComEnvir DayAndNightDriver::DefaultDayWeatherDefault() {
    ComEnvir set = ComEnvir::DefaultQueue(1);
    set.m_LightColor.m_CharacterIntensity = 0.7f;
    set.m_LightColor.m_SkinIntensity = 0.7f;
    set.m_LightColor.m_FillLightIntensity = 0.4f;
    set.m_Fog.m_Enabled = true;
    set.m_Fog.m_FogColor = {0.6f, 0.85f, 1, 1};
    return set;
}

ComEnvir DayAndNightDriver::DefaultNightWeatherDefault() {
    ComEnvir set = ComEnvir::DefaultQueue(1);
    set.m_EnvColor.m_SceneColor = {0.5f, 0.67f, 1, 1};
    set.m_Fog.m_Enabled = true;
    set.m_Fog.m_FogColor = {0.35f, 0.5f, 1, 1};
    set.m_SkyBox.m_CloudColor = {0.5f, 0.67f, 1, 1};
    return set;
}

DayAndNightDriver::DayAndNightDriver()
    : m_DayBaseEnvir(DefaultDayBase()),
      m_NightBaseEnvir(DefaultNightBase()),
      m_DayWeatherDefaultEnvir(DefaultDayWeatherDefault()),
      m_NightWeatherDefaultEnvir(DefaultNightWeatherDefault()) {}

// Writes the value as given, without clamping and without touching renderers or particles. An idle
// driver picks it up in its next DoUpdate; a running transition overwrites it.
void DayAndNightDriver::SetEnvironmentalParams(float percentage) {
    EnvironmentDriver::Day2NightPercentage = percentage;
}

void DayAndNightDriver::DoInit() {
    BaseEnvironment::DoInit();
    // Cleared even when the list is empty, so that no effects or start sizes survive from an
    // earlier init.
    _nightDisappearPsArray.clear();
    _nightDisappearPsStartSizesArray.clear();
    if (!m_DisappearPSInNight.empty())
        InitDisappearPSBuffer(&m_DisappearPSInNight, &_nightDisappearPsArray, &_nightDisappearPsStartSizesArray);
    EnvironmentDriver::Day2NightPercentage = 0;
}

void DayAndNightDriver::DoEnable(Action<> callback, const std::vector<Value>* args) {
    // A request without its two required arguments stops a running transition where it stands and
    // answers only the new callback. An argument that cannot be read, further down, leaves the
    // transition running instead.
    if (!args || args->size() < 2) {
        m_Enable = false;
        EventExtension::SafeInvoke(callback);
        return;
    }
    // Every argument is read before anything changes, so that a refused request leaves the transition as it was.
    bool fadeIn = true, restart = false;
    float fadeTime = 0;
    bool read = SafeGetArg(fadeIn, *args, 0, "m_FadeIn") && SafeGetArg(fadeTime, *args, 1, "m_TotalFadeTime");
    // Without explicit values a fade in runs from 0 to 1 and a fade out from 1 to 0, so these
    // defaults need the direction read just before.
    float target = fadeIn ? 1.0f : 0.0f, start = fadeIn ? 0.0f : 1.0f;
    if (read && args->size() > 2)
        read = SafeGetArg(target, *args, 2, "targetPercent");
    if (read && args->size() > 3)
        read = SafeGetArg(start, *args, 3, "startPercent");
    if (read && args->size() > 4)
        read = SafeGetArg(restart, *args, 4, "restart");
    if (!read) {
        EventExtension::SafeInvoke(callback);
        return;
    }
    // Values that are not numbers count as their defaults, and a fade time that is no number of seconds (infinite or
    // not a number) as no fade, since it would never end.
    if (std::isnan(target))
        target = fadeIn ? 1.0f : 0.0f;
    if (std::isnan(start))
        start = fadeIn ? 0.0f : 1.0f;
    // Taken before the base call, since afterwards the flag may no longer tell whether a
    // transition was already under way.
    const bool wasRunning = m_Enable;
    BaseEnvironment::DoEnable(std::move(callback), args);
    m_FadeIn = fadeIn;
    m_TotalFadeTime = fadeTime;
    m_TargetPercent = target;
    // The negated comparison catches zero, negative and not-a-number fade times together, so the
    // division below sees only a positive, finite time. These requests jump to the target and
    // finish within this call.
    if (!(fadeTime > 0) || std::isinf(fadeTime)) {
        m_TimeToPercent = 0;
        Reach(target);
        return;
    }
    // A new request during a transition goes on from the current value unless restart is set,
    // which avoids a visible jump; the start argument then has no effect.
    if (!wasRunning || restart)
        m_CurrentPercent = start;
    // The speed covers the full range 0 to 1 in the fade time, whatever distance is left. Turning
    // back to day from 0.4 with a fade time of 5 s gives -0.2 per second and arrives after 2 s.
    m_TimeToPercent = 1 / fadeTime;
    if (m_TargetPercent < m_CurrentPercent)
        m_TimeToPercent = -m_TimeToPercent;
}

void DayAndNightDriver::Reach(float target) {
    m_CurrentPercent = target;
    UpdateFadePercentage(target);
    // The transition is marked as ended before the callback runs, so a request made from the
    // callback counts as a fresh one and stays in force.
    m_Enable = false;
    InvokeFadeFinished();
}

void DayAndNightDriver::DoUpdate(float deltaTime) {
    if (m_Enable) {
        m_CurrentPercent += m_TimeToPercent * deltaTime;
        // The sign of the speed decides which side of the target counts as arrived. Reach then
        // sets the exact target, so an overshoot on a long frame is never applied.
        const bool reached =
            m_TimeToPercent >= 0 ? m_CurrentPercent >= m_TargetPercent : m_CurrentPercent <= m_TargetPercent;
        if (reached)
            Reach(m_TargetPercent);
        else
            UpdateFadePercentage(m_CurrentPercent);
    } else {
        // While idle the driver follows the shared value, so its reported percentage stays true
        // when something else has set it.
        m_CurrentPercent = EnvironmentDriver::Day2NightPercentage;
    }
    if (EnvironmentDriver* environment = EnvironmentDriver::GetInstance()) {
        // Handed over on every update, with or without a transition, so edits to the sets take
        // effect while running.
        environment->SetBaseEnvir(m_DayBaseEnvir, m_NightBaseEnvir);
        environment->SetWeatherDefaultEnvir(m_DayWeatherDefaultEnvir, m_NightWeatherDefaultEnvir);
    }
}

void DayAndNightDriver::UpdateFadePercentage(float percentage) {
    // A value that is not a number counts as day.
    const float p = percentage > 0 ? std::min(percentage, 1.0f) : 0;
    EnvironmentDriver::Day2NightPercentage = p;
    // The renderers switch only at the two ends and keep their state in between. Going to night
    // they stay visible at 0.9 and vanish at 1; coming back they stay hidden at 0.1 and return at
    // 0.
    if (p == 0)
        SetNightHideObjsVisable(true);
    else if (p == 1)
        SetNightHideObjsVisable(false);
    ApplyDisappearPS(p, &_nightDisappearPsArray, &_nightDisappearPsStartSizesArray);
}

void DayAndNightDriver::ResetDayAndNight() {
    UpdateFadePercentage(0);
    // The current percentage is not set here; the next idle DoUpdate takes it from the shared
    // value.
    m_Enable = false;
}

void DayAndNightDriver::SetNightHideObjsVisable(bool visible) {
    for (const Ref<Renderer>& renderer : m_NightHideRenders)
        if (renderer)
            renderer->SetEnabled(visible);
}

void DayAndNightDriver::DoDestroy() {
    // Going back to day first shows the hidden renderers again and applies weight 0 to the
    // particle effects before the base class tears down.
    UpdateFadePercentage(0);
    m_CurrentPercent = 0;
    m_Enable = false;
    BaseEnvironment::DoDestroy();
}

void TimeDriver::SunSimulaton::Init(float cycle) {
    if (cycle > 0) {
        // One full turn per cycle: 60 seconds give 6 degrees per second. A cycle that is not
        // positive leaves the earlier speed and remaining time as they were.
        m_AngleSpeed = 360 / cycle;
        m_Tick = cycle;
    }
}

void TimeDriver::SunSimulaton::DoSimulation(float deltaTime) {
    if (m_Lights.empty() || m_Tick <= 0)
        return;
    // The last step is cut to the time left, so the turn ends at 360 degrees. With a cycle of 10
    // s, 0.1 s left and a frame of 0.25 s, it turns 3.6 degrees and not 9.
    DoRotation(m_AngleSpeed * (deltaTime > m_Tick ? m_Tick : deltaTime));
    m_Tick -= deltaTime;
}

void TimeDriver::SunSimulaton::DoRotation(float angle) {
    const Quaternion turn = Quaternion::AngleAxis(angle, Vector3::Up());
    // The turn is multiplied from the left, which rotates about the fixed up axis and not the
    // light's own tilted one.
    for (const Ref<Transform>& light : m_Lights)
        if (light)
            light->SetRotation(turn * light->Rotation());
}

void TimeDriver::DoInit() {
    BaseEnvironment::DoInit();
    m_Enable = false;
}

void TimeDriver::DoEnable(Action<> callback, const std::vector<Value>* args) {
    if (!args || args->size() != 2) {
        m_Enable = false;
        EventExtension::SafeInvoke(callback);
        return;
    }
    bool run = false;
    float cycle = 0;
    if (!ReadArg(run, *args, 0, "m_Enable", "bool") || !ReadArg(cycle, *args, 1, "m_TotalFadeTime", "float")) {
        EventExtension::SafeInvoke(callback);
        return;
    }
    BaseEnvironment::DoEnable(std::move(callback), args);
    // Set after the base call, so that the requested state is the one that holds.
    m_Enable = run;
    m_TotalFadeTime = cycle;
    m_Sun.Init(cycle);
    if (run && cycle > 0) {
        // From here the field holds the rate per second, not the seconds; the countdown keeps the
        // length.
        m_TotalFadeTime = 1 / cycle;
        m_FadeTimeTick = cycle;
    } else {
        // A request to stop, or one without a positive cycle, has nothing to wait for and is
        // answered at once.
        InvokeFadeFinished();
    }
}

void TimeDriver::DoUpdate(float) {
    if (!m_Enable)
        return;
    const float dt = GetESDeltaTime();
    m_Sun.DoSimulation(dt);
    // The end is reported one update after the countdown runs out. A cycle of 1 s at 0.5 s per
    // frame counts down to 0 in two updates and finishes in the third.
    if (m_FadeTimeTick > 0) {
        m_FadeTimeTick -= dt;
    } else {
        m_FadeTimeTick = 0;
        m_Enable = false;
        InvokeFadeFinished();
    }
}

void LensFlareDriver::DoUpdate(float) {
    // Exactly 0.5 already counts as night. At 0.5 in rain the night rain switch is used; weathers
    // without a case of their own use the default pair.
    const bool night = EnvironmentDriver::Day2NightPercentage >= 0.5f;
    bool enabled;
    switch (EnvironmentDriver::MainWeatherType) {
        case EnvironmentType::Rain: enabled = night ? m_NightRainEnabled : m_DayRainEnabled; break;
        case EnvironmentType::Snow: enabled = night ? m_NightSnowEnabled : m_DaySnowEnabled; break;
        case EnvironmentType::Dust: enabled = night ? m_NightDustEnabled : m_DayDustEnabled; break;
        default: enabled = night ? m_NightDefaultEnabled : m_DayDefaultEnabled; break;
    }
    SetFlareEnabled(enabled);
}

void LensFlareDriver::SetFlareEnabled(bool enabled) {
    if (m_LensFlare && m_LensFlare->Enabled() != enabled)
        m_LensFlare->SetEnabled(enabled);
}

}  // namespace velk::ES
