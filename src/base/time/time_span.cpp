#include "base/time/time_span.h"

#include <cmath>

#include "base/errors.h"
#include "base/text/format.h"

namespace velk {

TimeSpan TimeSpan::Of(double count, std::int64_t unit) {
    // Half the range, so that the sum of two spans still fits.
    constexpr long double LIMIT = 0x1p62L;
    const long double ticks = static_cast<long double>(count) * unit;
    if (!(std::abs(ticks) < LIMIT))
        throw OverflowException("The time span is too long.");
    return {std::llround(ticks)};
}

std::string TimeSpan::ToClockText() const {
    return Format("{0:D2}:{1:D2}:{2:D2}", std::abs(Hours()), std::abs(Minutes()), std::abs(Seconds()));
}

}  // namespace velk
