#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

#define VELK_COLUMNS(COLUMN)               \
    COLUMN(int, sn)                        \
    COLUMN(ConfigText, name)               \
    COLUMN(std::vector<int>, timeInterval) \
    COLUMN(int, fadeTime)                  \
    COLUMN(ConfigText, sky)                \
    COLUMN(ConfigText, UIBackgoundImage)   \
    COLUMN(ConfigText, IconRes)

/// A phase of the day. `timeInterval` holds its first and last minute within each hour of server time.
struct ConfDayNightAlternate {
    VELK_CONFIG_ROW(ConfDayNightAlternate, "conf_DayNightAlternate", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
