#pragma once

#include <span>
#include <string>

#include "base/containers/ordered_map.h"
#include "base/containers/ordered_set.h"

namespace velk::ZoEngine::Implement {

/// One bundle's record in the map's binary block.
struct ZoEBundleInfo {
    std::string Name;
    int Size = 0;
    OrderedSet<std::string> Assets;
    bool CanForceRelease = false;
    /// The direct ones.
    OrderedSet<std::string> Dependencies;
};

/// One of the map's item lines, which are for tools; the client passes over them.
struct ZoEBundleMapItem {
    static constexpr char splitchar = ':';

    std::string Name;
    std::string FinalName;
    std::string MD5;
    bool MustInclude = false;
    int Size = 0;
    OrderedSet<std::string> DependOn;

    /// The fourth field is the number of dependencies.
    std::string ToString() const;
    /// The fourth field is taken as `MD5`. Throws for fewer fields, or a size that is no number.
    void FromString(std::string_view text);
};

/// Writes the bundle map that `AssetReferenceManager` reads.
struct ZoEBundleMap {
    static constexpr std::string_view BUNDLE_INFO_PREFIX = "&BundleInfo%";
    /// Starts the name of a bundle whose sprites come from its atlas.
    static constexpr std::string_view ATLAS_BUNDLE_PREFIX = "ui_atlas";

    OrderedMap<std::string, ZoEBundleMapItem> BundleMap;

    /// The item lines.
    std::string ToString() const;
    /// The whole file: the item lines, then the block line.
    std::string ToString(std::span<const ZoEBundleInfo> bundles) const;
    std::string ToFileListString(std::span<const ZoEBundleInfo>) const { return ToString(); }
};

}  // namespace velk::ZoEngine::Implement
