/*
 * Keeps callback timers in a map ordered by due time, with a second map from id to timer for
 * cancelling. Pulse takes out each due entry, runs it, then puts it back under its next due time
 * or drops its id. The second map points into the entries of the first, so both must change
 * together.
 */
#include "hosting/timers/timer_queue.h"

#include "hosting/log_server.h"

namespace velk::HostingServer {

std::int64_t TimerQueue::CreateTimer(std::int64_t delay, std::int64_t period, std::int64_t periodCount, Callback action,
                                     ParamPtr param) {
    const std::int64_t id = ++m_idAlloc;
    const auto added = m_timers.emplace(Time::After(GetTime(), delay),
                                        Timer{id, period, periodCount, std::move(action), std::move(param)});
    m_id2Timer.emplace(id, &added->second);
    return id;
}

std::int64_t TimerQueue::CreateTimerAt(std::int64_t time, Callback action, ParamPtr param) {
    const std::int64_t now = GetTime();
    return time < now ? -1 : CreateTimer(time - now, std::move(action), std::move(param));
}

void TimerQueue::CancelTimer(std::int64_t timerId) {
    // Only flagged, so a callback can cancel its own timer, which is outside m_timers while it
    // runs.
    if (const auto found = m_id2Timer.find(timerId); found != m_id2Timer.end())
        found->second->Canceled = true;
}

void TimerQueue::Pulse(std::int64_t now) {
    if (now <= 0)
        now = GetTime();
    while (!m_timers.empty() && m_timers.begin()->first <= now) {
        // Taken out whole, so that it outlives a Clear by its own callback.
        auto entry = m_timers.extract(m_timers.begin());
        Timer& timer = entry.mapped();
        if (!timer.Canceled)
            timer.Execute();
        entry.key() = Time::After(now, timer.PeriodTime);
        // A period of 0 gives a key equal to now, which ends the timer. A missing id means that
        // the callback has cleared the queue.
        if (entry.key() > now && timer.Repeats() && m_id2Timer.contains(timer.Id))
            m_timers.insert(std::move(entry));
        else
            m_id2Timer.erase(timer.Id);
    }
}

void TimerQueue::Clear() {
    m_id2Timer.clear();
    // Emptied before anything is freed: a destructor may use the queue.
    std::exchange(m_timers, {});
}

void TimerQueue::Timer::Execute() const {
    try {
        if (TimerProc)
            TimerProc.CallInPlace(Id, Param);
    } catch (...) {
        LogServer::Game.Exception(*CurrentException(), "TimerQueue.Timer.Execute error.");
    }
}

bool TimerQueue::Timer::Repeats() {
    // A count of 3 goes to 2, 1 and 0 over three runs, and 0 ends it; a negative count is never
    // lowered.
    if (PeriodCount > 0)
        --PeriodCount;
    return !Canceled && PeriodCount != 0;
}

}  // namespace velk::HostingServer
