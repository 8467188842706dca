/*
 * Describes one row of conf_EffectCommonUpgrade, with one row for a level of an effect.
 */
#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

// `ConfigWriter` stores an empty `hitAura` or `casterAura` as a blob that holds only the count 0.
#define VELK_COLUMNS(COLUMN)          \
    COLUMN(int, sn)                   \
    COLUMN(int, baseSn)               \
    COLUMN(int, Lv)                   \
    COLUMN(int, targetNumber)         \
    COLUMN(int, knock)                \
    COLUMN(std::vector<int>, hitAura) \
    COLUMN(std::vector<int>, casterAura)

/// Level `Lv` of the common effect `baseSn`.
struct ConfEffectCommonUpgrade {
    VELK_CONFIG_ROW(ConfEffectCommonUpgrade, "conf_EffectCommonUpgrade", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
