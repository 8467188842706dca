#pragma once

#include <condition_variable>
#include <mutex>
#include <set>

#include "runtime/system/clock.h"

namespace velk::test {

/// The current clock for as long as it exists. It moves only by `Advance`, which also wakes the sleepers that are due.
class ManualClock final : public Clock {
public:
    /// Starts at 0, and so do the frame's clocks.
    ManualClock();
    /// Joins the workers, which may be asleep on it.
    ~ManualClock() override;

    void Advance(double seconds);
    void SetUtcNow(DateTime now);
    void SetZoneOffset(TimeSpan offset);
    /// Returns once so many threads are in a sleep that is not yet due.
    void AwaitSleepers(int count);

    double Elapsed() const override;
    DateTime UtcNow() const override;
    TimeSpan ZoneOffsetAt(DateTime utc) const override;
    bool Sleep(double seconds, const std::stop_token& stop) override;

private:
    mutable std::mutex m_mutex;
    std::condition_variable_any m_changed;
    double m_elapsed = 0;
    DateTime m_utcNow{2024, 3, 4, 5, 6, 7};
    TimeSpan m_zoneOffset;
    std::multiset<double> m_wakeTimes;
    Scope m_scope{*this};
};

}  // namespace velk::test
