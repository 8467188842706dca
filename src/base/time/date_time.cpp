#include "base/time/date_time.h"

#include <chrono>

#include "base/errors.h"
#include "base/text/format.h"

namespace velk {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days FIRST_DAY = chrono::year(1) / 1 / 1;
constexpr chrono::sys_days END_DAY = chrono::year(10000) / 1 / 1;

[[noreturn]] void ThrowNoSuchTime() {
    throw ArgumentOutOfRangeException("There is no such date and time.");
}

chrono::year_month_day CalendarOf(std::int64_t ticks) {
    return FIRST_DAY + chrono::days(ticks / TimeSpan::TICKS_PER_DAY);
}

bool Within(int value, int first, int last) {
    return value >= first && value <= last;
}

std::optional<int> PartOf(const DateTime& time, char letter, std::size_t run) {
    switch (letter) {
        case 'y': return run <= 2 ? time.Year() % 100 : time.Year();
        case 'M': return time.Month();
        case 'd': return time.Day();
        case 'H': return time.Hour();
        case 'h': return (time.Hour() + 11) % 12 + 1;
        case 'm': return time.Minute();
        case 's': return time.Second();
        case 'f': return time.Millisecond();
        default: return std::nullopt;
    }
}

}  // namespace

DateTime::DateTime(std::int64_t ticks) : m_ticks(ticks) {
    if (ticks < 0 || ticks >= (END_DAY - FIRST_DAY).count() * TimeSpan::TICKS_PER_DAY)
        ThrowNoSuchTime();
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    const chrono::year_month_day date = chrono::year(year) / month / day;
    if (!Within(year, 1, 9999) || !Within(month, 1, 12) || !Within(day, 1, 31) || !date.ok() || !Within(hour, 0, 23) ||
        !Within(minute, 0, 59) || !Within(second, 0, 59))
        ThrowNoSuchTime();
    m_ticks = (chrono::sys_days(date) - FIRST_DAY).count() * TimeSpan::TICKS_PER_DAY +
              ((hour * 60 + minute) * 60 + second) * TimeSpan::TICKS_PER_SECOND;
}

int DateTime::Year() const {
    return static_cast<int>(CalendarOf(m_ticks).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CalendarOf(m_ticks).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CalendarOf(m_ticks).day()));
}

std::string DateTime::ToString(std::string_view pattern) const {
    std::string text;
    while (!pattern.empty()) {
        const std::size_t run = std::min(pattern.find_first_not_of(pattern.front()), pattern.size());
        if (const std::optional<int> part = PartOf(*this, pattern.front(), run)) {
            text += ToText(*part, 'D' + std::to_string(run));
            pattern.remove_prefix(run);
        } else {
            pattern.remove_prefix(pattern.front() == '\\' && pattern.size() > 1);
            text += pattern.front();
            pattern.remove_prefix(1);
        }
    }
    return text;
}

}  // namespace velk
