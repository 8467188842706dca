/*
 * Describes one row of conf_EffectMotion, pairing a choice of target with the settings of a
 * movement.
 */
#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

// `targetType` and `targetParam1` to `targetParam3` have the same names and types as in
// `ConfEffectFlexible`. `moveSpeed` is a float, but `moveTime` is a whole number.
#define VELK_COLUMNS(COLUMN)    \
    COLUMN(int, sn)             \
    COLUMN(ConfigText, name)    \
    COLUMN(int, targetType)     \
    COLUMN(float, targetParam1) \
    COLUMN(float, targetParam2) \
    COLUMN(float, targetParam3) \
    COLUMN(int, motionPattern)  \
    COLUMN(int, timeControl)    \
    COLUMN(float, moveSpeed)    \
    COLUMN(int, moveTime)       \
    COLUMN(int, magicBegin)     \
    COLUMN(int, magicEnd)       \
    COLUMN(int, magicEndTarget) \
    COLUMN(int, motionInvalidRange)

/// A skill effect that moves its target.
struct ConfEffectMotion {
    VELK_CONFIG_ROW(ConfEffectMotion, "conf_EffectMotion", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
