#pragma once

#include <map>
#include <unordered_map>

#include "base/delegate.h"
#include "hosting/timers/time.h"

namespace velk::HostingServer {

class Param;

/// Callback timers that run when their owner pulses the queue. A callback may create, cancel and clear; what it
/// throws is logged. One thread at a time.
class TimerQueue {
public:
    using ParamPtr = std::shared_ptr<Param>;
    /// Gets the timer's id and its parameter.
    using Callback = Action<std::int64_t, const ParamPtr&>;

    explicit TimerQueue(Delegate<std::int64_t()> timerGetter = &Time::Now) : m_timerGetter(std::move(timerGetter)) {}
    TimerQueue(const TimerQueue&) = delete;
    TimerQueue& operator=(const TimerQueue&) = delete;

    std::int64_t GetTime() const { return m_timerGetter.CallInPlace(); }
    /// A cancelled timer counts until it comes due.
    bool IsEmpty() const { return m_timers.empty(); }

    /// These give the timer's id, counted from 1. With a `period` above 0 it repeats, counted from each pulse that
    /// runs it: `periodCount` times in all, but at least once, or without end for a negative count.
    std::int64_t CreateTimer(std::int64_t delay, std::int64_t period, std::int64_t periodCount, Callback action,
                             ParamPtr param);
    std::int64_t CreateTimer(std::int64_t delay, std::int64_t period, Callback action, ParamPtr param) {
        return CreateTimer(delay, period, -1, std::move(action), std::move(param));
    }
    std::int64_t CreateTimer(std::int64_t delay, Callback action, ParamPtr param) {
        return CreateTimer(delay, 0, -1, std::move(action), std::move(param));
    }
    /// -1, and no timer, for a time in the past.
    std::int64_t CreateTimerAt(std::int64_t time, Callback action, ParamPtr param);

    void CancelTimer(std::int64_t timerId);
    /// Runs what is due at `now`, earliest first and ties as they were armed. 0 or less reads the clock.
    void Pulse(std::int64_t now);
    void Clear();

private:
    struct Timer {
        void Execute() const;
        /// Counts one run, and tells whether another follows.
        bool Repeats();

        std::int64_t Id;
        std::int64_t PeriodTime;
        std::int64_t PeriodCount;
        Callback TimerProc;
        ParamPtr Param;
        bool Canceled = false;
    };

    Delegate<std::int64_t()> m_timerGetter;
    std::int64_t m_idAlloc = 0;
    /// By due time.
    std::multimap<std::int64_t, Timer> m_timers;
    /// Also holds the timer that is running.
    std::unordered_map<std::int64_t, Timer*> m_id2Timer;
};

}  // namespace velk::HostingServer
