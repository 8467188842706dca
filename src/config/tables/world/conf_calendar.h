#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

#define VELK_COLUMNS(COLUMN) \
    COLUMN(int, sn)          \
    COLUMN(int, dayCount)    \
    COLUMN(bool, seasonLock) \
    COLUMN(ConfigText, seasonName)

/// A season; the rows' order is the seasons'. `dayCount` is its length in hours, and while `seasonLock` is set it does
/// not end.
struct ConfCalendar {
    VELK_CONFIG_ROW(ConfCalendar, "conf_Calendar", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
