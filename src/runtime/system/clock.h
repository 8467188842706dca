#pragma once

#include <stop_token>

#include "base/time/date_time.h"
#include "runtime/system/replaceable.h"

namespace velk {

/// The only source of time, and the only way to sleep. Safe on any thread.
class Clock : public Replaceable<Clock> {
public:
    static Clock& Desktop();

    /// Seconds since the program started; it never goes back.
    virtual double Elapsed() const = 0;
    virtual DateTime UtcNow() const = 0;
    /// How far local time is ahead of UTC at that moment.
    virtual TimeSpan ZoneOffsetAt(DateTime utc) const = 0;
    /// False when `stop` cut it short.
    virtual bool Sleep(double seconds, const std::stop_token& stop) = 0;

    DateTime LocalNow() const {
        const DateTime utc = UtcNow();
        return utc + ZoneOffsetAt(utc);
    }
};

}  // namespace velk
