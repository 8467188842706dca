#pragma once

#include "app/util/manifest/manifest_node.h"

namespace velk {

/// The indented text that describes a bundle, as a tree.
///
///     CRC: 12
///     Hashes:
///       Script: {instanceID: 0}
///     Assets:
///     - Hero.prefab
class AssetBundleManifestDocument {
public:
    /// Throws `NotSupportedException` at the first token that is out of place, and as `ManifestParser` does.
    explicit AssetBundleManifestDocument(std::string_view content);

    /// It has no name; its children are the keys that are not indented.
    ManifestNode Root;
};

}  // namespace velk
