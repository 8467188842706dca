/*
 * Turns a textual time stamp into a local time by adding its milliseconds to the zone-shifted
 * epoch.
 */
#include "platform/time_stamp.h"

#include <cmath>

#include "base/errors.h"
#include "base/text/parse.h"
#include "runtime/system/clock.h"

namespace velk {

DateTime LocalTimeOfStamp(std::string_view stamp) {
    constexpr double TEN_THOUSAND_YEARS_IN_MILLISECONDS = 3.2e14;

    // "1700000000" has ten characters and becomes 1,700,000,000,000, the same as "1700000000000"
    // unscaled. A minus sign counts as a character too.
    const double milliseconds = static_cast<double>(Parse<std::int64_t>(stamp)) * (stamp.size() == 10 ? 1000 : 1);
    if (std::abs(milliseconds) > TEN_THOUSAND_YEARS_IN_MILLISECONDS)
        throw ArgumentOutOfRangeException("The time stamp is no date.", "stamp");
    const DateTime epoch = DateTime::UnixEpoch();
    return (epoch + Clock::Current().ZoneOffsetAt(epoch)).AddMilliseconds(milliseconds);
}

}  // namespace velk
