#pragma once

#include <vector>

#include "render/environment/base_environment.h"
#include "render/environment/params/com_envir.h"
#include "runtime/graphics/components/lens_flare.h"

namespace velk {
class Renderer;
}

namespace velk::ES {

/// The time of day: moves the shared day-to-night value towards a requested one at a requested speed, hides
/// renderers and shrinks particle effects at night, and every frame hands the blend its day and night sets.
class DayAndNightDriver final : public BaseEnvironment {
public:
    /// The fog height base of the default sets, in metres.
    static constexpr float DefaultSceneHeight = 40;

    static ComEnvir DefaultDayBase();
    static ComEnvir DefaultNightBase();
    static ComEnvir DefaultDayWeatherDefault();
    static ComEnvir DefaultNightWeatherDefault();

    DayAndNightDriver();

    EnvironmentType GetEnvironmentType() const override { return EnvironmentType::Day2Night; }
    float GetFadePercentage() const override { return m_CurrentPercent; }
    bool IsTransitionRunning() const override { return m_Enable; }
    void DoInit() override;
    /// Arguments: fade in (bool), fade time in seconds (float), then optionally target (float), start (float) and
    /// restart (bool). A refused request changes nothing and is answered at once.
    void DoEnable(Action<> callback, const std::vector<Value>* args) override;
    void DoUpdate(float deltaTime) override;
    void DoDestroy() override;

    /// Sets the shared day-to-night value.
    static void SetEnvironmentalParams(float percentage);
    /// Applies a day-to-night value, clamped to 0..1.
    void UpdateFadePercentage(float percentage);
    /// Back to day; a pending callback stays pending.
    void ResetDayAndNight();
    void SetNightHideObjsVisable(bool visible);
    void ApplyLightDisappear(float) {}

    ComEnvir m_DayBaseEnvir;
    ComEnvir m_NightBaseEnvir;
    ComEnvir m_DayWeatherDefaultEnvir;
    ComEnvir m_NightWeatherDefaultEnvir;
    std::vector<Ref<SceneObject>> m_DisappearPSInNight;
    std::vector<Ref<Renderer>> m_NightHideRenders;
    float m_TargetPercent = 0;
    float m_CurrentPercent = 0;
    /// Per second, signed.
    float m_TimeToPercent = 0;

    static void Describe(TypeBuilder<DayAndNightDriver>& type);

private:
    void Reach(float target);

    std::vector<Ref<ParticleSystem>> _nightDisappearPsArray;
    std::vector<PSStartSize> _nightDisappearPsStartSizesArray;
};

/// Turns a set of light transforms once around the vertical axis over a requested cycle: a simple sun path.
class TimeDriver final : public BaseEnvironment {
public:
    struct SunSimulaton {
        std::vector<Ref<Transform>> m_Lights;
        /// Degrees per second.
        float m_AngleSpeed = 0;
        /// Seconds of turning left.
        float m_Tick = 0;

        void Init(float cycle);
        void DoSimulation(float deltaTime);
        void DoRotation(float angle);
    };

    EnvironmentType GetEnvironmentType() const override { return EnvironmentType::TimeSimulation; }
    void DoInit() override;
    /// Exactly two arguments: run (bool), cycle length in seconds (float).
    void DoEnable(Action<> callback, const std::vector<Value>* args) override;
    void DoUpdate(float deltaTime) override;

    SunSimulaton m_Sun;

    static void Describe(TypeBuilder<TimeDriver>& type);
};

/// Switches a lens flare on or off by day or night and the main weather. It is not requested: it runs from creation.
class LensFlareDriver final : public BaseEnvironment {
public:
    EnvironmentType GetEnvironmentType() const override { return EnvironmentType::LensFlare; }
    void DoUpdate(float deltaTime) override;
    /// Switches the lens flare when it differs. (A component's own `SetEnabled` stays the driver's switch.)
    void SetFlareEnabled(bool enabled);

    /// The lens-flare component.
    Ref<LensFlare> m_LensFlare;
    bool m_DayDefaultEnabled = false;
    bool m_DayRainEnabled = false;
    bool m_DaySnowEnabled = false;
    bool m_DayDustEnabled = false;
    bool m_NightDefaultEnabled = false;
    bool m_NightRainEnabled = false;
    bool m_NightSnowEnabled = false;
    bool m_NightDustEnabled = false;

    static void Describe(TypeBuilder<LensFlareDriver>& type);

private:
    void OnCreate() override { m_Enable = true; }
};

}  // namespace velk::ES
