/*
 * Describes one row of conf_DyeScheme, a flat list of numbered columns instead of an array of
 * colours.
 */
#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

// The number ties a colour to its smoothness, as `color2` to `smoothness2`; `transColor` has no
// smoothness of its own.
#define VELK_COLUMNS(COLUMN)            \
    COLUMN(int, sn)                     \
    COLUMN(std::vector<int>, showColor) \
    COLUMN(std::vector<float>, color1)  \
    COLUMN(float, smoothness1)          \
    COLUMN(std::vector<float>, color2)  \
    COLUMN(float, smoothness2)          \
    COLUMN(std::vector<float>, color3)  \
    COLUMN(float, smoothness3)          \
    COLUMN(std::vector<float>, color4)  \
    COLUMN(float, smoothness4)          \
    COLUMN(std::vector<float>, transColor)

/// The four colours, each with its smoothness, that dye a model part.
struct ConfDyeScheme {
    VELK_CONFIG_ROW(ConfDyeScheme, "conf_DyeScheme", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
