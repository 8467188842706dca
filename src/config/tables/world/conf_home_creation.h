#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

#define VELK_COLUMNS(COLUMN)                  \
    COLUMN(int, sn)                           \
    COLUMN(int, tab)                          \
    COLUMN(int, name)                         \
    COLUMN(ConfigText, pic)                   \
    COLUMN(int, score)                        \
    COLUMN(int, scoreType)                    \
    COLUMN(int, openMakeNeed)                 \
    COLUMN(std::vector<int>, openMakeNumber)  \
    COLUMN(std::vector<int>, makeNeed)        \
    COLUMN(int, overlapNum)                   \
    COLUMN(int, sceneLimit)                   \
    COLUMN(int, type)                         \
    COLUMN(int, res)                          \
    COLUMN(std::vector<int>, grid)            \
    COLUMN(bool, retract)                     \
    COLUMN(int, itemShow)                     \
    COLUMN(std::vector<float>, position)      \
    COLUMN(std::vector<float>, direction)     \
    COLUMN(int, function)                     \
    COLUMN(std::vector<float>, functionParam) \
    COLUMN(bool, pathfind)

/// A piece that can be placed in a home. `type` is an `EBuildType`, `function` an `EBuildSpecialFun`, `res` a key of
/// `ConfModel` (0 for no model), and the first item of `grid` a key of `ConfHomeCreationGrid`.
struct ConfHomeCreation {
    VELK_CONFIG_ROW(ConfHomeCreation, "conf_HomeCreation", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
