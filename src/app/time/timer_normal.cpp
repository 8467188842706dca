/*
 * Holds the state of one timer, whose `clientTimer` flag decides whether `IsValid` and `Reset` go
 * by the seconds left or by a due time.
 */
#include "app/time/timer_normal.h"

#include "app/time/server_time_mod.h"

namespace velk {

void TimerNormal::InitClient(Action<> handler, float time, bool loop, bool pause) {
    Open(std::move(handler), time, loop, pause);
    clientTimer = true;
    clientTime = time;
}

void TimerNormal::InitServer(Action<> handler, float time, float interval, bool loop, bool pause) {
    InitServer(std::move(handler), ServerTimeMod::Inst().ServerTime().AddSeconds(time), interval, loop, pause);
}

void TimerNormal::InitServer(Action<> handler, DateTime dueTime, float interval, bool loop, bool pause) {
    Open(std::move(handler), interval, loop, pause);
    clientTimer = false;
    serverTime = dueTime;
}

void TimerNormal::Open(Action<> callback, float period, bool loops, bool pauses) {
    handler = std::move(callback);
    interval = period;
    loop = loops;
    canPause = pauses;
    // Revives a timer that was marked for removal but not yet swept out.
    close = false;
}

bool TimerNormal::HasServerTimeCome() const {
    return serverTime <= ServerTimeMod::Inst().ServerTime();
}

void TimerNormal::Reset() {
    if (clientTimer)
        clientTime = interval;
    else
        serverTime = serverTime.AddSeconds(interval);
}

void TimerNormal::Clear() {
    *this = {};
}

}  // namespace velk
