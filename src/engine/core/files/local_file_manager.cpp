/*
 * Keeps one counted entry per image path and reads the queued ones a few at a time. A request
 * finds or creates the entry, adds a reference and leaves its callback there; `Update` takes
 * entries from the queue, loads them and drops those that nobody uses. The map holds the queued
 * entries too, while the queue only points at them.
 */
#include "engine/core/files/local_file_manager.h"

#include "base/containers/ordered_map.h"
#include "base/immortal.h"

namespace velk::ZoEngine::Implement {
namespace {

struct Files {
    OrderedMap<std::string, LocalImage*> fileMap;
    std::list<LocalImage*> loadingList;
};

Files& TheFiles() {
    static Immortal<Files> files;
    return *files;
}

void DropIfUnused(LocalImage& image) {
    // A callback may have dropped it already, and even have made a new entry for its path.
    if (!image.IsUnused() || LocalFileManager::GetLocalFile(image.LocalPath) != &image)
        return;
    TheFiles().fileMap.erase(image.LocalPath);
    ReferencePool::Release(&image);
}

}  // namespace

void LocalFileManager::LoadFile(const std::string& filePath, AssetType assetType, LoadedCallback callback) {
    LoadCallback* request = LoadCallback::Create(filePath, std::move(callback));
    if (filePath.empty())
        return request->Invoke(filePath, {});
    LocalImage* image = GetLocalFile(filePath);
    if (!image)
        image = TheFiles().loadingList.emplace_back(CreateLocalFile(filePath, assetType));
    // The reference must come before the callback: for a file already read the callback runs at
    // once and may release the path again.
    image->AddReference();
    image->AddCallback(request);
}

void LocalFileManager::ReleaseFile(const std::string& filePath) {
    LocalImage* image = GetLocalFile(filePath);
    if (!image)
        return;
    image->SubReference(0);
    // An entry not yet read may still be in the queue, so it is left for `Update` to drop. A new
    // request before then simply uses it again.
    if (image->IsLoaded)
        DropIfUnused(*image);
}

LocalImage* LocalFileManager::GetLocalFile(const std::string& filePath) {
    return TheFiles().fileMap.GetOrDefault(filePath);
}

LocalImage* LocalFileManager::CreateLocalFile(const std::string& filePath, AssetType assetType) {
    auto* image = ReferencePool::Acquire<LocalImage>();
    image->Init(filePath, assetType);
    TheFiles().fileMap.Add(filePath, image);
    return image;
}

void LocalFileManager::Update() {
    std::list<LocalImage*>& loadingList = TheFiles().loadingList;
    for (int loadCount = 0; loadCount <= MAX_LOADING && !loadingList.empty(); ++loadCount) {
        LocalImage& image = *loadingList.front();
        // Taken off before loading, because the callbacks run inside `LoadFile` and may change the
        // queue.
        loadingList.pop_front();
        image.LoadFile();
        DropIfUnused(image);
    }
}

void LocalFileManager::Clear() {
    // Covers the queued entries as well, since each of them is in the map.
    for (const auto& [path, image] : TheFiles().fileMap)
        ReferencePool::Release(image);
    TheFiles() = {};
}

}  // namespace velk::ZoEngine::Implement
