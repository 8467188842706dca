/*
 * Describes one row of conf_EffectFlexible, whose generic parameter slots let one table serve
 * effects of different types.
 */
#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

// Besides three floats for the target there are six integer slots, six float slots and one integer
// array. The names carry only a type and a position, so moving a value to another slot changes
// what the game logic reads.
#define VELK_COLUMNS(COLUMN)         \
    COLUMN(int, sn)                  \
    COLUMN(ConfigText, name)         \
    COLUMN(bool, fixTriggerPosition) \
    COLUMN(int, type)                \
    COLUMN(int, targetType)          \
    COLUMN(float, targetParam1)      \
    COLUMN(float, targetParam2)      \
    COLUMN(float, targetParam3)      \
    COLUMN(int, nparam1)             \
    COLUMN(int, nparam2)             \
    COLUMN(int, nparam3)             \
    COLUMN(int, nparam4)             \
    COLUMN(int, nparam5)             \
    COLUMN(int, nparam6)             \
    COLUMN(float, fparam1)           \
    COLUMN(float, fparam2)           \
    COLUMN(float, fparam3)           \
    COLUMN(float, fparam4)           \
    COLUMN(float, fparam5)           \
    COLUMN(float, fparam6)           \
    COLUMN(std::vector<int>, nnparam1)

/// A skill effect whose numbered parameters the game logic interprets.
struct ConfEffectFlexible {
    VELK_CONFIG_ROW(ConfEffectFlexible, "conf_EffectFlexible", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
