/*
 * Describes one row of conf_DiyMakeUpDefine: two integers, a text and five float arrays.
 */
#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

// Other table headers use this macro name too, so the list is undefined below, once the struct has
// used it.
#define VELK_COLUMNS(COLUMN)                  \
    COLUMN(int, sn)                           \
    COLUMN(int, makeUpType)                   \
    COLUMN(std::vector<float>, param1)        \
    COLUMN(std::vector<float>, param2)        \
    COLUMN(std::vector<float>, param3)        \
    COLUMN(ConfigText, defaultTex)            \
    COLUMN(std::vector<float>, fdefaultColor) \
    COLUMN(std::vector<float>, mdefaultColor)

/// A kind of make-up and its defaults.
struct ConfDiyMakeUpDefine {
    VELK_CONFIG_ROW(ConfDiyMakeUpDefine, "conf_DiyMakeUpDefine", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
