#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

#define VELK_COLUMNS(COLUMN) \
    COLUMN(ConfigText, sn)   \
    COLUMN(ConfigText, value)

/// A named value that tunes the client; `ParamUtils` converts it. The key is a text.
struct ConfParam {
    VELK_CONFIG_ROW(ConfParam, "conf_Param", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
