#pragma once

namespace sample {

/// The client's rendering debug overlay, which Tab opens and closes in the lobby and in the valley. It draws with the
/// pipeline in force and switches to one of its own to show overdraw; closing it puts the first back. Main thread
/// only.
struct DebugOverlay {
    /// Listens for the key.
    static void Start();
    /// Closes it and stops listening.
    static void Stop();

    static void Open();
    static void Close();
    static bool IsOpen();
};

}  // namespace sample
