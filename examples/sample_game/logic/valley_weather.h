#pragma once

namespace sample {

/// The valley's time of day and weather, asked of its environment: day turns to dusk and night, rain wets the ground
/// under a sky that lightning flashes through, snow whitens the ground and the roofs and melts again, fog comes with
/// each. Everything waits until the valley is entered, and
/// stops when it is left. Main thread only.
struct ValleyWeather {
    /// From day (0) towards night (1), over `seconds`.
    static void ChangeTimeOfDay(float night, float seconds);
    /// Rain comes or goes over `seconds`; lightning flashes while it rains.
    static void StartRain(float seconds);
    static void StopRain(float seconds);
    static bool IsRaining();
    /// Snow comes, or melts away, over `seconds`.
    static void StartSnow(float seconds);
    static void StopSnow(float seconds);

    /// Runs the day round: a clear day, dusk, rain at dusk with lightning, night, snow in the night, its melting at
    /// dawn, each `SECONDS_A_STAGE` long. It starts by itself when the valley is entered.
    static void StartCycle();
    static void StopCycle();
    static constexpr float SECONDS_A_STAGE = 12;

    /// Hooks into the valley's events; once, from the package's start.
    static void Attach();
};

}  // namespace sample
