/*
 * Runs callbacks after a delay, by frame time or by the server clock, from one list of pooled
 * timers. The setters arm a timer in the list or run the callback at once. `Update` sweeps the
 * list each frame, and apart from `Dispose` it alone takes timers out, so callbacks can set and
 * remove timers without shifting the sweep's index.
 */
#include "app/time/timer_mod.h"

#include <algorithm>

#include "app/support/safe_slots.h"
#include "app/time/server_time_mod.h"
#include "base/immortal.h"
#include "base/random.h"

namespace velk {

TimerMod& TimerMod::Inst() {
    static Immortal<TimerMod> instance;
    return *instance;
}

void TimerMod::SetTimeout(const Action<>& fun, float time, bool loop, bool canPause) {
    if (time <= 0)
        fun();
    else
        GetOrAddTimer(fun).InitClient(fun, time, loop, canPause);
}

void TimerMod::SetTimeInterval(const Action<>& fun, float interval, bool canPause) {
    if (interval > 0)
        SetTimeout(fun, interval, true, canPause);
}

void TimerMod::SetTime(const Action<>& fun, float min, float max) {
    SetTimeout(fun, Random::Global().Range(min, max), false, true);
}

void TimerMod::SetTimeoutServer(const Action<>& fun, float time, bool loop, float interval, bool canPause) {
    const DateTime now = ServerTimeMod::Inst().ServerTime();
    SetTimeoutServer(fun, time <= 0 ? now : now.AddSeconds(time), loop, interval, canPause);
}

void TimerMod::SetTimeoutServer(const Action<>& fun, DateTime dueTime, bool loop, float interval, bool canPause) {
    const ServerTimeMod& clock = ServerTimeMod::Inst();
    if (dueTime <= clock.ServerTime()) {
        fun();
        if (!loop || interval <= 0)
            return;
        // Counts from the present, not from the missed time: due at 12:00:00 with a period of 10,
        // a call at 12:00:25 goes on at 12:00:35.
        dueTime = clock.ServerTime().AddSeconds(interval);
    }
    GetOrAddTimer(fun).InitServer(fun, dueTime, interval, loop, canPause);
}

void TimerMod::RemoveTimeaction(const Action<>& fun) {
    // Only marks the timer; a later sweep takes it out.
    if (TimerNormal* timer = GetTimer(fun))
        timer->Close();
}

bool TimerMod::IsHaveTimer(const Action<>& fun) {
    const TimerNormal* timer = GetTimer(fun);
    return timer && !timer->close;
}

TimerNormal* TimerMod::GetTimer(const Action<>& fun) {
    const auto found = std::ranges::find(timerList, fun, &TimerNormal::handler);
    return found == timerList.end() ? nullptr : *found;
}

TimerNormal& TimerMod::GetOrAddTimer(const Action<>& fun) {
    TimerNormal* timer = GetTimer(fun);
    // A closed timer that is still listed is found too, and arming it opens it again in its old
    // place.
    return timer ? *timer : *timerList.emplace_back(ReferencePool::Acquire<TimerNormal>());
}

void TimerMod::Update() {
    const unsigned disposals = s_disposals;
    // Timers that callbacks append wait for the next frame.
    std::size_t end = timerList.size();
    for (std::size_t i = 0; (i = CountDown(i, end)) < end;) {
        TimerNormal& timer = *timerList[i];
        const bool isDue = !timer.close;
        if (isDue)
            EventExtension::SafeInvoke(timer.handler);
        // `Dispose` has released every timer, `timer` among them, so nothing here may be touched.
        // The counter shows this even if the callback has since filled the list anew.
        if (disposals != s_disposals)
            return;

        if (isDue && timer.loop) {
            timer.Reset();
            ++i;
        } else {
            ReferencePool::Release(&timer);
            timerList.erase(timerList.begin() + static_cast<std::ptrdiff_t>(i));
            // The next timer has moved to place `i`, so `i` stays and the range shrinks.
            --end;
        }
    }
}

std::size_t TimerMod::CountDown(std::size_t from, std::size_t end) const {
    const auto isClosedOrDue = [paused = Pause](TimerNormal* timer) {
        // The order matters, because `IsValid` takes a frame off the timer: a held timer must not
        // reach it. A held timer that is closed also stays listed until the pause ends.
        return !(paused && timer->canPause) && (timer->close || timer->IsValid());
    };
    TimerNormal* const* timers = timerList.data();
    return static_cast<std::size_t>(std::find_if(timers + from, timers + end, isClosedOrDue) - timers);
}

void TimerMod::Dispose() {
    for (TimerNormal* timer : timerList)
        ReferencePool::Release(timer);
    timerList.clear();
    ++s_disposals;
}

}  // namespace velk
