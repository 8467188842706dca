/*
 * Keeps counted entries by asset name and leaves the slow work to `Update`. An asset request finds
 * or creates its entry, adds a reference and a callback, and queues a loader only if the entry is
 * new; a scene may also be loaded again into an old entry. `Update` frees what is due, steps the
 * loaders by priority, then runs the callbacks of requests that joined a loaded asset. Unloading
 * takes the reference away and usually lists an unused entry for a later release. `Init` and
 * `Close` reset the shared queues and advance the epoch.
 */
#include "engine/core/resources/resource_manager.h"

#include "base/containers/ordered_set.h"
#include "base/immortal.h"
#include "base/io/path.h"
#include "base/reflection/type_of.h"
#include "engine/core/bundle_map/asset_reference_manager.h"
#include "engine/core/files/local_file_manager.h"
#include "engine/core/list_util.h"
#include "engine/core/pools/pool_manager.h"
#include "engine/core/resources/asset_bundle_manager.h"
#include "engine/core/resources/asset_loader.h"
#include "engine/core/resources/asset_manager.h"
#include "engine/core/resources/asset_record_manager.h"
#include "engine/core/resources/res_loader.h"
#include "engine/core/resources/scene_loader.h"
#include "runtime/assets/scene_content.h"
#include "runtime/graphics/resources/sprite.h"
#include "runtime/scene/time.h"
#include "runtime/system/clock.h"

namespace velk::ZoEngine {
namespace {

using Implement::AssetBundleManager;
using Implement::AssetManager;
using Implement::AssetObject;
using Implement::AssetReferenceManager;
using Implement::ILoaderInterface;
using Implement::LoadCallback;
using Implement::LoadStatus;
using Implement::LocalFileManager;
using Implement::PoolManager;

struct Queues {
    std::list<ILoaderInterface*> loaderList;
    bool isNeedSort = false;
    // Raw pointers to entries, so an entry has to leave this list before it is freed;
    // `releaseAsset` sees to that.
    OrderedSet<AssetObject*> releaseAssetList;
    /// Loaded assets whose queued callbacks run in the next update.
    OrderedSet<std::string> loadedActionList;
};

Queues& TheQueues() {
    static Immortal<Queues> queues;
    return *queues;
}

void BeginEpoch() {
    ResourceManager::IsReady = false;
    ResourceEpoch::Advance();
    // The queue holds acquired loaders, so they go back to their pool before the list is dropped.
    // The queues are assigned in place, which keeps references to them usable in a caller further
    // up the stack.
    for (ILoaderInterface* loader : TheQueues().loaderList)
        ReferencePool::Release(loader);
    TheQueues() = {};
}

template <class Loader, class... Args>
void QueueLoader(const Args&... args) {
    auto* loader = ReferencePool::Acquire<Loader>();
    loader->Init(args...);
    TheQueues().loaderList.push_back(loader);
    // The loader goes to the end for now; the next update sorts the list before it steps anything.
    TheQueues().isNeedSort = true;
}

void AddRequest(AssetObject& asset, LoadCallback* request) {
    asset.AddReference();
    asset.AddCallback(request);
}

void JoinLoad(AssetObject& asset, LoadCallback* request) {
    AddRequest(asset, request);
    // A loaded asset has no loader left to run the callback, so its name is listed for
    // `RunDeferredCallbacks`. Several requests for one name share a single listing. While the
    // asset is still loading, the callback just waits in the entry.
    if (asset.IsLoaded)
        TheQueues().loadedActionList.insert(asset.AssetName);
}

/// For an atlas that was first asked for as itself, so that its entry hands out no sprites.
LoadedCallback WithSpriteOfAtlas(const std::string& spriteName, const LoadedCallback& callback) {
    // Everything is captured by value, since the callback outlives the request. An atlas that
    // failed to load gives the caller a null sprite, not silence.
    return [=](const std::string&, const Ref<Object>& object) {
        const Ref<SpriteAtlas> atlas = object.As<SpriteAtlas>();
        if (callback)
            callback(spriteName, atlas ? atlas->GetSprite(Path::FileNameWithoutExtension(spriteName)) : nullptr);
    };
}

/// Takes a reference away. Gives the entry if that was its last.
AssetObject* SubReference(const std::string& name, float delay) {
    // This only looks the entry up and starts no load. An unknown name gives null, and the callers
    // then do nothing.
    AssetObject* asset = AssetManager::LoadAsset(name);
    if (asset)
        asset->SubReference(delay);
    return asset && asset->IsUnused() ? asset : nullptr;
}

void releaseAsset(AssetObject& asset) {
    const std::string& name = asset.AssetName;
    TheQueues().releaseAssetList.erase(&asset);
    for (const std::string& bundle : AssetReferenceManager::GetBundlesOf(name, AssetReferenceManager::OwnBundle::Last))
        AssetBundleManager::ReleaseBundle(bundle);
    AssetManager::ReleaseAsset(name);
    PoolManager::Remove(name);
}

void ReleaseDueBy(float curReleaseTime) {
    OrderedSet<AssetObject*>& list = TheQueues().releaseAssetList;
    // The walk goes backwards, so erasing is simple: `erase` gives the element behind the gap, and
    // the next decrement steps over to the one before it.
    for (auto next = list.end(); next != list.begin();) {
        AssetObject& asset = **--next;
        // With a `ReleaseTime` of 13 the entry stays at 12.5 and goes at 13. An entry that is
        // still loading stays listed whatever its time. One that has found a new user is delisted
        // below without being freed.
        if (!asset.IsLoaded || (asset.IsUnused() && asset.ReleaseTime > curReleaseTime))
            continue;
        next = list.erase(next);
        if (asset.IsUnused())
            releaseAsset(asset);
    }
}

void updateLoadAssetAsync() {
    std::list<ILoaderInterface*>& list = TheQueues().loaderList;
    // Larger numbers come first: `UIPrefab` at 900000 is stepped before `Default` at 0, and
    // `PostLoad` at -100000 after both.
    if (std::exchange(TheQueues().isNeedSort, false))
        Implement::ListUtil::Sort(
            list, [](const auto* left, const auto* right) { return right->GetPriority() <=> left->GetPriority(); });

    // A step may lead to `Close`, which releases the loaders and empties the list. After that
    // neither `loader` nor `next` may be touched, so the epoch is checked before anything else.
    const ResourceEpoch epoch;
    int loadAssetCount = 0;
    for (auto next = list.begin(); next != list.end();) {
        ILoaderInterface* loader = *next;
        loader->LoadAssetAsync();
        if (epoch.IsOver())
            return;

        const LoadStatus status = loader->GetLoadStatus();
        loadAssetCount += status != LoadStatus::Download;
        if (status == LoadStatus::Finish) {
            next = list.erase(next);
            // A finished loader does not end the walk, even past the limit. With a limit of 10, if
            // the tenth counted loader finishes, the eleventh is stepped too, and the walk stops
            // there if that one is unfinished. Loaders waiting for a download are not counted and
            // are passed over.
            ReferencePool::Release(loader);
        } else if (status == LoadStatus::Download || loadAssetCount < ResourceManager::MAX_LOAD_ASSET_COUNT) {
            ++next;
        } else {
            return;
        }
    }
}

void RunDeferredCallbacks() {
    OrderedSet<std::string>& names = TheQueues().loadedActionList;
    // The count is fixed at the start, so callbacks that keep requesting loaded assets cannot hold
    // the frame in this loop. The list is also tested because a callback may close the manager and
    // empty it.
    for (std::size_t left = names.size(); left > 0 && !names.empty(); --left) {
        AssetObject* asset = AssetManager::LoadAsset(*names.begin());
        // Erased before the callbacks run, so that a callback asking for the same asset again can
        // list it anew.
        names.erase(names.begin());
        // The name may have a new entry by now, whose callbacks wait for its own load.
        if (asset && asset->IsLoaded)
            asset->ExecuteCallback();
    }
}

}  // namespace

void ResourceManager::Init(ResourceMode mode) {
    Mode = mode;
    BeginEpoch();
    PoolManager::Init();
    AssetReferenceManager::Init();
    // With a limit of 1, the first loader that neither finishes nor waits for a download ends the
    // frame's stepping.
    if (mode == ResourceMode::Editor)
        MAX_LOAD_ASSET_COUNT = 1;
}

// Deferred callbacks run after the loaders, so a request made during a loader's step for an asset
// that is already loaded is answered in the same update. One made in `PoolManager::Update` waits
// for the next.
void ResourceManager::Update() {
    PoolManager::curTime = Clock::Current().Elapsed();
    ReleaseDueBy(Time::RealTime());
    AssetBundleManager::UpdateProgress();
    LocalFileManager::Update();
    updateLoadAssetAsync();
    RunDeferredCallbacks();
    PoolManager::Update();
}

void ResourceManager::Close() {
    // The epoch ends before anything is cleared. Handles released during the clearing then see
    // that their run is over and neither give back references nor wait in `Abandoned`.
    BeginEpoch();
    PoolManager::Clear();
    AssetManager::Clear();
    AssetBundleManager::Clear();
    Implement::AssetRecordManager::Clear();
    AssetReferenceManager::Clear();
    LocalFileManager::Clear();
    Implement::ResLoader::RecycleAbandoned();
}

// Callbacks that are only waiting in `loadedActionList` do not count as loading.
bool ResourceManager::IsLoading() {
    return !TheQueues().loaderList.empty() || AssetBundleManager::IsLoading();
}

void ResourceManager::LoadAsset(const std::string& name, int priority, AssetType assetType, const Type& type,
                                LoadedCallback callback) {
    LoadCallback* request = LoadCallback::Create(name, std::move(callback));
    if (name.empty())
        return request->Invoke(name, {});
    // A request that joins an entry gets no loader of its own, so its priority and type have no
    // effect.
    if (AssetObject* asset = AssetManager::LoadAsset(name))
        return JoinLoad(*asset, request);
    AddRequest(*AssetManager::CreateAsset(name), request);
    QueueLoader<Implement::AssetLoader>(name, priority, assetType, type);
}

void ResourceManager::LoadAtlas(const std::string& assetName, int priority, AssetType assetType, const Type& type,
                                LoadedCallback callback) {
    // The reference is counted on the atlas, not on the sprite. Two sprites of one atlas cause one
    // load and two references, and `UnloadAtlas` translates the name in the same way to give them
    // back.
    const std::string& atlasName = AssetReferenceManager::GetAtlasName(assetName);
    if (atlasName.empty() || assetName.empty())
        return LoadAsset(assetName, priority, assetType, type, std::move(callback));
    if (AssetObject* atlas = AssetManager::LoadAtlas(atlasName))
        return JoinLoad(*atlas, LoadCallback::Create(assetName, std::move(callback)));
    if (AssetObject* plain = AssetManager::LoadAsset(atlasName))
        return JoinLoad(*plain, LoadCallback::Create(assetName, WithSpriteOfAtlas(assetName, callback)));
    AddRequest(*AssetManager::CreateAtlas(atlasName), LoadCallback::Create(assetName, std::move(callback)));
    QueueLoader<Implement::AssetLoader>(atlasName, priority, assetType, TypeOf<SpriteAtlas>());
}

void ResourceManager::LoadScene(const std::string& sceneName, int priority, SceneLoadMode mode,
                                LoadedCallback callback) {
    const std::string name = SceneAssetName(sceneName);
    LoadCallback* request = LoadCallback::Create(name, std::move(callback));
    AssetObject* asset = AssetManager::LoadAsset(name);
    // A loaded entry that nobody holds has left the world, and is loaded again.
    if (asset && !(asset->IsLoaded && asset->IsUnused()))
        return JoinLoad(*asset, request);
    AssetObject& entry = asset ? *asset : *AssetManager::CreateAsset(name);
    AddRequest(entry, request);
    // The loader has to be initialised before the flag is cleared: `SceneLoader::Init` reads
    // `IsLoaded` to learn whether the entry still holds its bundles, and would otherwise request
    // them again.
    QueueLoader<Implement::SceneLoader>(name, priority, mode);
    // Further requests must wait for this load, instead of hearing at once that the scene is there.
    entry.IsLoaded = false;
}

void ResourceManager::LoadInstance(const std::string& name, int priority, LoadedCallback callback) {
    PoolManager::LoadInstance(name, priority, std::move(callback));
}

void ResourceManager::PreloadInstance(const std::string& name, int priority, Action<> action) {
    PoolManager::PreloadInstance(name, priority, std::move(action));
}

void ResourceManager::LoadLocalFile(const std::string& localPath, AssetType assetType, LoadedCallback callback) {
    LocalFileManager::LoadFile(localPath, assetType, std::move(callback));
}

void ResourceManager::UnloadAsset(const std::string& name, float delay) {
    // A delay of -1 becomes 3 seconds by default. Even a delay of 0 only lists the entry, which is
    // then freed by a later `ReleaseDueBy`.
    if (AssetObject* unused = SubReference(name, delay < 0 ? static_cast<float>(RELEASE_TIME) : delay))
        TheQueues().releaseAssetList.insert(unused);
}

void ResourceManager::UnloadAtlas(const std::string& name, float delay) {
    const std::string& atlasName = AssetReferenceManager::GetAtlasName(name);
    UnloadAsset(atlasName.empty() ? name : atlasName, delay);
}

void ResourceManager::UnloadScene(const std::string& name) {
    // The empty name is tested first, because `SceneAssetName` would append the ending and make it
    // look like a real one.
    AssetObject* unused = name.empty() ? nullptr : SubReference(SceneAssetName(name), static_cast<float>(RELEASE_TIME));
    if (!unused)
        return;
    // Listed first: the scene's objects may do anything as they go.
    TheQueues().releaseAssetList.insert(unused);
    DestroyNow(Scene::Find(Path::FileNameWithoutExtension(unused->AssetName)));
}

void ResourceManager::UnloadSceneAsset(const std::string& name) {
    // Freed on the spot, without passing through the release list.
    if (AssetObject* unused = name.empty() ? nullptr : SubReference(SceneAssetName(name), 0))
        releaseAsset(*unused);
}

void ResourceManager::DropFailedScene(const std::string& name) {
    // The entry goes whatever references it still has. Unloading it later finds no entry and does
    // nothing, unless the scene has been requested again.
    if (AssetObject* entry = AssetManager::LoadAsset(name))
        releaseAsset(*entry);
}

void ResourceManager::UnloadInstance(const std::string& name, const Ref<SceneObject>& instance, float delay) {
    PoolManager::UnloadInstance(name, instance, delay);
}

void ResourceManager::RemovePreload(const std::string& name, float delay) {
    PoolManager::RemovePreload(name, delay);
}

void ResourceManager::ReleaseLocalFile(const std::string& localPath) {
    LocalFileManager::ReleaseFile(localPath);
}

void ResourceManager::ReleaseMemory() {
    // No release time is greater than infinity, so each unused entry is due; those still loading
    // stay.
    ReleaseDueBy(std::numeric_limits<float>::infinity());
}

void ResourceManager::SetDefaultSie(int size) {
    PoolManager::SetDefaultSie(size);
}

void ResourceManager::SetCachePoolSize(const std::string& name, int size) {
    PoolManager::SetCachePoolSize(name, size);
}

std::string ResourceManager::SceneAssetName(const std::string& name) {
    // Loading and unloading both go through here, so a scene reaches the same entry with or
    // without its ending.
    return name.ends_with(ContentLibrary::SCENE_ENDING) ? name : SceneFileName(name);
}

}  // namespace velk::ZoEngine
