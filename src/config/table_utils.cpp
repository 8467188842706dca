/*
 * Answers lookups of spawn methods by scene and by group from two maps that share the same row
 * objects. The first request for a scene runs one query, which fills both maps; later ones are
 * served from memory.
 */
#include "config/table_utils.h"

#include "base/text/format.h"

namespace velk::ZoEGame {
namespace {

using Spawn = ConfCreatureSpawnMethod;

struct Indexes {
    OrderedMap<int, Spawn::List> sceneSn2List;
    /// No list here is empty.
    OrderedMap<int, std::shared_ptr<std::vector<Spawn::Ptr>>> groupId2List;
};

Indexes& TheIndexes() {
    static Indexes indexes;
    return indexes;
}

Spawn::List IndexedGroup(int groupId) {
    return TheIndexes().groupId2List.GetOrDefault(groupId);
}

void AddToGroup(const Spawn::Ptr& row) {
    auto& group = TheIndexes().groupId2List[row->groupId];
    if (!group)
        group = std::make_shared<std::vector<Spawn::Ptr>>();
    group->push_back(row);
}

}  // namespace

Spawn::List TableUtils::GetConfCreatureSpawnMethodBySceneSn(int sceneSn) {
    Spawn::List rows = TheIndexes().sceneSn2List.GetOrDefault(sceneSn);
    if (rows)
        return rows;
    // A failed query stores nothing, so the next call queries again.
    if (!Spawn::GetConfigByCondition(Format("sceneSn={0}", sceneSn), rows))
        return nullptr;

    for (const Spawn::Ptr& row : *rows)
        AddToGroup(row);
    TheIndexes().sceneSn2List[sceneSn] = rows;
    // An empty scene has built no row, and must not outlive a reload either.
    Spawn::Loader::RegisterOnSqlConfigReload();
    return rows;
}

// If group 7 is indexed and its first row lies in scene 3, asking for scene 5 gives null without a
// query. The second lookup needs no scene check: the group was absent before, so its rows come
// from the scene just indexed.
Spawn::List TableUtils::GetListByCreatureSpawnGroupId(int sceneSn, int groupId) {
    if (const Spawn::List group = IndexedGroup(groupId))
        return group->front()->sceneSn == sceneSn ? group : nullptr;
    GetConfCreatureSpawnMethodBySceneSn(sceneSn);
    return IndexedGroup(groupId);
}

int TableUtils::GetSceneSnByCreatureSpawnGroupId(int groupId) {
    const Spawn::List group = IndexedGroup(groupId);
    return group ? group->front()->sceneSn : 0;
}

void TableUtils::Clear() {
    TheIndexes() = {};
}

}  // namespace velk::ZoEGame
