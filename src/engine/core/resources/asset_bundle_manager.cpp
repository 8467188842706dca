/*
 * Loads bundles by priority and unloads them when no references are left. RequestBundles
 * references each named bundle and queues the new ones; UpdateProgress then starts waiting loads
 * and unloads what is due. ReleaseBundle merely marks an unused bundle, which a new request can
 * still save. Clear drops everything except bundles that are still being read: these stay on the
 * load list until loadBundle finds them finished and releases them.
 */
#include "engine/core/resources/asset_bundle_manager.h"

#include "base/containers/ordered_set.h"
#include "base/immortal.h"
#include "engine/core/list_util.h"
#include "engine/core/resources/resource_manager.h"
#include "runtime/scene/time.h"

namespace velk::ZoEngine::Implement {
namespace {

struct Bundles {
    AssetBundleManager::BundleMap assetBundleMap;
    std::list<AssetBundleObject*> bundleLoadList;
    OrderedSet<AssetBundleObject*> bundleUnloadList;
    bool isSort = false;
};

Bundles& TheBundles() {
    static Immortal<Bundles> bundles;
    return *bundles;
}

void loadBundle() {
    std::list<AssetBundleObject*>& list = TheBundles().bundleLoadList;
    // Higher priorities come first: 1, 3, 2 becomes 3, 2, 1. The flag is reset here, so the list
    // is sorted again only after another request.
    if (!list.empty() && std::exchange(TheBundles().isSort, false))
        ListUtil::Sort(list, [](const auto* left, const auto* right) { return right->Priority <=> left->Priority; });

    const ResourceEpoch epoch;
    int loadCount = 0;
    for (auto next = list.begin(); next != list.end();) {
        AssetBundleObject& bundle = **next;
        if (bundle.IsFinish()) {
            next = list.erase(next);
            // `Clear` has left it only here.
            if (bundle.Status == LoadStatus::Unload)
                ReferencePool::Release(&bundle);
            continue;
        }
        if (bundle.Status == LoadStatus::Wait)
            bundle.LoadBundleAsync();
        // The epoch is tested first, because once it is over neither the bundle nor the iterator
        // may be used. Bundles in Download do not use up the load limit.
        if (epoch.IsOver() || (bundle.Status != LoadStatus::Download && ++loadCount > ResourceManager::MAX_LOAD_COUNT))
            return;
        ++next;
    }
}

void releaseBundle() {
    Bundles& all = TheBundles();
    const float curReleaseTime = Time::RealTime();
    // Walks backwards. After an erase, next is the element behind the gap, and the decrement leads
    // to the one before it: with A, B, C, erasing C gives the end, and B follows.
    for (auto next = all.bundleUnloadList.end(); next != all.bundleUnloadList.begin();) {
        AssetBundleObject& bundle = **--next;
        // An unused bundle with ReleaseTime 12 stays at time 10 and goes at 12. A finished bundle
        // that is in use again passes this test, so that it leaves the unload list below without
        // being unloaded.
        if (bundle.Status != LoadStatus::Finish || (bundle.IsUnused() && bundle.ReleaseTime > curReleaseTime))
            continue;
        next = all.bundleUnloadList.erase(next);
        if (!bundle.IsUnused())
            continue;
        all.assetBundleMap.erase(bundle.bundleName);
        // A failed download finishes a bundle that the load pass may not have reached since.
        if (!bundle.BundleData)
            all.bundleLoadList.remove(&bundle);
        // By now the bundle is off the map and both lists, so nothing here still points to it when
        // it goes back to the reference pool.
        bundle.Unload(true);
        ReferencePool::Release(&bundle);
    }
}

}  // namespace

AssetBundleObject* AssetBundleManager::CreateBundle(const std::string& name) {
    auto* bundle = ReferencePool::Acquire<AssetBundleObject>();
    bundle->Init(name);
    TheBundles().assetBundleMap.Add(name, bundle);
    return bundle;
}

void AssetBundleManager::AddLoadList(AssetBundleObject* bundle) {
    TheBundles().bundleLoadList.push_back(&Require(bundle, "The bundle"));
}

void AssetBundleManager::RequestBundles(const std::vector<std::string>& names, int priority) {
    for (const std::string& name : names) {
        AssetBundleObject* bundle = LoadBundle(name);
        // A bundle that exists is not queued again. A name given twice finds the bundle the first
        // made and adds a second reference, so it needs two releases.
        if (!bundle)
            AddLoadList(bundle = CreateBundle(name));
        bundle->SetPriority(priority);
        bundle->AddReference();
    }
    // Needed even when no bundle is new, since a changed priority can move one that is already
    // queued.
    SetIsSort(true);
}

void AssetBundleManager::ReleaseBundle(const std::string& name) {
    AssetBundleObject* bundle = LoadBundle(name);
    if (!bundle)
        return;
    bundle->SubReference();
    if (bundle->IsUnused())
        TheBundles().bundleUnloadList.insert(bundle);
}

void AssetBundleManager::UpdateProgress() {
    loadBundle();
    releaseBundle();
}

bool AssetBundleManager::IsLoading() {
    return !TheBundles().bundleLoadList.empty();
}

void AssetBundleManager::SetIsSort(bool isSort) {
    TheBundles().isSort = isSort;
}

const AssetBundleManager::BundleMap& AssetBundleManager::GetBundleMaps() {
    return TheBundles().assetBundleMap;
}

void AssetBundleManager::Clear() {
    Bundles& all = TheBundles();
    all.bundleUnloadList.clear();
    // Must come before the loop below, which releases these same bundles; the load list would
    // otherwise keep pointers to them.
    all.bundleLoadList.remove_if([](const AssetBundleObject* bundle) { return !bundle->IsReading(); });
    for (const auto& [name, bundle] : std::exchange(all.assetBundleMap, {})) {
        bundle->Unload(true);
        if (!bundle->IsReading())
            ReferencePool::Release(bundle);
    }
}

}  // namespace velk::ZoEngine::Implement
