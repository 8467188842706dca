/*
 * Unpacks the archives that the platform SDK fetched ahead into the `Resources` folder, before the
 * versions are compared. `CheckPreDownload` opens the phase, reports from the SDK fill
 * `unzipfileList`, and after a short wait a worker unpacks a copy of that list. Worker and main
 * thread meet in `m_unpacking`, which `RefreshUnZipProgress` polls in each frame. `HANDLED_KEY` is
 * stored after the unpacking, so a run that is cut off leaves the phase open for the next one.
 */
#include "app/storage/db_utils.h"
#include "app/storage/file_util.h"
#include "app/storage/folder_mod.h"
#include "app/support/d.h"
#include "base/text/strings.h"
#include "net/patch/patch_screen.h"
#include "net/patch/update/archive.h"
#include "net/patch/update/update_manager.h"
#include "platform/game_sdk.h"
#include "runtime/scene/time.h"
#include "ui/screens/text_id.h"

namespace velk {
namespace {

constexpr const char* HANDLED_KEY = "SDKPreDownload";
constexpr int REPORT_COMPLETE = 2;
constexpr float REPORT_WAIT_SECONDS = 0.1f;

/// Goes on after a failure, and gives the last archive that failed.
std::string UnpackAll(const std::vector<std::string>& archives, const std::string& folder,
                      std::atomic<std::int64_t>& written, const std::stop_token& stop) {
    // Throwing is the way out of the middle of an archive: the exception ends `UnpackArchive`, and
    // the handler below then leaves the loop without logging the stop as an error.
    const auto count = [&](std::size_t size) {
        written += static_cast<std::int64_t>(size);
        if (stop.stop_requested())
            throw IOException("The unpacking was stopped.");
    };
    std::string failed;
    for (const std::string& archive : archives) {
        try {
            UnpackArchive(archive, folder, "", true, count);
        } catch (const Exception& error) {
            failed = archive;
            if (stop.stop_requested())
                break;
            D::threadException(error);
        }
    }
    return failed;
}

}  // namespace

void UpdateManager::CheckPreDownload() {
    unZipTotalSize = 0;
    unzipWaitTimer = 0;
    const bool isHandled = DBUtils::GetGlobalDataBool(HANDLED_KEY);
    LogPoint("CheckPreDownload", "检测压缩预下载资源");
    if (isHandled || !GameSDK::QM_BasegetPreDownloadlsSupport()) {
        SetUpdateStatus(Status::LocalVersion);
        DBUtils::SetGlobalDataBool(HANDLED_KEY, true);
    } else {
        ShowStatus(PatchScreen::Text(TextId::CheckPreDownload));
        SetUpdateStatus(Status::StartUnZip);
    }
}

void UpdateManager::OnSDKPreDownLoadResult(const std::string&, const std::string& md5, std::int64_t fileLength,
                                           int state, std::int64_t, const std::string& fileUri) {
    if (!m_takesArchives || state != REPORT_COMPLETE || md5.empty())
        return;
    // The hash reads the whole file inside this call, so the cheap tests come first.
    if (!FileUtil::IsFileExist(fileUri) || !EqualsIgnoreCase(FileUtil::md5FileStream(fileUri), md5))
        return;
    unzipfileList.push_back(fileUri);
    LogPoint("AddPreDownloadUnZip", "添加预下载资源", fileUri);
    if (unZipTotalSize == 0)
        SetUpdateStatus(Status::StartUnZip);
    // A negative length counts as 0, and the upper bound keeps the sum from overflowing: with 5
    // left to `INT64_MAX`, a length of 10 adds 5.
    unZipTotalSize += std::clamp<std::int64_t>(fileLength, 0, INT64_MAX - unZipTotalSize);
}

void UpdateManager::StartPreDownloadUnZip() {
    // Gives further reports time to arrive. With frames of 0.04 s the sum is 0.04, 0.08, 0.12, so
    // the third frame goes on.
    if ((unzipWaitTimer += Time::DeltaTime()) < REPORT_WAIT_SECONDS)
        return;
    if (updateCallBack)
        updateCallBack("", "", "", 0);
    ShowStatus(PatchScreen::Text(TextId::StartUnzipPreDownload));
    LogPoint("StartPreDownloadUnZip", "开始解压预下载资源");
    // Also closes the intake of archives, so the list copied below is final.
    SetUpdateStatus(Status::UnZipProgress);
    if (unzipfileList.empty())
        return;
    RunWorker([archives = unzipfileList, folder = FolderMod::GetFolder(FolderType::Resources),
               progress = m_unpacking](const std::stop_token& stop) {
        progress->failedArchive = UnpackAll(archives, folder, progress->curUnZipSize, stop);
        // Set after `failedArchive`, which the main thread reads once it has seen this flag.
        progress->isDone = true;
    });
}

void UpdateManager::RefreshUnZipProgress() {
    if (unzipfileList.empty())
        return SetUpdateStatus(Status::LocalVersion);
    // Read before the size, so that the last report, made when this is true, shows the final
    // count.
    const bool isDone = m_unpacking->isDone;
    if (updateCallBack && unZipTotalSize > 0) {
        const float fraction = static_cast<float>(m_unpacking->curUnZipSize) / static_cast<float>(unZipTotalSize);
        updateCallBack(PatchScreen::Text(TextId::UnZipPreDownload), "", "", std::min(fraction, 1.0f));
    }
    if (!isDone)
        return;

    SetUpdateStatus(Status::LocalVersion);
    const std::string& failed = m_unpacking->failedArchive;
    GameSDK::QM_BasesubmitPreDownloadUpdateResult(failed.empty() ? 0 : 1, failed);
    DBUtils::SetGlobalDataBool(HANDLED_KEY, true);
    LogPoint("FinishPreDownloadUnZip", "完成预下载资源解压");
}

void UpdateManager::UnZipFile(const std::string& zipFile, const std::string& dir, const std::string& password,
                              bool overWrite) {
    UnpackArchive(zipFile, dir, password, overWrite,
                  [this](std::size_t size) { m_unpacking->curUnZipSize += static_cast<std::int64_t>(size); });
}

}  // namespace velk
