/*
 * Keeps one table from asset name to pooled entry, shared by plain assets and atlases. An entry is
 * acquired and named before it is added, and goes back to the pool when it is released or the
 * table is cleared.
 */
#include "engine/core/resources/asset_manager.h"

#include "base/immortal.h"

namespace velk::ZoEngine::Implement {
namespace {

AssetManager::AssetMap& Table() {
    static Immortal<AssetManager::AssetMap> assetMap;
    return *assetMap;
}

// The concrete type is chosen here, and the table holds it as an `AssetObject*`; `LoadAtlas` gets
// it back by a cast.
template <class Entry>
Entry* Create(const std::string& name) {
    Entry* entry = ReferencePool::Acquire<Entry>();
    entry->Init(name);
    Table().Add(name, entry);
    return entry;
}

}  // namespace

AssetObject* AssetManager::CreateAsset(const std::string& name) {
    return Create<AssetObject>(name);
}

AssetAtlasObject* AssetManager::CreateAtlas(const std::string& name) {
    return Create<AssetAtlasObject>(name);
}

void AssetManager::ReleaseAsset(const std::string& name) {
    if (AssetObject* entry = LoadAsset(name)) {
        // Erased first, so that no lookup can return an entry the pool may hand out again.
        Table().erase(name);
        ReferencePool::Release(entry);
    }
}

const AssetManager::AssetMap& AssetManager::GetAssetMaps() {
    return Table();
}

void AssetManager::Clear() {
    for (const auto& [name, entry] : Table())
        ReferencePool::Release(entry);
    Table().clear();
}

}  // namespace velk::ZoEngine::Implement
