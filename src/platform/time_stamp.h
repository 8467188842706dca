#pragma once

#include <string_view>

#include "base/time/date_time.h"

namespace velk {

/// The local time of a stamp that counts from 1970: in seconds when it has ten characters, else in milliseconds. The
/// zone is taken as it stood in 1970. Throws for what is no whole number or no date.
DateTime LocalTimeOfStamp(std::string_view stamp);

}  // namespace velk
