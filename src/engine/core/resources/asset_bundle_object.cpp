/*
 * Takes one bundle from a request to an open `Bundle`, or to a logged failure. The read starts at
 * once if the bundle has a path, and otherwise from the callback of a download. The read ends when
 * `IsFinish` is polled, which moves its result into `BundleData`. `Status` decides what a late
 * event may still do.
 */
#include "engine/core/resources/asset_bundle_object.h"

#include "app/support/d.h"
#include "engine/core/bundle_map/asset_reference_manager.h"
#include "engine/core/engine_delegate.h"

namespace velk::ZoEngine::Implement {

void AssetBundleObject::Init(std::string name) {
    bundleName = std::move(name);
    Status = LoadStatus::Wait;
}

// With a priority of 3, a call with 5 stores 5 and returns true, while a call with 2 keeps 3 and
// returns false.
bool AssetBundleObject::SetPriority(int priority) {
    return std::exchange(Priority, std::max(Priority, priority)) < priority;
}

void AssetBundleObject::LoadBundleAsync() {
    if (const std::optional<std::string> path = AssetReferenceManager::GetBundlePath(bundleName))
        return StartRead(*path);
    // Status and ticket are set before the delegate is called, so that a callback made from within
    // that call is not ignored.
    Status = LoadStatus::Download;
    // It owns nothing: the pool does.
    m_downloadTicket.reset(this, [](AssetBundleObject*) {});
    if (EngineDelegate::DownloadAssetBundle)
        EngineDelegate::DownloadAssetBundle(bundleName,
                                            {std::weak_ptr(m_downloadTicket), &AssetBundleObject::DownloadCallback});
}

void AssetBundleObject::DownloadCallback() {
    if (Status != LoadStatus::Download)
        return;
    // The path is looked up again after the download; if there still is none, the entry finishes
    // empty, so that its waiters are not held up.
    if (const std::optional<std::string> path = AssetReferenceManager::GetBundlePath(bundleName))
        StartRead(*path);
    else
        SetBundle({});
}

void AssetBundleObject::StartRead(const std::string& path) {
    Status = LoadStatus::LoadBundle;
    abRequest = Bundle::Open(path);
}

bool AssetBundleObject::IsFinish() {
    if (Status == LoadStatus::Finish)
        return true;
    if (!abRequest || !abRequest->isDone)
        return false;
    // The request is given up here, which also makes `IsReading` false.
    const Ref<Bundle> bundle = std::exchange(abRequest, nullptr)->result;
    if (Status != LoadStatus::Unload)
        SetBundle(bundle);
    else if (bundle)
        bundle->Unload(true);
    return true;
}

void AssetBundleObject::SetBundle(const Ref<Bundle>& bundle) {
    BundleData = bundle;
    Status = LoadStatus::Finish;
    if (!bundle)
        D::error("<AssetBundleObject>.SetBundle {0} param is null", bundleName);
    abRequest = nullptr;
}

void AssetBundleObject::Unload(bool unloadAllLoadedObjects) {
    // Leaving `Finish` alone matters: only an unfinished entry turns to `Unload`, the status by
    // which `IsFinish` knows to unload the late result.
    if (Status != LoadStatus::Finish) {
        Status = LoadStatus::Unload;
        D::error("{0} 资源还未加载完成就卸载了", bundleName);
    }
    if (const Ref<Bundle> bundle = std::exchange(BundleData, {}))
        bundle->Unload(unloadAllLoadedObjects);
}

}  // namespace velk::ZoEngine::Implement
