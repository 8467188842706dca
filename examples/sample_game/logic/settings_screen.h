#pragma once

#include <string>

namespace velk::Quarv::Quality {
enum class MirvQualityType;
}

namespace sample {

/// The graphics quality screen, from "Settings.prefab": a button for each of the five levels, the one in force lit.
/// Escape opens and closes it, in the lobby and in the valley. The quality manager applies a level and keeps it among
/// the player's preferences, which are written at once, so the next start begins at the same level. Main thread only.
struct SettingsScreen {
    /// Starts the quality manager, which takes the stored level or, the first time, the device's; and listens for the
    /// key.
    static void Start();
    /// Closes the screen, stops listening and lets the quality manager go.
    static void Stop();

    /// Loads and shows the screen; it is there a few frames later.
    static void Open();
    static void Close();
    /// From `Open` until `Close`, loaded or not.
    static bool IsOpen();

    /// What the screen's buttons do: applies `level` and writes it down.
    static void SetLevel(velk::Quarv::Quality::MirvQualityType level);
    static velk::Quarv::Quality::MirvQualityType Level();
    /// The path, from the screen's root, of the button that sets `level`; empty for a level without one.
    static std::string ButtonOf(velk::Quarv::Quality::MirvQualityType level);
};

}  // namespace sample
