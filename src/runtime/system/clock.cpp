/*
 * Implements the desktop clock on the standard clocks and the C library's time zones. Elapsed time
 * comes from the steady clock, while dates come from the system clock, which may be set back or
 * forward while the program runs.
 */
#include "runtime/system/clock.h"

#include <chrono>
#include <condition_variable>
#include <ctime>

#include "base/immortal.h"

namespace velk {
namespace {

namespace chrono = std::chrono;

const chrono::steady_clock::time_point START = chrono::steady_clock::now();

class DesktopClock final : public Clock {
public:
    double Elapsed() const override { return chrono::duration<double>(chrono::steady_clock::now() - START).count(); }

    DateTime UtcNow() const override {
        const chrono::nanoseconds sinceEpoch = chrono::system_clock::now().time_since_epoch();
        // Ticks are 100 ns long, so 1,500 ns since the epoch become 15 ticks.
        return DateTime::UnixEpoch() + TimeSpan{sinceEpoch.count() / 100};
    }

    TimeSpan ZoneOffsetAt(DateTime utc) const override {
        const std::time_t seconds = (utc - DateTime::UnixEpoch()).Ticks / TimeSpan::TICKS_PER_SECOND;
        std::tm local{};
        localtime_r(&seconds, &local);
        return {local.tm_gmtoff * TimeSpan::TICKS_PER_SECOND};
    }

    bool Sleep(double seconds, const std::stop_token& stop) override {
        std::mutex mutex;
        std::unique_lock lock(mutex);
        // The predicate is never true, so a spurious wake-up goes back to waiting; only the
        // timeout or a stop request ends it.
        std::condition_variable_any().wait_for(lock, stop, chrono::duration<double>(seconds), [] { return false; });
        return !stop.stop_requested();
    }
};

}  // namespace

Clock& Clock::Desktop() {
    static Immortal<DesktopClock> clock;
    return *clock;
}

}  // namespace velk
