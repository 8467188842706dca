#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

#define VELK_COLUMNS(COLUMN)                     \
    COLUMN(int, sn)                              \
    COLUMN(float, radius)                        \
    COLUMN(std::vector<float>, radiusRange)      \
    COLUMN(float, radiusSpeed)                   \
    COLUMN(float, horiAngle)                     \
    COLUMN(std::vector<float>, vertAngleRange)   \
    COLUMN(float, vertAngle)                     \
    COLUMN(std::vector<float>, rotateSpeed)      \
    COLUMN(float, FOV)                           \
    COLUMN(ConfigText, targetBind)               \
    COLUMN(std::vector<float>, targetBindOffset) \
    COLUMN(std::vector<float>, Strength)         \
    COLUMN(std::vector<float>, Start)

/// A program of the main camera. `radius` is its distance, a range holds the least and the greatest value, and
/// `rotateSpeed` the vertical and the horizontal speed.
struct ConfCamaraProgram {
    VELK_CONFIG_ROW(ConfCamaraProgram, "conf_CamaraProgram", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
