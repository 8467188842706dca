#pragma once

#include <memory>
#include <vector>

#include "base/delegate.h"
#include "base/value.h"
#include "render/environment/environment_type.h"
#include "render/environment/i_weather_driver.h"
#include "render/environment/params/com_envir.h"
#include "runtime/scene/component.h"

namespace velk {
class Volume;
}

namespace velk::ES {

class BaseEnvironment;
class EnvironmentRegion;
class WeatherDriver;

/// The scene's environment: it owns the registered regions, runs their drivers every frame, has its weather driver
/// blend the sets they hand in, and writes the result for every camera that the weather mask manager gives it.
/// Also keeps the environment's process-wide state, which the weather blend, the weather mask, the quality groups and
/// the cut-scene tracks read: plain values read and written on the main thread, with nothing told when they change.
class EnvironmentDriver final : public Component, public Quarv::Rendering::IWeatherDriver {
public:
    /// 0 full day, 1 full night; moved by the day-and-night driver, and 0 when a driver starts or is torn down.
    static inline float Day2NightPercentage = 0;
    /// The weather that owns the weather side of the blend: `Rain`, `Snow`, `Dust` or `None`. A weather stopped by
    /// `None` stays named here until another starts.
    static inline EnvironmentType MainWeatherType = EnvironmentType::None;
    /// How far the main weather has faded in, 0 to 1: its weight in the blend.
    static inline float MainWeatherFadePercentage = 0;
    /// Counts the disabling of environment drivers and simple parameter components, for those that cache what was
    /// applied.
    static inline int s_WeatherDisableCounter = 0;

    EnvironmentDriver();
    ~EnvironmentDriver() override;

    /// The live driver, or null.
    static EnvironmentDriver* GetInstance() { return m_Instance; }
    /// Switches on every region driver of `type` with `callback` and `args`, first switching off those of the main
    /// weather when both it and `type` are weathers (`None`, `Rain`, `Snow`, `Dust`). Nothing, and no callback, for
    /// `LensFlare` or while no driver lives. `args` may be missing; each driver checks what it reads.
    static void EnableEnvironment(EnvironmentType type, const Action<>& callback, const std::vector<Value>* args);
    static void EnableEnvironment(EnvironmentType type, const Action<>& callback, const std::vector<Value>& args) {
        EnableEnvironment(type, callback, &args);
    }
    static void PauseSystem(bool pause);
    /// Accepted; an interruption has no effect.
    static void InterruptEnvironmentSystem(bool interrupted);
    static void SetEnvApplyEnable(bool) {}

    void AddRegion(EnvironmentRegion& region);
    void RemoveRegion(EnvironmentRegion& region);
    /// No region is registered.
    bool NotReady() const { return m_Regions.empty(); }
    void Pause(bool pause) { m_PauseSystem = pause; }
    void SetEnvironmentEnable(EnvironmentType type, const Action<>& callback, const std::vector<Value>* args);

    void SetBaseEnvir(const ComEnvir& day, const ComEnvir& night);
    void SetWeatherDefaultEnvir(const ComEnvir& day, const ComEnvir& night);
    void SetWeatherEnvir(const ComEnvir& day, const ComEnvir& night);
    void SetFlashAddedColor(Color color);

    void OnApply(CommandBuffer& buffer) override;
    /// The mask is asked for while it rains or snows.
    Quarv::Rendering::WeatherMaskData GetWeatherMaskData() override;

    const std::vector<Ref<EnvironmentRegion>>& Regions() const { return m_Regions; }
    WeatherDriver& WeatherMgr() { return *m_WeatherMgr; }
    bool IsInitialised() const { return m_Init; }
    bool IsPaused() const { return m_PauseSystem; }

    LightData m_LightData;
    SkyBoxData m_SkyBoxData;
    Ref<Volume> m_PostProcessVolume;

    /// The weathers that displace each other.
    static constexpr EnvironmentType needDisableType[] = {EnvironmentType::None, EnvironmentType::Rain,
                                                          EnvironmentType::Snow, EnvironmentType::Dust};

    static void Describe(TypeBuilder<EnvironmentDriver>& type);

private:
    static inline EnvironmentDriver* m_Instance = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

    void DoInit();
    void DoDestroy();
    void InitRegions();
    /// Every driver of every live region, in registration and then slot order; regions and drivers may come and go
    /// from inside `action`.
    template <class F>
    void ForeachEnvir(F&& action);
    static bool IsExclusiveWeather(EnvironmentType type);

    std::unique_ptr<WeatherDriver> m_WeatherMgr;
    std::vector<Ref<EnvironmentRegion>> m_Regions;
    /// What a walk over the regions goes over, so that they may change under it; kept for its storage.
    std::vector<Ref<EnvironmentRegion>> m_Walk;
    bool m_Walking = false;
    bool m_Init = false;
    bool m_PauseSystem = false;
};

}  // namespace velk::ES
