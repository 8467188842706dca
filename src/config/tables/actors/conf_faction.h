/*
 * Declares the faction row from a macro list of plain int columns.
 */
#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

// The relations are separate columns, not one list column. A sixteenth needs its own entry, and
// the line of `relation15` then needs a comma-free trailing backslash.
#define VELK_COLUMNS(COLUMN) \
    COLUMN(int, sn)          \
    COLUMN(int, relation1)   \
    COLUMN(int, relation2)   \
    COLUMN(int, relation3)   \
    COLUMN(int, relation4)   \
    COLUMN(int, relation5)   \
    COLUMN(int, relation6)   \
    COLUMN(int, relation7)   \
    COLUMN(int, relation8)   \
    COLUMN(int, relation9)   \
    COLUMN(int, relation10)  \
    COLUMN(int, relation11)  \
    COLUMN(int, relation12)  \
    COLUMN(int, relation13)  \
    COLUMN(int, relation14)  \
    COLUMN(int, relation15)

/// A faction and its fifteen relation values.
struct ConfFaction {
    VELK_CONFIG_ROW(ConfFaction, "conf_Faction", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
