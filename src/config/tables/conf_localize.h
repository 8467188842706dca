#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

#define VELK_COLUMNS(COLUMN) \
    COLUMN(int, sn)          \
    COLUMN(ConfigText, str)  \
    COLUMN(std::vector<float>, replace)

/// A localised text; `LocalUtils` formats it. `replace` holds the text's own arguments, if it has any.
struct ConfLocalize {
    VELK_CONFIG_ROW(ConfLocalize, "conf_Localize", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
