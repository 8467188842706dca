#pragma once

#include "base/delegate.h"
#include "runtime/scene/time.h"

namespace velk::ZoEngine {

/// The frame's clocks, and the time scale of actors and acts, which is apart from the runtime's own.
struct ZoETimeMgr {
    static inline float GlobaTimeScale = 1;
    static inline float FrameFreezeTime = 1;
    static inline Action<> OnGlobalTimeScaleChanged;

    static void RegisterTimeScaleChangedAct(const Action<>& action) { OnGlobalTimeScaleChanged += action; }
    static void UnRegisterTimeScaleChangeAct(const Action<>& action) { OnGlobalTimeScaleChanged -= action; }

    static float UnScaledDeltaTime() { return Time::UnscaledDeltaTime(); }
    static float UnScaledGameTime() { return Time::RealTime(); }
    static float DeltaTime() { return Time::DeltaTime(); }
    static float GameTime() { return Time::Now(); }
    /// Whether the last frame stalled, so that movement should skip a step.
    static bool IsFrameFreeze() { return UnScaledDeltaTime() > FrameFreezeTime; }

    /// Tells the handlers even when the scale stays the same.
    static void SetGlobalTimeScale(float scale) {
        GlobaTimeScale = scale;
        if (OnGlobalTimeScaleChanged)
            OnGlobalTimeScaleChanged();
    }

    static void ResetGlobalTimeScale() { SetGlobalTimeScale(1); }
};

}  // namespace velk::ZoEngine
