#pragma once

#include "engine/core/resources/project_resource_interface.h"

namespace velk {

class SceneObject;

namespace ZoEngine {

/// Counts references to assets by name, steps their loads by priority within a budget, and frees what has gone
/// unused. Each load takes one reference, which the matching unload gives back; `IProjectResource` does that through
/// handles. A callback may load, unload and even `Close`. Main thread only.
class ResourceManager {
public:
    /// Below the data path, in development.
    static constexpr const char* DEV_RES_PATH_WIN = "/../Bin/Res/";

    /// Once the bundle map has been read.
    static inline bool IsReady = false;
    static inline ResourceMode Mode = ResourceMode::None;
    /// One more bundle than this may be read at a time.
    static inline int MAX_LOAD_COUNT = 20;
    /// Loaders stepped in a frame, besides those that wait for a download.
    static inline int MAX_LOAD_ASSET_COUNT = 10;
    /// The seconds that a negative release delay stands for.
    static inline int RELEASE_TIME = 3;
    /// The milliseconds of a frame in which UI templates are instanced.
    static inline int TIMEOUT = 8;

    static void Init(ResourceMode mode);
    static void Update();
    /// Forgets everything and unloads the bundles with their objects; waiting callbacks are dropped. Repeatable.
    static void Close();

    static bool UsesBundles() { return Mode == ResourceMode::AssetBundle || Mode == ResourceMode::StreamingAssets; }
    static bool IsLoading();

    static void LoadAsset(const std::string& name, int priority, AssetType assetType, const Type& type,
                          LoadedCallback callback);
    /// A sprite from its bundle's atlas; as `LoadAsset` when that has none.
    static void LoadAtlas(const std::string& assetName, int priority, AssetType assetType, const Type& type,
                          LoadedCallback callback);
    static void LoadScene(const std::string& sceneName, int priority, SceneLoadMode mode, LoadedCallback callback);
    static void LoadInstance(const std::string& name, int priority, LoadedCallback callback);
    static void PreloadInstance(const std::string& name, int priority, Action<> action);
    static void LoadLocalFile(const std::string& localPath, AssetType assetType, LoadedCallback callback);

    static void UnloadAsset(const std::string& name, float delay);
    static void UnloadAtlas(const std::string& name, float delay);
    /// For an additive scene: with its last reference it leaves the world at once, and its entry after the delay.
    static void UnloadScene(const std::string& name);
    /// For a single scene: its entry goes with its last reference, and its objects stay until the next such load.
    static void UnloadSceneAsset(const std::string& name);
    /// For the loader: the entry goes with its bundles and its waiting callbacks, so that a later request tries anew.
    static void DropFailedScene(const std::string& name);
    static void UnloadInstance(const std::string& name, const Ref<SceneObject>& instance, float delay);
    static void RemovePreload(const std::string& name, float delay);
    static void ReleaseLocalFile(const std::string& localPath);

    /// Frees the unused assets without waiting for their delays.
    static void ReleaseMemory();

    /// The free copies that a template's pool keeps: for pools made from now on, and for one name.
    static void SetDefaultSie(int size);
    static void SetCachePoolSize(const std::string& name, int size);

    /// With the scene ending, whether or not it had one.
    static std::string SceneAssetName(const std::string& name);
};

/// The present run of the resource manager. What was counted or listed in a run means nothing after it.
class ResourceEpoch {
public:
    /// Whether the manager has been closed or started since this was made.
    bool IsOver() const { return m_number != s_current; }
    static void Advance() { ++s_current; }

private:
    static inline unsigned s_current = 0;
    unsigned m_number = s_current;
};

}  // namespace ZoEngine
}  // namespace velk
