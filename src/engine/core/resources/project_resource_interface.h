#pragma once

#include <string>

#include "base/delegate.h"
#include "runtime/scene/ref.h"

namespace velk {

enum class SceneLoadMode;

namespace ZoEngine {

enum class ResourceMode { None, Editor, Resource, AssetBundle, StreamingAssets };

/// Larger loads first. Any number may be cast to it.
enum class LoadPriority {
    PostLoad = -100000,
    Default = 0,
    Prior = 100000,
    HighPrior = 150000,
    MostPrior = 200000,
    UIPrefab = 900000,
};

enum class AssetType {
    Object,
    Prefab,
    Texture,
    Sprite,
    Mesh,
    Scene,
    AnimationClip,
    AudioClip,
    Font,
    Material,
    Shader,
    TextAsset,
    SpriteAtlas,
    ScriptableObject,
};

/// The handle of one load. It is pooled: release it exactly once and never touch it again.
class IResLoader {
public:
    virtual ~IResLoader() = default;

    /// The asset name's id in `StringCache`.
    virtual int GetResId() const = 0;
    /// Gives the asset back; it is freed `delayTime` seconds after its last user, or 3 for a negative delay. With 0
    /// an instance is destroyed instead of pooled. A load that has not finished will not call back.
    virtual void Release(float delayTime = -1) = 0;
};

/// The asset's name, and the asset or nothing.
using LoadedCallback = Action<const std::string&, const Ref<Object>&>;

/// Loads assets by name. Callbacks come from the per-frame update, never from inside the call, except for an empty
/// name and for the preload of a template that is loaded already. Main thread only.
class IProjectResource {
public:
    virtual ~IProjectResource() = default;

    virtual bool HasAsset(const std::string& name) = 0;
    /// Whether its bundle, or one that this depends on, is not local yet.
    virtual bool IsNeedDownload(const std::string& name) = 0;
    virtual bool IsNeedDownloadBundle(const std::string& bundleName) = 0;
    /// These two are empty when there is none.
    virtual std::string GetAtlasName(const std::string& assetName) = 0;
    virtual std::string GetBundleName(const std::string& assetname) = 0;

    /// A sprite, from its bundle's atlas when there is one.
    virtual IResLoader* LoadAtlasAsync(const std::string& name, LoadedCallback callback, LoadPriority priority) = 0;
    /// A ".prefab" name gives a pooled instance.
    virtual IResLoader* LoadAssetAsync(const std::string& name, const Type& type, LoadedCallback callback,
                                       LoadPriority priority) = 0;
    virtual IResLoader* LoadSceneAsync(const std::string& name, LoadedCallback callback, LoadPriority priority,
                                       SceneLoadMode mode) = 0;
    virtual IResLoader* PreloadAsync(const std::string& name, Action<> callback, bool isUI) = 0;
    virtual void DebugLog() = 0;
};

}  // namespace ZoEngine
}  // namespace velk
