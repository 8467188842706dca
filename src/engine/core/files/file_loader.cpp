/*
 * Brings a file onto the device if needed, loads it as a texture when it belongs to the image
 * folder, and reports to one callback. `Init` starts the chain, and each step may finish at once
 * or later through a member callback. The object must therefore stay out of the pool until the
 * pending step has returned.
 */
#include "engine/core/files/file_loader.h"

#include "base/io/file.h"
#include "engine/core/modules/download_mod.h"

namespace velk::ZoEGame {

void FileLoader::Init(FolderType type, std::string local, std::string server, ZoEngine::LoadedCallback callback) {
    // A second release of its last use may have reached it in the pool.
    isRelease = false;
    folderType = type;
    localPath = std::move(local);
    serverPath = std::move(server);
    loadedCallback = std::move(callback);
    LoadFile();
}

void FileLoader::LoadFile() {
    if (File::Exists(localPath))
        LoadLocalFile();
    else
        DownloadMod::Inst().Load(serverPath, localPath, {this, &FileLoader::DownloadCallback});
}

void FileLoader::DownloadCallback() {
    if (isRelease)
        ReleaseAsset();
    else
        LoadLocalFile();
}

void FileLoader::LoadLocalFile() {
    // Other folders need no asset, so the callback gets the path with an empty reference.
    if (folderType != FolderType::Image)
        return LoadLocalCallback(localPath, {});
    isLoadImage = true;
    m_epoch = {};
    ZoEngine::ResourceManager::LoadLocalFile(localPath, ZoEngine::AssetType::Texture,
                                             {this, &FileLoader::LoadLocalCallback});
}

void FileLoader::LoadLocalCallback(const std::string&, const Ref<Object>& asset) {
    if (isRelease)
        return ReleaseAsset();
    isLoaded = true;
    if (loadedCallback)
        loadedCallback(localPath, asset);
}

void FileLoader::Release(float) {
    // While a step is pending this only sets the flag, and the callback that arrives later returns
    // the object to the pool. The exchange makes a repeated call do nothing.
    if (!std::exchange(isRelease, true) && isLoaded)
        ReleaseAsset();
}

void FileLoader::ReleaseAsset() {
    ReferencePool::Release(this);
}

void FileLoader::Clear() {
    // A texture is given back only if one was asked for and the epoch of that request still lasts.
    if (isLoadImage && !m_epoch.IsOver())
        ZoEngine::ResourceManager::ReleaseLocalFile(localPath);
    *this = {};
}

}  // namespace velk::ZoEGame
