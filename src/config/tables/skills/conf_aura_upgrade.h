/*
 * Describes one row of conf_AuraUpgrade, made up of integer columns.
 */
#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

// Levels of one aura share `baseSn`, yet each row needs an `sn` of its own.
#define VELK_COLUMNS(COLUMN)   \
    COLUMN(int, sn)            \
    COLUMN(int, baseSn)        \
    COLUMN(int, Lv)            \
    COLUMN(int, sameLiveStyle) \
    COLUMN(int, auraTarget)    \
    COLUMN(int, duration)

/// Level `Lv` of the aura `baseSn`.
struct ConfAuraUpgrade {
    VELK_CONFIG_ROW(ConfAuraUpgrade, "conf_AuraUpgrade", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
