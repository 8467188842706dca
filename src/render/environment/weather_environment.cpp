/*
 * Runs a weather's fade from requests and frame updates. `DoEnable` claims the main weather slot
 * and either starts a countdown or jumps to the end state; `DoUpdate` turns the countdown into a
 * percentage, which `UpdatePercentage` splits between sky and effects. `Reset` switches the
 * weather off after a fade-out, a disable or a destroy. The slot in `EnvironmentDriver` is shared:
 * an enabled weather that no longer finds its own type there gives way on its next update.
 */
#include "render/environment/weather_environment.h"

#include <algorithm>
#include <cmath>

#include "app/support/d.h"
#include "app/support/safe_slots.h"
#include "base/math/scalar.h"
#include "render/environment/environment_driver.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk::ES {
namespace {

/// A value that is not a number counts as 0.
float Clamp01(float value) {
    return value > 0 ? std::min(value, 1.0f) : 0;
}

float StartSizeMax(const MinMaxCurve& size) {
    return size.mode == MinMaxCurve::Mode::Curve || size.mode == MinMaxCurve::Mode::TwoCurves ? size.curveMultiplier
                                                                                              : size.constantMax;
}

float StartSizeMin(const MinMaxCurve& size) {
    return size.mode == MinMaxCurve::Mode::TwoConstants ? size.constantMin : 0;
}

// Two constants keep their `constantMin`, which `StartSizeMin` later reads as the floor; a single
// constant moves both fields so that they stay equal.
void SetStartSizeMax(MinMaxCurve& size, float value) {
    if (size.mode == MinMaxCurve::Mode::Curve || size.mode == MinMaxCurve::Mode::TwoCurves)
        size.curveMultiplier = value;
    else if (size.mode == MinMaxCurve::Mode::Constant)
        size.constantMin = size.constantMax = value;
    else
        size.constantMax = value;
}

}  // namespace

void WeatherEnvironment::DoInit() {
    BaseEnvironment::DoInit();
    // Collected once: by a later init the systems may be scaled down, and the shrunken numbers
    // would be recorded as the authored ones. Without camera objects the next init tries again.
    if (!m_CameraPs)
        CollectCameraParticles();
    m_DisappearPs.clear();
    m_DisappearPsStartSizes.clear();
    if (HasDisappearList())
        InitDisappearPSBuffer(&DisappearObjects(), &m_DisappearPs, &m_DisappearPsStartSizes);
}

void WeatherEnvironment::CollectCameraParticles() {
    if (CameraObjects().empty())
        return;
    m_CameraPs.emplace();
    m_CameraPsMaxParticles.emplace();
    m_CameraPsStartSizes.emplace();
    for (const Ref<SceneObject>& object : CameraObjects()) {
        if (!object)
            continue;
        // The effects are authored hidden until the weather shows them: their own switch doesn't count.
        for (const Ref<ParticleSystem>& system : object->GetComponentsInChildren<ParticleSystem>(Include::Inactive)) {
            if (!IsActiveBelow(*system->GetSceneObject(), *object))
                continue;
            m_CameraPs->push_back(system);
            m_CameraPsMaxParticles->push_back(system->maxParticles);
            m_CameraPsStartSizes->push_back(StartSizeMax(system->startSize));
        }
    }
}

void WeatherEnvironment::DoEnable(Action<> callback, const std::vector<Value>* args) {
    const EnvironmentType type = GetEnvironmentType();
    EnvironmentDriver::MainWeatherType = type;
    bool fadeIn = true;
    float fadeTime = 0, skyShare = 0;
    const bool read = args && args->size() == 3 && ReadArg(fadeIn, *args, 0, "m_FadeIn", "bool") &&
                      ReadArg(fadeTime, *args, 1, "m_TotalFadeTime", "float") &&
                      ReadArg(skyShare, *args, 2, "m_SkyFadeMaxPercentage", "float");
    if (!read) {
        // Refused: a wrong count or a wrong type leaves the weather off and answers the request once.
        m_Enable = false;
        EnvironmentDriver::MainWeatherType = EnvironmentType::None;
        EventExtension::SafeInvoke(callback);
        return;
    }
    BaseEnvironment::DoEnable(std::move(callback), args);
    m_FadeIn = fadeIn;
    m_SkyFadeMaxPercentage = skyShare;
    // A fade time that is no number of seconds (infinite or not a number) would never end: it counts as none.
    if (fadeTime > 0 && std::isfinite(fadeTime)) {
        // Kept as a reciprocal: 4 seconds give 0.25, so with 3 seconds left `DoUpdate` gets r =
        // 0.75, which is 0.25 of a fade-in or 0.75 of a fade-out.
        m_TotalFadeTime = 1 / fadeTime;
        m_FadeTimeTick = fadeTime;
        // Lets a fade-out pass through the switch-on again while it is above the sky's share, and
        // keeps a new fade-in below that share out of the switch-off branch.
        m_EffectsOn = false;
        return;
    }
    m_FadeTimeTick = 0;
    if (fadeIn) {
        // `m_EffectsOn` may still be set from an earlier fade, and `UpdatePercentage` then skips
        // its own switch-on.
        ShowForInstantFadeIn();
        UpdatePercentage(1);
    } else {
        Reset(true);
    }
    InvokeFadeFinished();
}

// With a sky share of 0.25, a percentage of 0.1 gives the sky 0.4, and 0.625 gives the effects
// 0.375 / 0.75 = 0.5. With a share of 0 the sky branch, and its division by m, is never reached.
void WeatherEnvironment::UpdatePercentage(float percentage) {
    const float p = Clamp01(percentage);
    const float m = m_SkyFadeMaxPercentage;
    if (p >= m) {
        if (!m_EffectsOn) {
            m_EffectsOn = true;
            SetCameraObjectsActive(true);
            OnEffectsStart();
            PlayAudio(true, AudioName(), GetEnvironmentType());
            _skyChangePercentage = 1;
            SetSkyChangePercentage(1);
        }
        // With the whole fade given to the sky the effects come in at its very end.
        ApplyWeight(m < 1 ? (p - m) / (1 - m) : 1);
    } else if (m_EffectsOn) {
        m_EffectsOn = false;
        SetCameraObjectsActive(false);
        OnEffectsEnd();
        PlayAudio(false, AudioName(), GetEnvironmentType());
    } else {
        _skyChangePercentage = std::min(1.0f, p / m);
        SetSkyChangePercentage(_skyChangePercentage);
    }
}

void WeatherEnvironment::DoUpdate(float) {
    if (!m_Enable)
        return;
    if (EnvironmentDriver::MainWeatherType != GetEnvironmentType()) {
        OnDisplaced();
        return;
    }
    if (m_FadeTimeTick > 0) {
        m_FadeTimeTick -= GetESDeltaTime();
        const float r = m_FadeTimeTick * m_TotalFadeTime;
        // The last step can overshoot zero; the clamp in `UpdatePercentage` turns that into
        // exactly 1 or 0.
        UpdatePercentage(m_FadeIn ? 1 - r : r);
        if (m_FadeTimeTick <= 0) {
            m_FadeTimeTick = 0;
            if (!m_FadeIn)
                Reset(true);
            InvokeFadeFinished();
        }
    }
    if (EnvironmentDriver* environment = EnvironmentDriver::GetInstance())
        environment->SetWeatherEnvir(m_DayEnvir, m_NightEnvir);
}

// Runs the switch-off hooks even when the effects never started, and again when a destroy follows
// a disable, so overrides of `ApplyWeight` and `OnEffectsEnd` must bear repeated calls.
void WeatherEnvironment::Reset(bool resetGlobal) {
    ApplyWeight(0);
    m_Enable = false;
    m_EffectsOn = false;
    _skyChangePercentage = 0;
    SetCameraObjectsActive(false);
    OnEffectsEnd();
    PlayAudio(false, AudioName(), GetEnvironmentType());
    if (resetGlobal) {
        EnvironmentDriver::MainWeatherType = EnvironmentType::None;
        EnvironmentDriver::MainWeatherFadePercentage = 0;
    }
}

void WeatherEnvironment::DoDisable() {
    BaseEnvironment::DoDisable();
    // Leaves the global slot alone, as another weather may hold it by now.
    Reset(false);
    EventExtension::SafeInvoke<BaseEnvironment&>(onEnvironmentDisabled, *this);
}

void WeatherEnvironment::DoDestroy() {
    Reset(true);
    BaseEnvironment::DoDestroy();
}

void WeatherEnvironment::SetCameraObjectsActive(bool visible) {
    for (const Ref<SceneObject>& object : CameraObjects())
        if (object && object->ActiveSelf() != visible)
            object->SetActive(visible);
}

void WeatherEnvironment::ApplyCameraParticles(float weight) {
    if (!m_CameraPs || !m_CameraPsMaxParticles || !m_CameraPsStartSizes || m_CameraPs->empty() ||
        m_CameraPs->size() != m_CameraPsMaxParticles->size() || m_CameraPs->size() != m_CameraPsStartSizes->size())
        return;
    for (std::size_t i = 0; i < m_CameraPs->size(); ++i) {
        const Ref<ParticleSystem>& system = (*m_CameraPs)[i];
        if (!system)
            continue;
        // Scaled from the recorded count, not the current one, so repeated calls don't compound:
        // 101 particles at weight 0.5 give 50.
        system->maxParticles = Math::ToInt(std::trunc(static_cast<float>((*m_CameraPsMaxParticles)[i]) * weight));
        // Two constants never drop below their lower one: sizes 2 to 6 at weight 0.25 give
        // max(1.5, 2) = 2. In the other modes the floor is 0.
        SetStartSizeMax(system->startSize,
                        std::max((*m_CameraPsStartSizes)[i] * weight, StartSizeMin(system->startSize)));
    }
}

}  // namespace velk::ES
