#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

#define VELK_COLUMNS(COLUMN)              \
    COLUMN(int, sn)                       \
    COLUMN(int, length)                   \
    COLUMN(int, width)                    \
    COLUMN(int, bottomType)               \
    COLUMN(std::vector<int>, bottomIndex) \
    COLUMN(int, topType)                  \
    COLUMN(std::vector<int>, topIndex)

/// The footprint of a grid piece. Each layer's type is an `EGridOccupyType`; for `BY_INDEX` its index array lists the
/// occupied cells.
struct ConfHomeCreationGrid {
    VELK_CONFIG_ROW(ConfHomeCreationGrid, "conf_HomeCreationGrid", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
