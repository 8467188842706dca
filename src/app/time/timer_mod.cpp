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
        dueTime = clock.ServerTime().AddSeconds(interval);
    }
    GetOrAddTimer(fun).InitServer(fun, dueTime, interval, loop, canPause);
}

void TimerMod::RemoveTimeaction(const Action<>& fun) {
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
    return timer ? *timer : *timerList.emplace_back(ReferencePool::Acquire<TimerNormal>());
}

void TimerMod::Update() {
    const unsigned disposals = s_disposals;
    // Timers that callbacks append wait for the next frame.
    for (std::size_t i = 0, left = timerList.size(); left > 0; --left) {
        TimerNormal& timer = *timerList[i];
        if ((Pause && timer.canPause) || (!timer.close && !timer.IsValid())) {
            ++i;
            continue;
        }
        if (!timer.close) {
            EventExtension::SafeInvoke(timer.handler);
            if (disposals != s_disposals)
                return;
            if (timer.loop) {
                timer.Reset();
                ++i;
                continue;
            }
        }
        ReferencePool::Release(&timer);
        timerList.erase(timerList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void TimerMod::Dispose() {
    for (TimerNormal* timer : timerList)
        ReferencePool::Release(timer);
    timerList.clear();
    ++s_disposals;
}

}  // namespace velk
