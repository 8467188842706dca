#pragma once

#include "config/tables/actors/conf_creature_spawn_method.h"

namespace velk::ZoEGame {

/// Indexes of the spawn methods, filled one scene at a time and emptied with any row cache. Main thread only.
struct TableUtils {
    /// Null when the rows can't be read.
    static ConfCreatureSpawnMethod::List GetConfCreatureSpawnMethodBySceneSn(int sceneSn);

    /// Null unless the group's first row lies in that scene. The list grows when a scene that is indexed later has
    /// rows of the same group.
    static ConfCreatureSpawnMethod::List GetListByCreatureSpawnGroupId(int sceneSn, int groupId);

    /// Never queries: 0 for a group whose scene has not been indexed.
    static int GetSceneSnByCreatureSpawnGroupId(int groupId);

    static void Clear();
};

}  // namespace velk::ZoEGame
