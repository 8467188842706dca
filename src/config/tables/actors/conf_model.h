/*
 * Declares the model row by passing a macro list of typed columns to `VELK_CONFIG_ROW`; the list
 * exists just for this struct and is undefined after it.
 */
#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

// `uiModelPosition` and `uiModelRotation` are lists of floats, not `Vector3`, so their type
// doesn't fix a length: check the size before indexing. The same holds for `headUIMove`, whose
// items are whole numbers. `asset`, `death` and the two portraits are `ConfigText` and can lack a
// value.
#define VELK_COLUMNS(COLUMN)                    \
    COLUMN(int, sn)                             \
    COLUMN(ConfigText, asset)                   \
    COLUMN(std::vector<int>, parts)             \
    COLUMN(int, sex)                            \
    COLUMN(float, modelSize)                    \
    COLUMN(float, effectSize)                   \
    COLUMN(float, collisionRadius)              \
    COLUMN(float, collisionHeight)              \
    COLUMN(float, collisionHeightDown)          \
    COLUMN(bool, ifShowShadow)                  \
    COLUMN(ConfigText, death)                   \
    COLUMN(int, deathTime)                      \
    COLUMN(int, knockTime)                      \
    COLUMN(ConfigText, headPortrait)            \
    COLUMN(ConfigText, bustPortrait)            \
    COLUMN(float, uiModelSize)                  \
    COLUMN(std::vector<float>, uiModelPosition) \
    COLUMN(std::vector<float>, uiModelRotation) \
    COLUMN(int, winkCount)                      \
    COLUMN(float, winkInterval)                 \
    COLUMN(int, winkRate)                       \
    COLUMN(std::vector<int>, headUIMove)        \
    COLUMN(float, effStrickenSize)              \
    COLUMN(float, challengeTowerSize)

/// A model: its `asset`, its uniform scale `modelSize`, and the `ConfModelPart` keys of its `parts`.
struct ConfModel {
    VELK_CONFIG_ROW(ConfModel, "conf_Model", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
