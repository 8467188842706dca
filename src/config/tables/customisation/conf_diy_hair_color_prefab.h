/*
 * Describes one row of the table conf_DiyHairColorPrefab through a single column list, which the
 * struct passes to VELK_CONFIG_ROW and which is undefined afterwards.
 */
#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

#define VELK_COLUMNS(COLUMN) \
    COLUMN(int, sn)          \
    COLUMN(bool, isDefault)  \
    COLUMN(int, modelPart)   \
    COLUMN(std::vector<int>, showColor)

/// A hair colour on offer.
struct ConfDiyHairColorPrefab {
    VELK_CONFIG_ROW(ConfDiyHairColorPrefab, "conf_DiyHairColorPrefab", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
