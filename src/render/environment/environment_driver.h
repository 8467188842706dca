#pragma once

#include <vector>

#include "base/delegate.h"
#include "base/value.h"
#include "render/environment/environment_type.h"

namespace velk::ES {

/// The environment's process-wide state, which the scene's environment driver keeps and the weather blend, the weather
/// mask, the quality groups and the cut-scene tracks read. Plain values read and written on the main thread, with
/// nothing guarding them and nothing told when they change.
class EnvironmentDriver {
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

    /// Switches on every region driver of `type` with `callback` and `args`, first switching off those of the main
    /// weather when both it and `type` are weathers (`None`, `Rain`, `Snow`, `Dust`). Nothing for `LensFlare` or
    /// while no driver lives. `Flash` with the one argument false switches the flash off. Defined with the drivers'
    /// regions.
    static void EnableEnvironment(EnvironmentType type, const Action<>& callback, const std::vector<Value>& args);
};

}  // namespace velk::ES
