#pragma once

#include "app/support/reference_pool.h"
#include "engine/core/resources/resource_manager.h"

namespace velk::ZoEngine::Implement {

/// The pooled handle of one load. One that is released early waits for its load and then gives back what arrived.
/// One from before `ResourceManager::Close` holds nothing any more: it never calls back, and can still be released.
class ResLoader final : public IResLoader, public IReference {
public:
    /// What has to be undone.
    enum class EReleaseType {
        RemovePreload,
        UnloadInstance,
        RemovePreloadBundle,
        UnloadScene,
        UnloadSceneAsset,
        UnloadAtlas,
        UnloadAsset,
    };

    /// Returns to the pool the released handles whose loads `Close` has cut off.
    static void RecycleAbandoned();

    /// Marks it as handed out.
    void Init();

    void LoadAsset(const std::string& name, AssetType assetType, LoadedCallback callback, const Type& type,
                   int priority);
    void LoadAtlas(const std::string& name, AssetType assetType, LoadedCallback callback, const Type& type,
                   int priority);
    void LoadScene(const std::string& name, LoadedCallback callback, int priority, SceneLoadMode mode);
    /// For a scene it only takes the bundles, and never calls back.
    void Preload(const std::string& name, AssetType assetType, Action<> callback, const Type& type);

    /// Calls back again, if the load has finished.
    void InvokeLoadedCallback();

    int GetResId() const override { return resId; }
    void Release(float delay = -1) override;
    void Clear() override { *this = {}; }

private:
    void Begin(const std::string& name, EReleaseType kind, LoadedCallback callback);
    const std::string& AssetName() const;
    std::vector<std::string> SceneBundles() const;
    void PreloadBundle();

    void OnLoaded(const std::string& name, const Ref<Object>& object);
    void OnPreloaded() { OnLoaded(AssetName(), {}); }
    void ReleaseAsset();
    void GiveBack();
    void Recycle();

    int resId = 0;
    LoadedCallback loadedCallback;
    Action<> preloadCallback;
    Ref<Object> assetObject;
    bool isLoadFinish = false;
    bool isRelease = false;
    bool isPreload = false;
    float delayTime = -1;
    EReleaseType releaseType = EReleaseType::UnloadAsset;

    bool m_handedOut = false;
    ResourceEpoch m_epoch;
};

}  // namespace velk::ZoEngine::Implement
