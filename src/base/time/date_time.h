#pragma once

#include <string_view>

#include "base/time/time_span.h"

namespace velk {

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A date and a time of day without a zone, in the years 1 to 9999; by default their very start. Leaving that range
/// throws `ArgumentOutOfRangeException`.
class DateTime {
public:
    DateTime() = default;
    explicit DateTime(std::int64_t ticks);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static DateTime UnixEpoch() { return {1970, 1, 1}; }

    std::int64_t Ticks() const { return m_ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    DayOfWeek GetDayOfWeek() const { return static_cast<DayOfWeek>((m_ticks / TimeSpan::TICKS_PER_DAY + 1) % 7); }
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    TimeSpan TimeOfDay() const { return {m_ticks % TimeSpan::TICKS_PER_DAY}; }
    /// The midnight that began this day.
    DateTime Date() const { return *this - TimeOfDay(); }

    DateTime AddMilliseconds(double count) const { return *this + TimeSpan::FromMilliseconds(count); }
    DateTime AddSeconds(double count) const { return *this + TimeSpan::FromSeconds(count); }
    DateTime AddDays(double count) const { return *this + TimeSpan::FromDays(count); }

    /// Runs of y, M, d, H, m and s give that part, padded with zeros to the run's length ("yy" is the year within
    /// its century), and h the hour on the 12-hour clock, 1 to 12; "fff" gives the milliseconds. A backslash takes the
    /// next character as it is.
    std::string ToString(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;

    DateTime operator+(TimeSpan span) const { return DateTime(m_ticks + span.Ticks); }
    DateTime operator-(TimeSpan span) const { return DateTime(m_ticks - span.Ticks); }
    TimeSpan operator-(DateTime earlier) const { return {m_ticks - earlier.m_ticks}; }
    auto operator<=>(const DateTime&) const = default;

private:
    std::int64_t m_ticks = 0;
};

}  // namespace velk
