#pragma once

#include <cstdint>

namespace velk::HostingServer {

/// Lengths of time in milliseconds, which is how the hosted logic counts.
struct Time {
    static constexpr std::int64_t MILLI = 1;
    static constexpr std::int64_t SEC = 1000;
    static constexpr std::int64_t MIN = 60 * SEC;
    static constexpr std::int64_t HOUR = 60 * MIN;
    static constexpr std::int64_t DAY = 24 * HOUR;
    static constexpr std::int64_t WEEK = 7 * DAY;
    static constexpr std::int64_t MONTH = 30 * DAY;
    static constexpr std::int64_t YEAR = 365 * DAY;
    static constexpr std::int64_t TEN_YEAR = 10 * YEAR;

    static constexpr const char* DATE_PATTERN = "yyyy-MM-dd";
    static constexpr const char* TIME_PATTERN = "HH:mm:ss";
    static constexpr const char* DATE_TIME_PATTERN = "yyyy-MM-dd HH:mm:ss";

    /// Unix time on the server clock. Safe on any thread.
    static std::int64_t Now();

    /// The sum, held at its limits, so that the longest delay means never.
    static constexpr std::int64_t After(std::int64_t time, std::int64_t delay) {
        std::int64_t sum = 0;
        return !__builtin_add_overflow(time, delay, &sum) ? sum : delay > 0 ? INT64_MAX : INT64_MIN;
    }
};

enum class TimeUnit : std::int32_t {
    MILLISECONDS = Time::MILLI,
    SECONDS = Time::SEC,
    MINUTES = Time::MIN,
    HOURS = Time::HOUR,
    DAYS = Time::DAY,
};

}  // namespace velk::HostingServer
