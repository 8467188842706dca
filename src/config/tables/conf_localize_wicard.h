#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

#define VELK_COLUMNS(COLUMN)        \
    COLUMN(int, sn)                 \
    COLUMN(ConfigText, wildcard)    \
    COLUMN(int, type)               \
    COLUMN(ConfigText, man)         \
    COLUMN(ConfigText, woman)       \
    COLUMN(ConfigText, occupation1) \
    COLUMN(ConfigText, occupation2) \
    COLUMN(ConfigText, occupation3) \
    COLUMN(ConfigText, occupation4) \
    COLUMN(ConfigText, occupation5)

/// What the token "[sn]" in a localised text stands for. By `type`: 0 the hero's name, 1 `man` or `woman`, 2 the
/// occupation text of the hero's class, anything else an empty text.
struct ConfLocalizeWicard {
    VELK_CONFIG_ROW(ConfLocalizeWicard, "conf_LocalizeWicard", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
