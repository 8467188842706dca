/*
 * Declares program-wide hooks in two groups of the same name: Events::Common announces what has
 * happened, Functions::Common asks for something to be done. The qualifier is therefore needed
 * wherever both are in reach.
 */
#pragma once

#include "app/events/tables.h"

namespace velk::ZoEGame::Events {

struct Common {
    static inline SafeAction<> OnPreloadEnd;
    static inline SafeAction<> OnSQLConfigLoaded;
    // Raised by ServerDataMgr by way of NextFrameExecute. It carries no data, so handlers read the
    // new state from the manager.
    static inline SafeAction<> OnRefreshServerListResult;
    static inline SafeAction<bool> OnApplicationFocus;
    static inline SafeAction<bool> OnApplicationPause;
    static inline SafeAction<> OnMainDisable;
    static inline SafeAction<> OnSqlConfigReload;
    static inline SafeAction<bool> OnSceneBlurChanged;
    static inline SafeAction<bool> OnNetworkOnline;
    // Despite its name this is an action that hands a bool to its handlers; it gives no answer.
    static inline SafeAction<bool> IsOpenFog;
    static inline SafeAction<> ClearConfigCacheByScene;
    static inline SafeAction<> OnReloadConfig;
    static inline SafeAction<> OnLoadOKFinish;
};

struct ServerTime {
    static inline SafeAction<> OnTheNextDay;
    static inline SafeAction<> OnTheNextMinute;
    static inline SafeAction<> OnTheZeroPointHour;
    static inline SafeAction<> OnTheNextHour;
    static inline SafeAction<> OnSeasonChanged;
    static inline SafeAction<> OnDayPhaseChanged;
    static inline SafeAction<> OnShiChenChanged;
};

}  // namespace velk::ZoEGame::Events

namespace velk::ZoEGame::Functions {

// NextFrameExecute is emptied before its callbacks run, so one that adds itself again runs in the
// following step, not in an endless loop.
struct Common {
    /// One-shot: `Main` empties it and runs what it held at the start of its next step.
    static inline SafeAction<> NextFrameExecute;
    static inline SafeAction<> RefreshServerList;
    static inline SafeAction<> ReturnToLogin;
    static inline SafeAction<double> RefreshServerTime;
    static inline SafeAction<> ExitAgainLogin;
    // The 64-bit answer has the type that StopSoundTrack takes. Keep it in a std::int64_t, as an
    // int could cut it short.
    static inline SafeFunc<int, std::int64_t> PlaySoundTrack;
    static inline SafeAction<std::int64_t> StopSoundTrack;
};

}  // namespace velk::ZoEGame::Functions
