#pragma once

namespace sample {

/// The scripted walk through the valley of a run without a window, which checks as it goes what a person would look
/// at and listen for.
///
/// It looks at the lobby's board first, which must play its video, and from the lobby it enters the valley, sees the
/// cut-scene to its end, and then drives the hero only through the window's input, as a player's keys, mouse and
/// fingers do: walks by the keys while it listens for his footsteps on the loopback output, sees the camera follow him
/// and drags the right mouse button to orbit it, taps the ground to walk there, leaps by Space, chains a second leap
/// and glides down, pushes the on-screen stick with a finger, casts the skill twice by its key, chooses each of the
/// quality screen's five levels by a tap and measures what a frame of each costs, lets dusk fall and the rain come,
/// clears the sky, turns the camera and taps the ground before the house to walk there, turns the camera to look from
/// behind it (the wall pulls it in), places a table on the home grid, and leaves for the lobby, which must take back
/// everything that the valley held. When the package's settings name `sample.frames` (the client draws only with
/// `--screenshot`), it keeps its frames as "<sample.frames>-lobby.png", "-day.png", "-leap.png", "-skill.png",
/// "-quality-0.png" (the best level) to "-quality-4.png", "-quality.png" (the best and the lowest side by side),
/// "-rain.png" and "-snow.png", and checks their pixels: the
/// board's picture moves, the sky is drawn, the hero stands where it put him, his after-images follow his leap, the
/// skill's effects show, the rain darkens the ground.
/// Then it prints `READY` and ends the run; a failed check ends it with code 1 and says why on the standard error.
/// Main thread only.
struct Walk {
    static constexpr const char* READY = "sample world ready";
    static constexpr const char* FRAMES_SETTING = "sample.frames";
    /// How many times it walks through the valley and back: 1 unless the settings say more. Frames are kept in the
    /// first round only.
    static constexpr const char* ROUNDS_SETTING = "sample.walk_rounds";
    /// Features that the walk switches off, separated by commas, so that their checks can be seen to fail; with any,
    /// the walk ends at the first failed check. "video" pauses the lobby's board, "after-images" keeps his
    /// after-images from the camera.
    static constexpr const char* WITHOUT_SETTING = "sample.walk_without";

    /// Begins the walk; once the lobby is open.
    static void Start();
    static void Stop();
};

}  // namespace sample
