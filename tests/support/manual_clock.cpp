/*
 * Keeps a time that moves by hand, with sleepers that wait on a condition variable instead of the
 * real clock. A sleeper registers its wake time and signals, which lets a test await it before
 * advancing; a sleep begun after the advance would count from the later time.
 */
#include "tests/support/manual_clock.h"

#include "runtime/scene/time.h"
#include "runtime/system/worker_pool.h"

namespace velk::test {

ManualClock::ManualClock() {
    Time::Restart();
}

ManualClock::~ManualClock() {
    WorkerPool::Shutdown();
}

void ManualClock::Advance(double seconds) {
    const std::lock_guard lock(m_mutex);
    m_elapsed += seconds;
    m_utcNow = m_utcNow.AddSeconds(seconds);
    m_changed.notify_all();
}

void ManualClock::SetUtcNow(DateTime now) {
    const std::lock_guard lock(m_mutex);
    m_utcNow = now;
}

void ManualClock::SetZoneOffset(TimeSpan offset) {
    const std::lock_guard lock(m_mutex);
    m_zoneOffset = offset;
}

void ManualClock::AwaitSleepers(int count) {
    std::unique_lock lock(m_mutex);
    // Sleepers already due don't count: at 5 elapsed, wake times of 5, 7 and 9 make two.
    m_changed.wait(lock, [&] { return std::distance(m_wakeTimes.upper_bound(m_elapsed), m_wakeTimes.end()) == count; });
}

double ManualClock::Elapsed() const {
    const std::lock_guard lock(m_mutex);
    return m_elapsed;
}

DateTime ManualClock::UtcNow() const {
    const std::lock_guard lock(m_mutex);
    return m_utcNow;
}

TimeSpan ManualClock::ZoneOffsetAt(DateTime) const {
    const std::lock_guard lock(m_mutex);
    return m_zoneOffset;
}

bool ManualClock::Sleep(double seconds, const std::stop_token& stop) {
    std::unique_lock lock(m_mutex);
    const auto wakeTime = m_wakeTimes.insert(m_elapsed + seconds);
    m_changed.notify_all();
    // A stop request ends this wait too, and the result is then false even if the time has come.
    m_changed.wait(lock, stop, [&] { return m_elapsed >= *wakeTime; });
    m_wakeTimes.erase(wakeTime);
    m_changed.notify_all();
    return !stop.stop_requested();
}

}  // namespace velk::test
