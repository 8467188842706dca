#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace velk {

/// A length of time in ticks of 100 ns; it may be negative.
struct TimeSpan {
    static constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr std::int64_t TICKS_PER_SECOND = 1000 * TICKS_PER_MILLISECOND;
    static constexpr std::int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr std::int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr std::int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    std::int64_t Ticks = 0;

    // To the nearest tick. They throw `OverflowException` for what does not fit.
    static TimeSpan FromMilliseconds(double count) { return Of(count, TICKS_PER_MILLISECOND); }
    static TimeSpan FromSeconds(double count) { return Of(count, TICKS_PER_SECOND); }
    static TimeSpan FromMinutes(double count) { return Of(count, TICKS_PER_MINUTE); }
    static TimeSpan FromHours(double count) { return Of(count, TICKS_PER_HOUR); }
    static TimeSpan FromDays(double count) { return Of(count, TICKS_PER_DAY); }

    // The parts, as a clock would show them, each with the span's sign.
    int Days() const { return static_cast<int>(Ticks / TICKS_PER_DAY); }
    int Hours() const { return static_cast<int>(Ticks / TICKS_PER_HOUR % 24); }
    int Minutes() const { return static_cast<int>(Ticks / TICKS_PER_MINUTE % 60); }
    int Seconds() const { return static_cast<int>(Ticks / TICKS_PER_SECOND % 60); }
    int Milliseconds() const { return static_cast<int>(Ticks / TICKS_PER_MILLISECOND % 1000); }

    double TotalDays() const { return static_cast<double>(Ticks) / TICKS_PER_DAY; }
    double TotalHours() const { return static_cast<double>(Ticks) / TICKS_PER_HOUR; }
    double TotalMinutes() const { return static_cast<double>(Ticks) / TICKS_PER_MINUTE; }
    double TotalSeconds() const { return static_cast<double>(Ticks) / TICKS_PER_SECOND; }
    double TotalMilliseconds() const { return static_cast<double>(Ticks) / TICKS_PER_MILLISECOND; }

    /// "hh:mm:ss", without the days and the sign.
    std::string ToClockText() const;

    TimeSpan operator+(TimeSpan other) const { return {Ticks + other.Ticks}; }
    TimeSpan operator-(TimeSpan other) const { return {Ticks - other.Ticks}; }
    auto operator<=>(const TimeSpan&) const = default;

private:
    static TimeSpan Of(double count, std::int64_t unit);
};

}  // namespace velk
