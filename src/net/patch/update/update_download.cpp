/*
 * Downloads the files of `m_set` in passes and verifies each one on arrival. `OnDownloadStart`
 * builds a new `MtWebClient` for the files that are not yet verified, `OnDownloadCompleted` sorts
 * the results into verified and failed, and `OnDownloadProgress` ends the pass once the two
 * together cover the list. Failures lead to another pass, where `downErrorFiles` starts empty
 * while the verified files stay in `m_set`. A loss of the network drops the downloader, and the
 * retry goes through `OnDownloadStart` again.
 */
#include "app/config/game_config.h"
#include "app/storage/folder_mod.h"
#include "base/io/file.h"
#include "base/json/json.h"
#include "net/patch/lists/resource_lists.h"
#include "net/patch/patch_screen.h"
#include "net/patch/update/update_manager.h"
#include "platform/analytics/game_sdk_logger.h"
#include "platform/game_sdk.h"
#include "platform/platform_sdk.h"
#include "runtime/scene/time.h"
#include "ui/screens/text_id.h"

namespace velk {
namespace {

constexpr float KIB = 1024;
constexpr float MIB = KIB * KIB;
constexpr float SPARE_SPACE = MIB;
constexpr float REPORT_SECONDS = 1;
constexpr float NETWORK_WAIT_SECONDS = 3;

// 512 gives "512.00kb/s", and 1536 gives "1.50M/s".
std::string SpeedText(float kibPerSecond) {
    return kibPerSecond >= KIB ? ToText(kibPerSecond / KIB, "0.00") + "M/s" : ToText(kibPerSecond, "0.00") + "kb/s";
}

std::string MegabytesText(float bytes) {
    return Format("{0:F}", bytes / MIB);
}

}  // namespace

void UpdateManager::OnDownloadStart() {
    downErrorFiles.clear();
    PatchScreen::Current().HideRepairButton();
    // One MiB must stay free beyond what is still to come: 100 MiB remaining need 101 MiB. The
    // button leads back to this step, so the space is measured again.
    if (GameSDK::QM_GetAndroidRemainMemory() - SPARE_SPACE < static_cast<float>(m_set.RemainingSize()))
        return ShowDialog(PatchScreen::Text(TextId::MemoryNoEngouth), GoTo(Status::DownloadStart));

    GameSDKLogger::LogPointBySDK(4001, "resource-update-start",
                                 {{"dataPath", ZoEGame::PlatformSDK::GetCDNPath()}, {"detail", "开始下载"}});
    m_MtWebClient = std::make_unique<MtWebClient>();
    m_MtWebClient->DownloadFileCompleted = {this, &UpdateManager::OnDownloadCompleted};
    LogPoint("BeginUpdateStart", "开始下载");
    // The new downloader counts from zero; the old figure would make the first speed negative.
    lastDownloadSize = 0;
    LogPoint("StartDownload", "开始下载更新文件",
             Format("下载 {0}/{1}", m_set.curDownloadSize, m_set.downloadTotalSize));

    // The names are distinct, so the search for duplicates that `DownloadFileAsync` makes would only be quadratic.
    const std::string folder = FolderMod::GetFolder(FolderType::Resources);
    for (const DownloadFile& file : m_set.downloadList)
        if (!m_set.downloadedFiles.contains(file.name))
            m_MtWebClient->AddFileList({cdnDownloadURL + "/" + file.verStr + "/", file.name, folder});
    m_MtWebClient->Load();
    ReportProgress();
    SetUpdateStatus(Status::DownloadProgress);
}

void UpdateManager::WaitForProgress() {
    if ((m_lastTime += Time::DeltaTime()) <= REPORT_SECONDS)
        return;
    // Keeps the excess, so that reports do not drift: a sum of 1.2 s leaves 0.2 s for the next
    // one.
    m_lastTime -= REPORT_SECONDS;
    OnDownloadProgress();
}

void UpdateManager::OnDownloadProgress() {
    ReportProgress();
    const std::size_t wanted = m_set.downloadList.size(), verified = m_set.downloadedFiles.size();
    // Of 10 files, 8 verified and 2 failed end the pass as failed, while 7 and 2 let it go on.
    if (verified + downErrorFiles.size() >= wanted)
        SetUpdateStatus(verified >= wanted ? Status::DownloadFinish : Status::DownloadFileFailed);
    else if (m_MtWebClient && m_MtWebClient->IsAbort())
        SetUpdateStatus(Status::DownloadStart);
}

void UpdateManager::ReportProgress() {
    if (!updateCallBack || !m_MtWebClient)
        return;
    const auto total = static_cast<float>(m_set.downloadTotalSize);
    const float done = std::min(static_cast<float>(m_set.curDownloadSize + m_MtWebClient->m_LoadedSize()), total);
    // Not the change in `done`, which falls when an attempt fails, and jumps when a file is verified.
    const auto received = static_cast<float>(m_MtWebClient->ReceivedSize());
    // Reports come about a second apart, so the KiB received since the last one serve as KiB per
    // second.
    const float m_DloadSpeed = (received - std::exchange(lastDownloadSize, received)) / KIB;
    updateCallBack(PatchScreen::Text(TextId::UpdateProgress, MegabytesText(done), MegabytesText(total)),
                   PatchScreen::Text(TextId::UpdateSpeed, SpeedText(m_DloadSpeed)), "v " + GameConfig::VERSION_SHOW,
                   total > 0 ? done / total : 0);
}

// The tests go from cheap to costly, and each relies on the one before: `Matches` needs a list
// entry and a file on disk.
void UpdateManager::OnDownloadCompleted(const std::string& fileName, NotifyConstState state, const std::string&) {
    const std::string path = ResourcePath(fileName);
    const DownloadFile* listed = remoteFileList.TryGet(fileName);
    isCDNChange |= state == NotifyConstState::NotExist;
    if (state != NotifyConstState::Success) {
        FailFile(fileName, "下载失败：文本不存在", "下载失败：文本不存在：");
    } else if (!File::Exists(path)) {
        FailFile(fileName, "下载失败：文本不存在", "下载失败：");
    } else if (!listed) {
        // Not entered in `downErrorFiles`, since a name that the remote list lacks is not worth
        // another pass.
        DeleteResource(fileName);
        ReportFailure(fileName, "下载失败：无效的下载文件", "无效的下载文件：");
    } else if (!listed->Matches(path)) {
        // `MarkVerified` is false for a repeated report, which keeps the file from being appended
        // twice. The temporary list lets a later run skip what this one has verified.
        FailFile(fileName, "下载失败：下载文件损坏", "下载文件损坏：");
    } else if (m_set.MarkVerified(*listed)) {
        TemporaryList::Append(*listed);
    }
}

void UpdateManager::FailFile(const std::string& fileName, const char* failType, const char* detail) {
    downErrorFiles.insert(fileName);
    // `DownloadSet::IsInPlace` goes by size, so a damaged file of the right size must not stay
    // behind.
    DeleteResource(fileName);
    ReportFailure(fileName, failType, detail);
}

void UpdateManager::ReportFailure(const std::string& fileName, const char* failType, const char* detail) const {
    GameSDKLogger::LogPointBySDK(4003, "resource-update-fail",
                                 {{"dataPath", cdnDownloadURL + fileName},
                                  {"dataCDNIP", GameSDKLogger::HostNameToIP(cdnDownloadURL)},
                                  {"failType", failType},
                                  {"detail", detail + fileName}});
}

void UpdateManager::OnDownloadFinish() {
    GameSDKLogger::LogPointBySDK(4002, "resource-update-success",
                                 {{"dataPath", cdnDownloadURL}, {"detail", "下载成功：" + cdnDownloadURL}});
    TemporaryList::Delete();
    SaveLocalVersion();
    LogPoint("BeginUpdateEnd", "下载完毕");
    m_MtWebClient.reset();
    SetUpdateStatus(Status::DynamicDownload);
}

void UpdateManager::OnDownloadFileFailed() {
    const Json names = Json::Array(downErrorFiles.begin(), downErrorFiles.end());
    LogPoint("DownloadFileFailed", "下载更新文件失败", "文件名: " + names.ToJson());
    // Taking the flag back means that a later pass changes the CDN again only if it misses a file
    // itself.
    if (std::exchange(isCDNChange, false))
        UseCdn(cdnIdx + 1);
    SetUpdateStatus(Status::DownloadStart);
}

void UpdateManager::OnNetworkOnline(bool online) {
    if (updateStatus != Status::DownloadProgress)
        return;
    if (online) {
        PatchScreen::Current().HideWarn();
        SetUpdateStatus(Status::DownloadStart);
    } else {
        // The status stays `DownloadProgress`, so a returning network still gets past the test
        // above, hides the dialog and starts a new pass.
        m_MtWebClient.reset();
        ShowDialog(PatchScreen::Text(TextId::NetworkError), {this, &UpdateManager::RetryAfterNetworkLoss});
    }
}

void UpdateManager::RetryAfterNetworkLoss() {
    // The timer is shared with the progress reports; a leftover would shorten the wait in
    // `WaitForNetwork`.
    m_lastTime = 0;
    SetUpdateStatus(IsOffline() ? Status::ErrorRachability : Status::DownloadStart);
}

void UpdateManager::WaitForNetwork() {
    if ((m_lastTime += Time::DeltaTime()) <= NETWORK_WAIT_SECONDS)
        return;
    m_lastTime = 0;
    // Must come first, because `OnNetworkOnline` ignores the event in any other status and the
    // dialog would not appear.
    SetUpdateStatus(Status::DownloadProgress);
    OnNetworkOnline(false);
}

}  // namespace velk
