/*
 * Describes one row of conf_NavigationObstacle, combining an obstacle's placement with its effects
 * and actions.
 */
#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

// `effect`, `effectScale` and `effectPosition` are separate arrays, and the row type does not tie
// their lengths together. `isHitEffect` is an integer, not a boolean, so it can hold more than two
// values.
#define VELK_COLUMNS(COLUMN)                     \
    COLUMN(int, sn)                              \
    COLUMN(int, sceneSn)                         \
    COLUMN(ConfigText, desc)                     \
    COLUMN(int, tag)                             \
    COLUMN(ConfigText, layerName)                \
    COLUMN(std::vector<std::string>, effect)     \
    COLUMN(std::vector<float>, effectScale)      \
    COLUMN(std::vector<float>, effectPosition)   \
    COLUMN(int, isHitEffect)                     \
    COLUMN(std::vector<std::string>, enableAct)  \
    COLUMN(std::vector<std::string>, disableAct) \
    COLUMN(int, obstacleType)                    \
    COLUMN(std::vector<float>, position)         \
    COLUMN(std::vector<float>, scale)            \
    COLUMN(std::vector<float>, rotation)

/// A navigation obstacle placed in a scene.
struct ConfNavigationObstacle {
    VELK_CONFIG_ROW(ConfNavigationObstacle, "conf_NavigationObstacle", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
