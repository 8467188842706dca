#pragma once

#include "app/support/reference_pool.h"
#include "base/delegate.h"
#include "base/time/date_time.h"
#include "runtime/scene/time.h"

namespace velk {

/// One of `TimerMod`'s timers. A client timer counts unscaled frame time; a server timer waits for the server clock.
class TimerNormal final : public IReference {
public:
    /// Due after `time` seconds, which is also its period.
    void InitClient(Action<> handler, float time, bool loop, bool pause);
    /// Due `time` seconds after the present server time.
    void InitServer(Action<> handler, float time, float interval, bool loop, bool pause);
    void InitServer(Action<> handler, DateTime dueTime, float interval, bool loop, bool pause);

    /// Whether it is due. Each call counts one frame off a client timer.
    bool IsValid() { return clientTimer ? (clientTime -= Time::UnscaledDeltaTime()) <= 0 : HasServerTimeCome(); }
    /// Arms it for the next period. Only a server timer makes up for having been late.
    void Reset();
    void ResetTime(float t) { interval = clientTime = t; }
    void Close() { close = true; }
    bool IsClient() const { return clientTimer; }

    void Clear() override;

    Action<> handler;
    bool loop = false;
    /// Whether `TimerMod::Pause` holds it.
    bool canPause = true;
    /// Marked for removal.
    bool close = false;

private:
    void Open(Action<> callback, float period, bool loops, bool pauses);
    bool HasServerTimeCome() const;

    bool clientTimer = false;
    float interval = 0;
    float clientTime = 0;
    DateTime serverTime;
};

}  // namespace velk
