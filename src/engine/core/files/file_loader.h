#pragma once

#include "app/storage/folder_type.h"
#include "app/support/reference_pool.h"
#include "engine/core/resources/resource_manager.h"

namespace velk::ZoEGame {

/// The pooled handle of a local file, which is downloaded first if it is missing. The callback gets the local path,
/// and for the `Image` folder the texture; a failure shows only in the file or the texture not being there.
class FileLoader final : public ZoEngine::IResLoader, public IReference {
public:
    /// May call back inside this call.
    void Init(FolderType type, std::string local, std::string server, ZoEngine::LoadedCallback callback);

    int GetResId() const override { return 0; }
    /// The delay is ignored.
    void Release(float delayTime = -1) override;
    /// Gives the texture back.
    void Clear() override;

private:
    void LoadFile();
    void DownloadCallback();
    void LoadLocalFile();
    void LoadLocalCallback(const std::string& name, const Ref<Object>& asset);
    void ReleaseAsset();

    FolderType folderType = FolderType::None;
    std::string localPath;
    std::string serverPath;
    ZoEngine::LoadedCallback loadedCallback;
    bool isRelease = false;
    bool isLoaded = false;
    bool isLoadImage = false;
    /// In which the texture was asked for.
    ZoEngine::ResourceEpoch m_epoch;
};

}  // namespace velk::ZoEGame
