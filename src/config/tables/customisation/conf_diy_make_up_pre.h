/*
 * Describes one row of conf_DiyMakeUpPre, from which the row struct gets its columns.
 */
#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

// `param1` to `param3` are texts here but float arrays in `ConfDiyMakeUpDefine`, so code that
// reads one row type does not carry over to the other.
#define VELK_COLUMNS(COLUMN)            \
    COLUMN(int, sn)                     \
    COLUMN(ConfigText, resPath)         \
    COLUMN(int, iconType)               \
    COLUMN(ConfigText, imgName)         \
    COLUMN(std::vector<int>, IconColor) \
    COLUMN(int, makeUpType)             \
    COLUMN(std::vector<float>, color)   \
    COLUMN(float, smoothness)           \
    COLUMN(ConfigText, param1)          \
    COLUMN(ConfigText, param2)          \
    COLUMN(ConfigText, param3)          \
    COLUMN(ConfigText, param4)

/// A make-up choice on offer.
struct ConfDiyMakeUpPre {
    VELK_CONFIG_ROW(ConfDiyMakeUpPre, "conf_DiyMakeUpPre", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
