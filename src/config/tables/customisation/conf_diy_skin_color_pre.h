/*
 * Describes one row of conf_DiySkinColorPre through a column list given to VELK_CONFIG_ROW.
 */
#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

// `showColor` holds integers, while `color`, `hdrColor` and `transColor` hold floats, so values
// need converting between them.
#define VELK_COLUMNS(COLUMN)             \
    COLUMN(int, sn)                      \
    COLUMN(int, colorPart)               \
    COLUMN(bool, isDefault)              \
    COLUMN(std::vector<int>, showColor)  \
    COLUMN(std::vector<float>, color)    \
    COLUMN(std::vector<float>, hdrColor) \
    COLUMN(float, smoothness)            \
    COLUMN(std::vector<float>, transColor)

/// A skin colour on offer.
struct ConfDiySkinColorPre {
    VELK_CONFIG_ROW(ConfDiySkinColorPre, "conf_DiySkinColorPre", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
