#pragma once

namespace sample {

/// The scripted walk through the valley of a run without a window, which checks as it goes what a person would look
/// at and listen for.
///
/// From the lobby it enters the valley and then, through the same calls that the player's keys, mouse and taps
/// make: walks by the keys while it listens for his footsteps, turns the camera, taps the ground to walk there, leaps
/// twice and glides down, casts the skill, and leaves for the lobby, which must take back everything that the valley
/// held. When the package's settings name `sample.frames`, frames are drawn and it keeps three of them as
/// "<sample.frames>-day.png", "-skill.png" and "-rain.png", and checks their pixels: the sky is drawn, the hero stands
/// where it put him. Then it prints `READY` and ends the run; a failed check ends it with code 1 and says why on the
/// standard error. Main thread only.
struct Walk {
    static constexpr const char* READY = "sample world ready";
    static constexpr const char* FRAMES_SETTING = "sample.frames";

    /// Begins the walk; once the lobby is open.
    static void Start();
    static void Stop();
};

}  // namespace sample
