/*
 * Keeps one counted `PreloadInfo` for each asset name, so that several users share a single load.
 * `AddPreload` raises the count and `RemovePreload` lowers it; at zero the entry leaves the map,
 * gives back its loader and returns to the pool. Callbacks wait in the entry until the load is
 * answered, and later ones run at once.
 */
#include "engine/core/modules/asset_mod.h"

#include "app/support/reference_pool.h"
#include "app/support/safe_slots.h"
#include "base/immortal.h"
#include "config/tables/actors/conf_model.h"
#include "config/tables/actors/conf_model_part.h"
#include "engine/core/zoe_root.h"

namespace velk::ZoEGame {
namespace {

// Adding and removing both use this list, so their counts match only if the flag is the same. With
// three parts found, preloading with parts adds four counts, and removing without them takes back
// one.
std::vector<std::string> AssetsOfModel(int modelSn, bool withParts) {
    const auto model = ConfModel::Get(modelSn);
    if (!model)
        return {};
    std::vector assets{model->asset.value_or("")};
    if (withParts)
        for (const int partSn : model->parts)
            if (const auto part = ConfModelPart::Get(partSn))
                assets.push_back(part->asset.value_or(""));
    return assets;
}

}  // namespace

class AssetMod::PreloadInfo final : public IReference {
public:
    void Load(const std::string& assetName, const Action<>& action, bool isUI) {
        // Counted and stored before the request, since the answer may come inside `PreloadAsync`.
        AddCallback(action);
        ZoEngine::IResLoader* loader =
            ZoEngine::ZoERoot::ResMgr().PreloadAsync(assetName, {this, &PreloadInfo::LoadAssetCallback}, isUI);
        // A preload that is answered inside the call may have been removed by its own callback.
        if (ReferenceCount > 0)
            resLoader = loader;
        else if (loader)
            loader->Release();
    }

    void AddCallback(const Action<>& action) {
        ++ReferenceCount;
        if (IsLoaded)
            EventExtension::SafeInvoke(action);
        else
            callback += action;
    }

    void RemoveCallback(const Action<>& action) {
        --ReferenceCount;
        callback -= action;
    }

    void Clear() override {
        ReferenceCount = 0;
        IsLoaded = false;
        if (ZoEngine::IResLoader* loader = std::exchange(resLoader, nullptr))
            loader->Release();
        callback.Dispose();
    }

    int ReferenceCount = 0;

private:
    // The list is taken out first, so each callback runs once and the running list survives a
    // callback that clears this entry.
    void Invoke() { std::exchange(callback, {}).SafeInvoke(); }

    void LoadAssetCallback() {
        // Set before the callbacks run, so that one which adds another for this asset has it run
        // directly instead of left waiting.
        IsLoaded = true;
        Invoke();
    }

    bool IsLoaded = false;
    ZoEngine::IResLoader* resLoader = nullptr;
    SafeAction<> callback;
};

AssetMod& AssetMod::Inst() {
    static Immortal<AssetMod> instance;
    return *instance;
}

void AssetMod::AddPreload(const std::string& assetName, const Action<>& callback, bool isUI) {
    // Only the first request's `isUI` counts; later ones just join the entry.
    if (const auto found = preloadMap.find(assetName); found != preloadMap.end())
        return found->second->AddCallback(callback);

    // Listed first: the callback may run inside `Load` and ask for this name again.
    PreloadInfo* info = preloadMap[assetName] = ReferencePool::Acquire<PreloadInfo>();
    try {
        info->Load(assetName, callback, isUI);
    } catch (...) {
        // Takes back the count that `Load` had added, so a failed request does not stay listed.
        RemovePreload(assetName, callback);
        throw;
    }
}

void AssetMod::RemovePreload(const std::string& assetName, const Action<>& callback) {
    const auto found = preloadMap.find(assetName);
    if (found == preloadMap.end())
        return;
    PreloadInfo* info = found->second;
    info->RemoveCallback(callback);
    if (info->ReferenceCount > 0)
        return;
    preloadMap.erase(found);
    info->Clear();
    ReferencePool::Release(info);
}

void AssetMod::PreloadModel(int modelSn, bool isPreloadPart) {
    for (const std::string& asset : AssetsOfModel(modelSn, isPreloadPart))
        AddPreload(asset, {}, false);
}

void AssetMod::RemovePreloadModel(int modelSn, bool isPreloadPart) {
    for (const std::string& asset : AssetsOfModel(modelSn, isPreloadPart))
        RemovePreload(asset, {});
}

}  // namespace velk::ZoEGame
