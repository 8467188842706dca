#pragma once

#include "base/delegate.h"

namespace sample {

/// The valley's opening cut-scene, "ValleyIntro.prefab": a camera's flight over the valley that begins looking up into
/// the sun for a second and comes down behind the hero, under the valley's title. It plays by itself the first time the
/// valley is entered (the player's preferences remember that it has been seen) and whenever it is asked for; its camera
/// outranks the hero's, so the view goes back to him as it ends. Leaving the valley ends it. Main thread only.
struct Cutscene {
    static constexpr const char* PREFAB = "ValleyIntro.prefab";
    /// The preference that says it has been seen to its end.
    static constexpr const char* SEEN = "sample.valley_intro_seen";

    /// Listens for the valley's entering and leaving.
    static void Start();
    static void Stop();

    /// Loads and plays it; `onEnd` hears when it has ended, been skipped or cut short by leaving. False, and nothing
    /// is heard, outside the valley or while it is already playing.
    static bool Play(velk::Action<> onEnd = {});
    /// From `Play` until it ends, loaded or not.
    static bool IsPlaying();
    /// Ends it now.
    static void Skip();
};

}  // namespace sample
