#pragma once

#include "base/containers/ordered_map.h"
#include "engine/core/resources/asset_bundle_object.h"

namespace velk::ZoEngine::Implement {

/// The table of bundle entries, all of them pooled, with the lists of those to read and those to unload.
struct AssetBundleManager {
    using BundleMap = OrderedMap<std::string, AssetBundleObject*>;

    /// Only looks it up; null when there is none.
    static AssetBundleObject* LoadBundle(const std::string& name) { return GetBundleMaps().GetOrDefault(name); }
    /// It is not read until it is given to `AddLoadList`. Throws `ArgumentException` for a name that has an entry.
    static AssetBundleObject* CreateBundle(const std::string& name);
    static void AddLoadList(AssetBundleObject* bundle);

    /// Takes a reference on each bundle, and has it read at `priority` or better if it is not there yet.
    static void RequestBundles(const std::vector<std::string>& names, int priority);
    static void ReleaseBundle(const std::string& name);

    /// Starts reads in order of priority, within the frame's limit, and then unloads the bundles that are due.
    static void UpdateProgress();
    static bool IsLoading();
    static void SetIsSort(bool isSort);

    static const BundleMap& GetBundleMaps();
    /// Unloads every bundle with its objects. Those being read stay on the load list until that is done.
    static void Clear();
};

}  // namespace velk::ZoEngine::Implement
