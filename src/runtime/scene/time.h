#pragma once

#include <cstdint>

namespace velk {

/// The frame's clocks, in seconds. All but `RealTime` stand still during a frame. Main thread only.
class Time {
public:
    /// The length of the last frame times `Scale`.
    static float DeltaTime() { return s_delta; }
    static float UnscaledDeltaTime() { return s_unscaledDelta; }
    /// `DeltaTime` with the jitter taken out: each frame moves it a fifth of the way towards the new one. 0 before
    /// the first frame.
    static float SmoothDeltaTime() { return s_smoothDelta; }

    /// Game time: the sum of all `DeltaTime`s.
    static float Now() { return static_cast<float>(s_now); }
    static double PreciseNow() { return s_now; }
    static float UnscaledNow() { return static_cast<float>(s_unscaledNow); }
    /// Game time since the last single-mode scene load began; an additive load leaves it running.
    static float SinceLevelLoad() { return static_cast<float>(s_now - s_levelLoadedAt); }
    /// Since the program started, read from the clock at this moment. Safe on any thread.
    static float RealTime();

    /// The number of frames begun.
    static std::int64_t FrameCount() { return s_frameCount; }

    /// How fast game time runs, from the next frame on; 0 stops it.
    static inline float Scale = 1;
    /// The game time between two `OnFixedUpdate`s.
    static inline float FixedDeltaTime = 0.02f;

    /// Back to before the first frame, with `Scale` and `FixedDeltaTime` at their first values, for a clock that
    /// starts again from 0: without it every frame would have a zero step until the new clock caught up with the old.
    static void Restart();

private:
    friend class FrameLoop;
    friend class Scene;

    static void BeginFrame();
    static void LevelLoaded() { s_levelLoadedAt = s_now; }

    static inline float s_delta = 0;
    static inline float s_unscaledDelta = 0;
    static inline float s_smoothDelta = 0;
    static inline double s_now = 0;
    static inline double s_unscaledNow = 0;
    static inline double s_levelLoadedAt = 0;
    static inline std::int64_t s_frameCount = 0;
};

}  // namespace velk
