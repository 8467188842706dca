#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

#define VELK_COLUMNS(COLUMN) \
    COLUMN(int, sn)          \
    COLUMN(int, modelPart)   \
    COLUMN(ConfigText, IconName)

/// A model part on offer.
struct ConfDiyPartPre {
    VELK_CONFIG_ROW(ConfDiyPartPre, "conf_DiyPartPre", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
