/*
 * Holds one spawn method per row, with its columns kept in a macro list that `VELK_CONFIG_ROW`
 * turns into the struct's content. `TableUtils` selects these rows by scene with a query and then
 * sorts them into groups in memory.
 */
#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

// `sceneSn` also appears as text in the query condition of `TableUtils`, for example "sceneSn=12"
// for scene 12. Renaming it here leaves that string unchanged, and the compiler can't notice.
// `radius` is a double, whereas `position` and `direction` use float, so mixed arithmetic is
// widened and narrowing back needs care.
#define VELK_COLUMNS(COLUMN)                   \
    COLUMN(int, sn)                            \
    COLUMN(int, isDisplayInMap)                \
    COLUMN(int, isDisplayInMiniMap)            \
    COLUMN(int, sceneSn)                       \
    COLUMN(int, spawnType)                     \
    COLUMN(bool, nameDisplay)                  \
    COLUMN(int, bloodDisplay)                  \
    COLUMN(int, spawnInternal)                 \
    COLUMN(bool, isRespawn)                    \
    COLUMN(int, respawnType)                   \
    COLUMN(int, respawnTimeLifecycle)          \
    COLUMN(int, respawnMinTime)                \
    COLUMN(int, respawnMaxTime)                \
    COLUMN(int, spawnCause)                    \
    COLUMN(std::vector<int>, creatureSns)      \
    COLUMN(std::vector<float>, position)       \
    COLUMN(float, direction)                   \
    COLUMN(int, spawnNum)                      \
    COLUMN(double, radius)                     \
    COLUMN(bool, randomDir)                    \
    COLUMN(int, moveType)                      \
    COLUMN(int, moveInterval)                  \
    COLUMN(int, moveParam)                     \
    COLUMN(bool, wayFinding)                   \
    COLUMN(bool, downFinding)                  \
    COLUMN(int, elementType)                   \
    COLUMN(int, groupId)                       \
    COLUMN(std::vector<float>, playerPosition) \
    COLUMN(float, playerDirection)             \
    COLUMN(int, turn)                          \
    COLUMN(int, grass)                         \
    COLUMN(int, changeHigh)                    \
    COLUMN(int, questRadius)                   \
    COLUMN(int, npcWay)                        \
    COLUMN(int, distance)                      \
    COLUMN(bool, totalWar)                     \
    COLUMN(bool, randomRoad)                   \
    COLUMN(int, mapOrder)

/// A way of placing creatures in a scene; `TableUtils` indexes these by `sceneSn` and `groupId`.
struct ConfCreatureSpawnMethod {
    // `TableUtils` shares rows of this type between its scene and group lists, so a change made to
    // one row would show in both.
    VELK_CONFIG_ROW(ConfCreatureSpawnMethod, "conf_CreatureSpawnMethod", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
