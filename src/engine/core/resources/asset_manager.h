#pragma once

#include "base/containers/ordered_map.h"
#include "engine/core/resources/asset_atlas_object.h"

namespace velk::ZoEngine::Implement {

/// The table of asset entries, all of them pooled.
struct AssetManager {
    using AssetMap = OrderedMap<std::string, AssetObject*>;

    /// These two only look up; null when there is none.
    static AssetObject* LoadAsset(const std::string& name) { return GetAssetMaps().GetOrDefault(name); }
    static AssetAtlasObject* LoadAtlas(const std::string& name) {
        return dynamic_cast<AssetAtlasObject*>(LoadAsset(name));
    }

    /// These two throw `ArgumentException` for a name that has an entry.
    static AssetObject* CreateAsset(const std::string& name);
    static AssetAtlasObject* CreateAtlas(const std::string& name);
    static void ReleaseAsset(const std::string& name);

    static const AssetMap& GetAssetMaps();
    static void Clear();
};

}  // namespace velk::ZoEngine::Implement
