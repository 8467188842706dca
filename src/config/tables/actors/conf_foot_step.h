#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

#define VELK_COLUMNS(COLUMN) \
    COLUMN(int, sn)          \
    COLUMN(int, VoiceSn)

/// The step sound of the ground-surface code `sn`. `VoiceSn` is a key of `ConfVoice`; 0 or less plays nothing.
struct ConfFootStep {
    VELK_CONFIG_ROW(ConfFootStep, "conf_FootStep", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
