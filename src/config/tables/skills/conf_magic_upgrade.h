/*
 * Describes one row of conf_MagicUpgrade, the values of a skill at one level.
 */
#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

// `baseSn` repeats from level to level, so a single level is found by `sn`, or by `baseSn` and
// `Lv` together.
#define VELK_COLUMNS(COLUMN)               \
    COLUMN(int, sn)                        \
    COLUMN(int, baseSn)                    \
    COLUMN(int, Lv)                        \
    COLUMN(int, cdTime)                    \
    COLUMN(std::vector<int>, prepareRatio) \
    COLUMN(int, slotCd)

/// Level `Lv` of the skill `baseSn`.
struct ConfMagicUpgrade {
    VELK_CONFIG_ROW(ConfMagicUpgrade, "conf_MagicUpgrade", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
