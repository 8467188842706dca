#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

#define VELK_COLUMNS(COLUMN)               \
    COLUMN(int, sn)                        \
    COLUMN(std::vector<int>, timeInterval) \
    COLUMN(ConfigText, name)               \
    COLUMN(ConfigText, Description)        \
    COLUMN(ConfigText, Descriptions)

/// A period of the day. `timeInterval` holds its first and last minute within each hour of server time.
struct ConfShiChen {
    VELK_CONFIG_ROW(ConfShiChen, "conf_ShiChen", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
