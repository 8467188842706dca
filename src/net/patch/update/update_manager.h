#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>

#include "base/containers/ordered_set.h"
#include "net/patch/download/mt_web_client.h"
#include "net/patch/update/download_set.h"
#include "runtime/scene/component.h"

namespace velk {

/// The step that the updater runs in the next frame.
enum class EResourceUpdateStatus {
    /// Waiting for a worker, a load or the player.
    None,
    PreDownload,
    StartUnZip,
    UnZipProgress,
    LocalVersion,
    ClearPersistent,
    RemoteVersion,
    DownloadFileList,
    DownloadStart,
    DownloadProgress,
    DownloadFinish,
    DynamicDownload,
    Finish,
    DownloadAPK,
    DownloadRemoteFileListFailed,
    DownloadFileFailed,
    ErrorCDN,
    ErrorPackageFileList,
    ErrorRachability,
    /// Destroyed; `SetUpdateStatus` never leaves it.
    Destory,
};

enum class ErrorType { ERROR_NORMAL, ERROR_NEED_UPDATE, ERROR_NEED_D_N_V };

/// Brings the resource files up to `GameConfig::VERSION_SHOW` at start-up, one step a frame: it unpacks what a store
/// fetched ahead, compares versions, gets the update list from a CDN, then fetches and verifies the files. The
/// version is recorded last, so a run may be killed at any moment. Main thread only; it may be destroyed at any time,
/// also by its own end callback.
class UpdateManager final : public Component {
public:
    /// The one that was created last.
    static inline Ref<UpdateManager> instance;

    /// `callback` runs once the resources are current.
    void StartUpdate(Action<> callback);
    EResourceUpdateStatus UpdateStatus() const { return updateStatus; }
    void SetUpdateStatus(EResourceUpdateStatus status);

    /// An empty text does nothing. One that is not as many numbers as `version` holds is logged and changes nothing.
    static void ParseVersion(std::string_view text, std::span<int> version);
    static std::string GetStreamingAssetsPath(const std::string& fileName);
    /// Whether the built-in "ServiceData" lets this service send the player to the store.
    static bool IsShowDownloadAPK();
    static bool IsErrorCode(int statusCode) { return MtWebClient::IsErrorCode(statusCode); }
    /// Blocks. A 204, or a stated length of 0, is the empty text; what is not the whole text throws `IOException`.
    static std::string FastStrFileGetWWW(const std::string& url, const std::stop_token& stop = {});

    static void ParseFileList(std::string_view text, DownloadFileMap& map);
    /// Throws `FormatException` for a bad version line.
    static void ParseRemoteFileList(std::string_view text, DownloadFileMap& map);
    void ParseDownloadedFile();
    void ReadLocalFileList();
    /// These two load in the background and then move the update on.
    void ReadPackageFileList();
    void ReadInsideFileList();
    /// Writes the local file list and then the version.
    void SaveLocalVersion();

    /// Takes a complete and intact archive, until the unpacking has begun.
    void OnSDKPreDownLoadResult(const std::string& fileName, const std::string& md5, std::int64_t fileLength, int state,
                                std::int64_t curLength, const std::string& fileUri);
    /// Inside this call; see `UnpackArchive`.
    void UnZipFile(const std::string& zipFile, const std::string& dir, const std::string& password, bool overWrite);

    void OnDownloadCompleted(const std::string& fileName, NotifyConstState state, const std::string& err);
    void OnNetworkOnline(bool online);

    /// The texts for progress, speed and version, and the fraction that is done.
    Action<const std::string&, const std::string&, const std::string&, float> updateCallBack;
    /// Never raised.
    Action<const std::string&, ErrorType> errorCallBack;
    /// The status line.
    Action<const std::string&> descCallBack;

private:
    using Status = EResourceUpdateStatus;
    using Version = std::array<int, 3>;

    /// Shared with the worker that unpacks.
    struct Unpacking {
        std::atomic<std::int64_t> curUnZipSize = 0;
        std::atomic<bool> isDone = false;
        /// The last archive that failed. The worker's until `isDone`.
        std::string failedArchive;
    };

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // update_archives.cpp
    void CheckPreDownload();
    void StartPreDownloadUnZip();
    void RefreshUnZipProgress();

    // update_versions.cpp
    void CheckLocalVersion();
    void ClearInvalidAsset();
    void OnPackageFileList(const std::optional<std::string>& text);
    void OnInsideFileList(const std::optional<std::string>& text);
    void DeleteLocalFileList();
    void CheckRemoteVersion();
    /// Whether every file of the start-up that the local list names is in place. The first that is not is logged.
    bool IsInstallWhole();

    // update_list.cpp
    void CheckUpdate();
    void StartListFetch();
    void DownloadRemoteFileList(int pass);
    void OnListPassFailed(int pass);
    void UseCdn(std::size_t index);
    void DownloadUpdateFileList();
    void CalculationDownloadList();
    void AskToDownload();

    // update_download.cpp
    void OnDownloadStart();
    void WaitForProgress();
    void OnDownloadProgress();
    void ReportProgress();
    void FailFile(const std::string& fileName, const char* failType, const char* detail);
    void ReportFailure(const std::string& fileName, const char* failType, const char* detail) const;
    void OnDownloadFinish();
    void OnDownloadFileFailed();
    void WaitForNetwork();
    void RetryAfterNetworkLoss();

    // update_manager.cpp
    void HandOver();
    void OnDynamicDownload();
    void OnFinish();
    void OnDownloadAPK();
    void OnDownloadFileListFailed();
    void OnErrorCDN();
    void OnErrorPackageFileList();

    static void LogPoint(const char* actId, const std::string& actName, const std::string& detail = "");
    /// With a second button when there is an `onCancel`.
    static void ShowDialog(const std::string& content, Action<> onConfirm, Action<> onCancel = {});
    static void Quit();
    static bool IsOffline();
    void ShowStatus(const std::string& text) const;
    /// For a button; it may be pressed after the updater has gone.
    Action<> GoTo(Status status);
    /// The job's token also stops when the updater is destroyed.
    void RunWorker(Action<const std::stop_token&> job) const;

    Status updateStatus = Status::None;
    Action<> m_updateFiniahCallback;
    std::stop_source m_stopWorkers;

    bool m_takesArchives = true;
    std::vector<std::string> unzipfileList;
    std::int64_t unZipTotalSize = 0;
    float unzipWaitTimer = 0;
    std::shared_ptr<Unpacking> m_unpacking = std::make_shared<Unpacking>();

    Version packetVersion{}, localVersion{}, remoteVersion{};
    /// What is stored at the end.
    std::string resourceVersion;

    /// First all files of the package's version, and from `ReadInsideFileList` on those that it holds.
    DownloadFileMap packageFileList;
    /// Missing until it has been read.
    std::optional<DownloadFileMap> localFileList;
    DownloadFileMap remoteFileList;
    DownloadFileMap downloadedCacheFiles;
    std::string fileListText;

    std::vector<std::string> cdnURLList;
    std::size_t cdnIdx = 0;
    /// With the platform's folder.
    std::string cdnDownloadURL;
    /// A file of this pass was missing.
    bool isCDNChange = false;

    DownloadSet m_set;
    std::unique_ptr<MtWebClient> m_MtWebClient;
    OrderedSet<std::string> downErrorFiles;
    /// What the pass's downloader had received at the previous progress report.
    float lastDownloadSize = 0;
    /// Times the progress reports, and the wait for the network.
    float m_lastTime = 0;
};

}  // namespace velk
