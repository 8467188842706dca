#pragma once

#include <vector>

#include "app/modules/module.h"
#include "app/time/timer_normal.h"

namespace velk {

/// Delayed and repeating callbacks, in every game state. Main thread only.
///
/// A timer is known by its callback: setting one again re-arms it. So keep the delegate that was made from a lambda,
/// for only its copies equal it. What a callback throws in a frame is logged; one that runs at once, because its time
/// has come already, throws to the caller.
class TimerMod final : public ZoEModule {
public:
    static TimerMod& Inst();

    TimerMod() { SetEnable(true); }

    /// A `time` of 0 or less runs `fun` once, now, and keeps no timer.
    static void SetTimeout(const Action<>& fun, float time, bool loop = false, bool canPause = true);
    /// Does nothing for an `interval` of 0 or less.
    static void SetTimeInterval(const Action<>& fun, float interval, bool canPause = true);
    /// Once, after a random delay.
    static void SetTime(const Action<>& fun, float min, float max);

    /// By the server clock. When the time has come already, `fun` runs now; a loop then goes on one period later.
    static void SetTimeoutServer(const Action<>& fun, float time, bool loop = false, float interval = 0,
                                 bool canPause = true);
    static void SetTimeoutServer(const Action<>& fun, DateTime dueTime, bool loop = false, float interval = 0,
                                 bool canPause = true);

    static void RemoveTimeaction(const Action<>& fun);
    static bool IsHaveTimer(const Action<>& fun);
    /// Also one that was removed but is still listed. Null when there is none.
    static TimerNormal* GetTimer(const Action<>& fun);

    void Update() override;
    /// Drops every timer.
    void Dispose() override;
    bool EnableInCurrentState() const override { return true; }

    /// Holds the timers that can pause.
    bool Pause = false;

private:
    static TimerNormal& GetOrAddTimer(const Action<>& fun);
    /// Counts the frame off the timers from `from` on, up to the first that is closed or due, and gives its place.
    std::size_t CountDown(std::size_t from, std::size_t end) const;

    static inline std::vector<TimerNormal*> timerList;
    /// Lets a sweep see that a callback has dropped the list.
    static inline unsigned s_disposals = 0;
};

}  // namespace velk
