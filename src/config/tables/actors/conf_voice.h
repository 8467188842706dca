#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

#define VELK_COLUMNS(COLUMN)        \
    COLUMN(int, sn)                 \
    COLUMN(ConfigText, eventName)   \
    COLUMN(ConfigText, bank)        \
    COLUMN(int, type)               \
    COLUMN(ConfigText, exParameter) \
    COLUMN(int, exParameterValue)

/// A sound that is played by number: the event `eventName` in `bank`. A play request sets the event's `exParameter`;
/// footsteps set it to `exParameterValue`.
struct ConfVoice {
    VELK_CONFIG_ROW(ConfVoice, "conf_Voice", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
