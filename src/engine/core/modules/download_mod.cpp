/*
 * Fetches files into the download folder and then moves them to the path the caller asked for.
 * `Load` lists each download by file name before starting it, and `LoadAssetCallback` uses that
 * name to find the entry, place the file and run the waiting callbacks. Entries come from a pool
 * and go back to it when answered or cleared.
 */
#include "engine/core/modules/download_mod.h"

#include "app/storage/folder_mod.h"
#include "app/support/d.h"
#include "app/support/reference_pool.h"
#include "base/immortal.h"
#include "base/io/file.h"
#include "base/io/path.h"

namespace velk::ZoEGame {
namespace {

std::string DownloadFolder() {
    return FolderMod::GetFolder(FolderType::Download);
}

/// Empty unless there is such a file.
std::string FindDownloaded(const std::string& fileName) {
    // A name that `IsSafeName` turns down becomes an empty path and is never joined to the folder.
    const std::string path = Path::IsSafeName(fileName) ? Path::JoinSafely(DownloadFolder(), fileName) : "";
    return File::Exists(path) ? path : "";
}

void DeleteDownloaded(const std::string& fileName) {
    if (const std::string path = FindDownloaded(fileName); !path.empty())
        File::Delete(path);
}

}  // namespace

struct DownloadMod::DownloadInfo final : IReference {
    void Init(std::string remote, std::string local) {
        remotePath = std::move(remote);
        localPath = std::move(local);
    }

    void AddCallback(const Action<>& action) { loadCallback += action; }
    void Invoke() const { loadCallback.SafeInvoke(); }
    void Clear() override { *this = {}; }

    std::string remotePath;
    std::string localPath;
    SafeAction<> loadCallback;
};

DownloadMod& DownloadMod::Inst() {
    static Immortal<DownloadMod> instance;
    return *instance;
}

void DownloadMod::Load(const std::string& remotePath, const std::string& localPath, const Action<>& callback) {
    if (remotePath.empty())
        return EventExtension::SafeInvoke(callback);
    const std::string fileName = Path::FileName(remotePath);
    if (DownloadInfo* running = downloadMap.GetOrDefault(fileName))
        return running->AddCallback(callback);

    // Removes a leftover of the same name, which could otherwise be taken for the new download.
    DeleteDownloaded(fileName);
    DownloadInfo* info = downloadMap[fileName] = ReferencePool::Acquire<DownloadInfo>();
    info->Init(remotePath, localPath);
    info->AddCallback(callback);
    webClient.DownloadFileCompleted = {this, &DownloadMod::LoadAssetCallback};
    // The address is cut after its last slash: "a/b/c.bin" gives "a/b/" and "c.bin". Without a
    // slash, `npos` + 1 wraps to 0 and the first part is empty.
    webClient.DownloadFileAsync(remotePath.substr(0, remotePath.rfind('/') + 1), fileName, DownloadFolder(), 0);
}

void DownloadMod::LoadAssetCallback(const std::string& fileName, NotifyConstState state, const std::string&) {
    DownloadInfo* info = downloadMap.GetOrDefault(fileName);
    if (!info)
        return D::threadError("<DownloadMod> 队列移除失败 {0}", fileName);
    // Unlisted before the callbacks run, so one that loads the same name again starts a new
    // download.
    downloadMap.erase(fileName);

    try {
        if (state != NotifyConstState::Success)
            DeleteDownloaded(fileName);
        else if (const std::string downloaded = FindDownloaded(fileName); !downloaded.empty())
            File::Move(downloaded, info->localPath);
    } catch (const Exception& error) {
        // A failed move or delete is only logged, so the callbacks still run and the entry is
        // still released.
        D::exception(error);
    }
    info->Invoke();
    ReferencePool::Release(info);
}

void DownloadMod::Clear() {
    ZoEModule::Clear();
    // The map is emptied first, so it holds no pointer to an entry that is already back in the
    // pool.
    for (const auto& [name, info] : std::exchange(downloadMap, {}))
        ReferencePool::Release(info);
    webClient.Clear(true);
}

}  // namespace velk::ZoEGame
