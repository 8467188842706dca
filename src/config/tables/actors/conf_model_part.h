#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

#define VELK_COLUMNS(COLUMN)  \
    COLUMN(int, sn)           \
    COLUMN(ConfigText, asset) \
    COLUMN(int, part)         \
    COLUMN(int, dyeScheme)

/// A part of a model. `dyeScheme` is a key of `ConfDyeScheme`.
struct ConfModelPart {
    VELK_CONFIG_ROW(ConfModelPart, "conf_ModelPart", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
