/*
 * Describes one row of conf_EffectModifier, which can carry its new value in several forms.
 */
#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

// The value has a float, a text, a boolean and an integer array column side by side. They are
// separate members, so setting one leaves the others as they were.
#define VELK_COLUMNS(COLUMN)                \
    COLUMN(int, sn)                         \
    COLUMN(int, type)                       \
    COLUMN(std::vector<int>, effect_sn)     \
    COLUMN(ConfigText, field)               \
    COLUMN(float, value)                    \
    COLUMN(ConfigText, valueString)         \
    COLUMN(bool, valueBoolean)              \
    COLUMN(std::vector<int>, nnvalue)       \
    COLUMN(bool, notify)                    \
    COLUMN(std::vector<float>, valueChange) \
    COLUMN(int, funType)                    \
    COLUMN(float, funA)                     \
    COLUMN(float, funMax)

/// A change to one `field` of other skill effects.
struct ConfEffectModifier {
    VELK_CONFIG_ROW(ConfEffectModifier, "conf_EffectModifier", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
