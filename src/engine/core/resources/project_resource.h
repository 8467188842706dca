#pragma once

#include <unordered_set>

#include "engine/core/resources/resource_manager.h"

namespace velk::ZoEngine::Implement {

class ResLoader;

/// The root's `IProjectResource`: handles in front of the `ResourceManager`.
class ProjectResource final : public IProjectResource {
public:
    /// By the name's ending, in any case; `Object` for an unknown one.
    static AssetType ParseAssetType(const std::string& name);
    /// What a preload asks its bundle for.
    static const Type& GetTypeByAssetType(AssetType assetType, bool isUI);

    void Start(ResourceMode mode);
    void Shutdown();
    bool IsReady() const { return ResourceManager::IsReady; }
    /// Applies the reference pool's releases, then runs the resource manager's frame.
    void Update();

    ResLoader* GetLoader();
    void ReleaseLoader(ResLoader* loader);

    bool HasAsset(const std::string& name) override;
    bool IsNeedDownload(const std::string& name) override;
    bool IsNeedDownloadBundle(const std::string& bundleName) override;
    std::string GetAtlasName(const std::string& assetName) override;
    std::string GetBundleName(const std::string& assetname) override;

    IResLoader* LoadAtlasAsync(const std::string& name, LoadedCallback callback, LoadPriority priority) override;
    IResLoader* LoadAssetAsync(const std::string& name, const Type& type, LoadedCallback callback,
                               LoadPriority priority) override;
    IResLoader* LoadSceneAsync(const std::string& name, LoadedCallback callback, LoadPriority priority,
                               SceneLoadMode mode) override;
    IResLoader* PreloadAsync(const std::string& name, Action<> callback, bool isUI) override;
    void DebugLog() override {}

private:
    /// The handles that are out.
    std::unordered_set<ResLoader*> loaderList;
};

}  // namespace velk::ZoEngine::Implement
