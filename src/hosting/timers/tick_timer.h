#pragma once

#include <concepts>

#include "hosting/timers/time.h"

namespace velk::HostingServer {

/// A timer that its owner asks whether it is due. All times are milliseconds on the server clock.
class TickTimer {
public:
    TickTimer() = default;
    explicit TickTimer(std::int64_t interval) { Start(interval, false); }
    /// Takes only a true `bool`, so that two numbers always mean a start time and an interval.
    TickTimer(std::int64_t interval, std::same_as<bool> auto immediate) { Start(interval, immediate); }
    TickTimer(std::int64_t timeStart, std::int64_t interval, bool immediate = false) {
        Start(timeStart, interval, immediate);
    }

    void Start(std::int64_t interval, std::same_as<bool> auto immediate) { Start(Time::Now(), interval, immediate); }
    void Start(std::int64_t timeStart, std::int64_t interval, bool immediate = false) {
        m_interval = interval;
        m_nextTime = immediate ? timeStart : Time::After(timeStart, interval);
        m_running = true;
    }
    void ReStart() { Start(m_interval, false); }
    void Stop() { m_running = false; }

    /// True when due, which stops the timer.
    bool IsOnce(std::int64_t now) {
        if (!IsDue(now))
            return false;
        Stop();
        return true;
    }

    /// True when due, which arms it again: from `now` with `needRefix`, else from the last due time, so that it
    /// catches up on missed periods.
    bool IsPeriod(std::int64_t now, bool needRefix) {
        IntervalCheckLog |= m_running && m_interval <= 0;
        if (!IsDue(now))
            return false;
        m_nextTime = Time::After(needRefix ? now : m_nextTime, m_interval);
        return true;
    }

    bool IsStarted() const { return m_running; }
    std::int64_t GetInterval() const { return m_interval; }
    /// 0 when stopped or due.
    std::int64_t GetTimeLeft(std::int64_t curr) const { return m_running && curr < m_nextTime ? m_nextTime - curr : 0; }
    void SetTimeNext(std::int64_t timeNext) { m_nextTime = timeNext; }
    void ExtendTimeNext(std::int32_t extend) { m_nextTime = Time::After(m_nextTime, extend); }

    /// Set once `IsPeriod` has met an interval of 0 or less.
    bool IntervalCheckLog = false;

private:
    bool IsDue(std::int64_t now) const { return m_running && now >= m_nextTime; }

    bool m_running = false;
    std::int64_t m_interval = -1;
    std::int64_t m_nextTime = -1;
};

}  // namespace velk::HostingServer

namespace velk::BehaviorTree {
using HostingServer::TickTimer;
}
