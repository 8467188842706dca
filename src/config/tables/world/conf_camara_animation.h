#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

#define VELK_COLUMNS(COLUMN)                  \
    COLUMN(int, sn)                           \
    COLUMN(ConfigText, des)                   \
    COLUMN(float, fov)                        \
    COLUMN(float, distance)                   \
    COLUMN(std::vector<float>, distanceRange) \
    COLUMN(float, distanceSpeed)              \
    COLUMN(float, horiAngle)                  \
    COLUMN(float, vertAngle)                  \
    COLUMN(ConfigText, targetBind)            \
    COLUMN(std::vector<float>, targetOffset)  \
    COLUMN(bool, lookForward)                 \
    COLUMN(float, followTime)

/// A camera set-up that frames an actor's bind point `targetBind` ("LINK_CAMERA" when empty), moved by the x, y and z
/// of `targetOffset`.
struct ConfCamaraAnimation {
    VELK_CONFIG_ROW(ConfCamaraAnimation, "conf_CamaraAnimation", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
