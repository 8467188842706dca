/*
 * Turns a request into a pooled handle that remembers how its load must be undone. A load first
 * records its name and release kind through `Begin`, and the result comes back through `OnLoaded`.
 * The result and `Release` can come in either order: the second of them leads to `ReleaseAsset`,
 * which gives the reference back and recycles the handle. A handle that is released first waits in
 * `Abandoned`. The epoch taken in `Init` tells whether the manager has been closed since, after
 * which nothing is given back.
 */
#include "engine/core/resources/res_loader.h"

#include "app/support/d.h"
#include "app/support/string_cache.h"
#include "base/containers/ordered_set.h"
#include "base/immortal.h"
#include "engine/core/bundle_map/asset_reference_manager.h"
#include "engine/core/files/engine_file_util.h"
#include "engine/core/resources/asset_bundle_manager.h"
#include "engine/core/resources/project_resource.h"
#include "engine/core/zoe_root.h"

namespace velk::ZoEngine::Implement {
namespace {

constexpr int PRELOAD_PRIORITY = static_cast<int>(LoadPriority::PostLoad);

/// Released, and still waiting for their loads.
OrderedSet<ResLoader*>& Abandoned() {
    static Immortal<OrderedSet<ResLoader*>> handles;
    return *handles;
}

}  // namespace

void ResLoader::RecycleAbandoned() {
    // The set is emptied before the walk, so that recycling a handle cannot disturb the iteration.
    for (ResLoader* handle : std::exchange(Abandoned(), {}))
        handle->Recycle();
}

void ResLoader::Init() {
    // Clearing assigns a fresh object, which also takes the current epoch. It resets the flag too,
    // so the flag is set after it.
    Clear();
    m_handedOut = true;
}

void ResLoader::Begin(const std::string& name, EReleaseType kind, LoadedCallback callback) {
    Init();
    resId = StringCache::GetOrAddId(name);
    releaseType = kind;
    loadedCallback = std::move(callback);
}

const std::string& ResLoader::AssetName() const {
    return StringCache::GetString(resId);
}

void ResLoader::LoadAsset(const std::string& name, AssetType assetType, LoadedCallback callback, const Type& type,
                          int priority) {
    const bool isTemplate = assetType == AssetType::Prefab;
    // `Begin` has to come before the request: for an empty name `ResourceManager::LoadAsset` calls
    // back from inside the call, and clearing the handle after that would lose the result.
    Begin(name, isTemplate ? EReleaseType::UnloadInstance : EReleaseType::UnloadAsset, std::move(callback));
    if (!isTemplate)
        return ResourceManager::LoadAsset(name, priority, assetType, type, {this, &ResLoader::OnLoaded});
    if (name.empty() || name == EngineFileUtil::m_prefabExt)
        D::error("<ResLoader> 加载的资源名称为空");
    ResourceManager::LoadInstance(name, priority, {this, &ResLoader::OnLoaded});
}

void ResLoader::LoadAtlas(const std::string& name, AssetType assetType, LoadedCallback callback, const Type& type,
                          int priority) {
    Begin(name, EReleaseType::UnloadAtlas, std::move(callback));
    ResourceManager::LoadAtlas(name, priority, assetType, type, {this, &ResLoader::OnLoaded});
}

void ResLoader::LoadScene(const std::string& name, LoadedCallback callback, int priority, SceneLoadMode mode) {
    const bool isAdditive = mode == SceneLoadMode::Additive;
    // The two kinds end differently: an additive scene is taken out of the world on release, while
    // a single one only loses its entry.
    Begin(name, isAdditive ? EReleaseType::UnloadScene : EReleaseType::UnloadSceneAsset, std::move(callback));
    ResourceManager::LoadScene(name, priority, mode, {this, &ResLoader::OnLoaded});
}

void ResLoader::Preload(const std::string& name, AssetType assetType, Action<> callback, const Type& type) {
    Begin(name, EReleaseType::UnloadAsset, {});
    isPreload = true;
    preloadCallback = std::move(callback);
    switch (assetType) {
        case AssetType::Prefab:
            // Set before the request, because a template that is loaded already calls back from
            // inside it, and the callback may release the handle.
            releaseType = EReleaseType::RemovePreload;
            return ResourceManager::PreloadInstance(name, PRELOAD_PRIORITY, {this, &ResLoader::OnPreloaded});
        case AssetType::Texture:
        case AssetType::Sprite:
        case AssetType::SpriteAtlas:
            releaseType = EReleaseType::UnloadAtlas;
            return ResourceManager::LoadAtlas(name, PRELOAD_PRIORITY, assetType, type, {this, &ResLoader::OnLoaded});
        case AssetType::Scene: releaseType = EReleaseType::RemovePreloadBundle; return PreloadBundle();
        default: ResourceManager::LoadAsset(name, PRELOAD_PRIORITY, assetType, type, {this, &ResLoader::OnLoaded});
    }
}

std::vector<std::string> ResLoader::SceneBundles() const {
    auto bundles = AssetReferenceManager::GetBundlesOf(AssetName(), AssetReferenceManager::OwnBundle::First);
    if (bundles.empty())
        D::error("{0}找不到对应的AssetBundle资源文件", AssetName());
    return bundles;
}

void ResLoader::PreloadBundle() {
    AssetBundleManager::RequestBundles(SceneBundles(), PRELOAD_PRIORITY);
    // Nothing will report back for the bundles, so the handle counts as finished at once.
    // Otherwise `Release` would leave it waiting in `Abandoned`.
    isLoadFinish = true;
}

// An instance that arrives after its run has no pool to return to and is destroyed here; other
// objects are left alone.
void ResLoader::OnLoaded(const std::string&, const Ref<Object>& object) {
    // An earlier callback of the same load has closed the manager.
    if (m_epoch.IsOver())
        return releaseType == EReleaseType::UnloadInstance ? Destroy(object) : void();

    assetObject = object;
    isLoadFinish = true;
    if (isRelease) {
        // Taken out before `ReleaseAsset` recycles the handle, or `RecycleAbandoned` could recycle
        // it a second time.
        Abandoned().erase(this);
        ReleaseAsset();
    } else {
        InvokeLoadedCallback();
    }
}

void ResLoader::InvokeLoadedCallback() {
    if (!isLoadFinish)
        return;
    if (isPreload && preloadCallback)
        preloadCallback();
    else if (loadedCallback)
        loadedCallback(AssetName(), assetObject);
}

void ResLoader::Release(float delay) {
    // The exchange makes a second call do nothing for as long as the handle is not reset.
    if (!m_handedOut || std::exchange(isRelease, true))
        return;
    delayTime = delay;
    // A handle from an earlier run does not wait, since its load may have been dropped and would
    // never wake it.
    if (isLoadFinish || m_epoch.IsOver())
        ReleaseAsset();
    else
        Abandoned().insert(this);
}

void ResLoader::ReleaseAsset() {
    if (releaseType == EReleaseType::UnloadInstance && (delayTime == 0 || m_epoch.IsOver()))
        DestroyNow(assetObject);
    // The epoch is read again here, because destroying the instance may run code that closes the
    // manager. An instance destroyed for a zero delay is still reported to its pool.
    if (!m_epoch.IsOver())
        GiveBack();
    Recycle();
}

void ResLoader::GiveBack() {
    const std::string& name = AssetName();
    switch (releaseType) {
        case EReleaseType::RemovePreload: return ResourceManager::RemovePreload(name, delayTime);
        case EReleaseType::UnloadInstance:
            return ResourceManager::UnloadInstance(name, assetObject.As<SceneObject>(), delayTime);
        case EReleaseType::RemovePreloadBundle:
            // The list is looked up again instead of being stored, so it has to match the one that
            // `PreloadBundle` requested.
            for (const std::string& bundle : SceneBundles())
                AssetBundleManager::ReleaseBundle(bundle);
            return;
        case EReleaseType::UnloadScene: return ResourceManager::UnloadScene(name);
        case EReleaseType::UnloadSceneAsset: return ResourceManager::UnloadSceneAsset(name);
        case EReleaseType::UnloadAtlas: return ResourceManager::UnloadAtlas(name, delayTime);
        case EReleaseType::UnloadAsset: return ResourceManager::UnloadAsset(name, delayTime);
    }
}

void ResLoader::Recycle() {
    if (ProjectResource* resources = ZoERoot::ResMgrImp())
        resources->ReleaseLoader(this);
    else
        ReferencePool::Release(this);
}

}  // namespace velk::ZoEngine::Implement
