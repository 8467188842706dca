/*
 * Steps a load through its stages, one call at a time: request the bundles, wait for them, start
 * the content, and poll it until it ends. `loadStatus` holds the stage between calls.
 */
#include "engine/core/resources/bundled_loader.h"

#include "engine/core/resources/asset_bundle_manager.h"

namespace velk::ZoEngine::Implement {

void BundledLoader::LoadAssetAsync() {
    if (loadStatus == LoadStatus::Wait && !bundleList.empty()) {
        // Runs once per load, since the status leaves `Wait` right after; a second request would
        // take the references twice.
        AssetBundleManager::RequestBundles(bundleList, priority);
        loadStatus = LoadStatus::LoadBundle;
        return;
    }
    if (loadStatus == LoadStatus::Wait || loadStatus == LoadStatus::LoadBundle || loadStatus == LoadStatus::Download)
        CheckBundles();
    if (loadStatus != LoadStatus::LoadAsset)
        return;

    // The flag lets `StartContent` run once, while `FinishContent` is asked in this and each later
    // step.
    if (!std::exchange(isLoading, true))
        StartContent();
    if (FinishContent())
        loadStatus = LoadStatus::Finish;
}

void BundledLoader::CheckBundles() {
    // Finished bundles are removed, so they are not checked again. With A still reading and B
    // finished, the list A, B shrinks to A, and the next step looks at A alone.
    for (; !bundleList.empty(); bundleList.pop_back()) {
        const AssetBundleObject* bundle = AssetBundleManager::LoadBundle(bundleList.back());
        if (!bundle)
            return OnBundleMissing(bundleList.back());
        if (bundle->Status == LoadStatus::Download)
            loadStatus = LoadStatus::Download;
        if (bundle->Status != LoadStatus::Finish)
            return;
    }
    loadStatus = LoadStatus::LoadAsset;
}

}  // namespace velk::ZoEngine::Implement
