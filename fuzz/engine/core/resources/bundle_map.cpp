/*
 * Loads the input as a bundle map, both raw and Base64-encoded behind a marker, then checks that
 * the bundles listed for one asset include every dependency of each.
 */
#include <algorithm>

#include "base/crypto/base64.h"
#include "engine/core/bundle_map/asset_reference_manager.h"
#include "fuzz/support/target.h"

namespace velk::ZoEngine::Implement {

VELK_FUZZ_TARGET(input) {
    // The manager's state is static; without this, entries from an earlier input would mix with
    // this one's.
    AssetReferenceManager::Clear();
    // As text, and as a block that is sure to be decoded.
    AssetReferenceManager::loadMapConfigCallback(std::string(AsText(input)) +
                                                 "\n&BundleInfo%:" + Base64::Encode(input));
    AssetReferenceManager::GetAtlasName("x");
    const auto bundles = AssetReferenceManager::GetBundlesOf("x", AssetReferenceManager::OwnBundle::First);
    for (const std::string& bundle : bundles)
        if (const auto* dependencies = AssetReferenceManager::GetDependencies(bundle))
            for (const std::string& dependency : *dependencies)
                fuzz::Expect(std::ranges::count(bundles, dependency) > 0);
}

}  // namespace velk::ZoEngine::Implement
