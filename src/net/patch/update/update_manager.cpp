/*
 * Drives the update as a state machine: `OnUpdate` looks up the current status in a table and runs
 * at most one step a frame, and the steps, buttons and finished workers choose the next through
 * `SetUpdateStatus`. `None` and `Destory` have no entry, so the machine rests there. `OnCreate`
 * and `OnDestroy` frame its life by joining and leaving the global events. Work that can outlast
 * the updater holds a `Ref` that it tests, or a copy of the stop source. The remaining methods are
 * the closing and error steps, and helpers that the other steps share.
 */
#include "net/patch/update/update_manager.h"

#include "app/config/game_config.h"
#include "app/events/common.h"
#include "app/main/main.h"
#include "app/support/d.h"
#include "base/reflection/describe.h"
#include "base/text/parse.h"
#include "base/text/strings.h"
#include "net/patch/back_down_load_mgr.h"
#include "net/patch/patch_screen.h"
#include "platform/analytics/game_sdk_logger.h"
#include "platform/platform_sdk.h"
#include "platform/sdk_events.h"
#include "runtime/assets/built_in.h"
#include "runtime/assets/text_asset.h"
#include "runtime/system/application.h"
#include "runtime/system/device.h"
#include "runtime/system/worker_pool.h"
#include "ui/screens/text_id.h"

namespace velk {

VELK_REGISTER_TYPE(UpdateManager, "UpdateManager").Base<Component>();

void UpdateManager::OnCreate() {
    instance = this;
    SDKEvents::OnSDKPreDownLoadResult += {this, &UpdateManager::OnSDKPreDownLoadResult};
    ZoEGame::Events::Common::OnNetworkOnline += {this, &UpdateManager::OnNetworkOnline};
}

void UpdateManager::OnDestroy() {
    // These events outlive the updater, so each subscription made in `OnCreate` has to be undone
    // here.
    SDKEvents::OnSDKPreDownLoadResult -= {this, &UpdateManager::OnSDKPreDownLoadResult};
    ZoEGame::Events::Common::OnNetworkOnline -= {this, &UpdateManager::OnNetworkOnline};
    updateCallBack = nullptr;
    errorCallBack = nullptr;
    descCallBack = nullptr;
    m_updateFiniahCallback = nullptr;
    // Running jobs share this stop state and see the request through their tokens; nothing here
    // waits for them.
    m_stopWorkers.request_stop();
    m_MtWebClient.reset();
    packageFileList = remoteFileList = downloadedCacheFiles = {};
    localFileList.reset();
    m_set = {};
    updateStatus = Status::Destory;
}

// Does no work itself; the first step runs in the next `OnUpdate`.
void UpdateManager::StartUpdate(Action<> callback) {
    m_updateFiniahCallback = std::move(callback);
    updateStatus = Status::PreDownload;
}

void UpdateManager::SetUpdateStatus(EResourceUpdateStatus status) {
    if (updateStatus != Status::Destory)
        updateStatus = status;
    // From here on a late archive would miss the unpacking, and accepting it could throw the
    // update back to `StartUnZip`. `LocalVersion` is included because the unpacking may be
    // skipped.
    if (status == Status::UnZipProgress || status == Status::LocalVersion)
        m_takesArchives = false;
}

void UpdateManager::OnUpdate() {
    struct Step {
        Status status;
        void (UpdateManager::*run)();
        /// Runs in every frame until it moves on. The others run once.
        bool repeats = false;
    };
    // The search goes by status, so the order of the rows has no effect. A new status needs a row
    // here, or the update stops at it.
    static constexpr Step STEPS[] = {
        {Status::PreDownload, &UpdateManager::CheckPreDownload},
        {Status::StartUnZip, &UpdateManager::StartPreDownloadUnZip, true},
        {Status::UnZipProgress, &UpdateManager::RefreshUnZipProgress, true},
        {Status::LocalVersion, &UpdateManager::CheckLocalVersion},
        {Status::ClearPersistent, &UpdateManager::ClearInvalidAsset},
        {Status::RemoteVersion, &UpdateManager::CheckRemoteVersion},
        {Status::DownloadFileList, &UpdateManager::DownloadUpdateFileList},
        {Status::DownloadStart, &UpdateManager::OnDownloadStart},
        {Status::DownloadProgress, &UpdateManager::WaitForProgress, true},
        {Status::DownloadFinish, &UpdateManager::OnDownloadFinish},
        {Status::DynamicDownload, &UpdateManager::HandOver},
        {Status::Finish, &UpdateManager::OnFinish},
        {Status::DownloadAPK, &UpdateManager::OnDownloadAPK},
        {Status::DownloadRemoteFileListFailed, &UpdateManager::OnDownloadFileListFailed},
        {Status::DownloadFileFailed, &UpdateManager::OnDownloadFileFailed},
        {Status::ErrorCDN, &UpdateManager::OnErrorCDN},
        {Status::ErrorPackageFileList, &UpdateManager::OnErrorPackageFileList},
        {Status::ErrorRachability, &UpdateManager::WaitForNetwork, true},
    };
    const Step* step = std::ranges::find(STEPS, updateStatus, &Step::status);
    if (step == std::end(STEPS))
        return;
    // Comes before the call, because the step may set the next status itself. One that waits
    // leaves `None` standing: when space is short, `OnDownloadStart` shows its dialog once and
    // rests until the button sets `DownloadStart`.
    if (!step->repeats)
        SetUpdateStatus(Status::None);
    (this->*step->run)();
}

void UpdateManager::HandOver() {
    // The callback usually destroys the updater, whose memory lasts until the end of the frame.
    EventExtension::SafeInvoke(m_updateFiniahCallback);
    OnDynamicDownload();
}

void UpdateManager::OnDynamicDownload() {
    PatchScreen::Current().HideRepairButton();
    LogPoint("PlayAndDownloadStart", "边玩边下开始");
    // The list can be missing even after a full update, since `OnDestroy` clears it and the
    // callback in `HandOver` runs first.
    if (!localFileList)
        ReadLocalFileList();
    if (BackDownLoadMgr::_ins)
        BackDownLoadMgr::_ins->IsBackDown = true;
}

void UpdateManager::OnFinish() {
    PatchScreen::Current().HideRepairButton();
    PatchScreen::Current().SetVersion(GameConfig::VERSION_CODE);
    EventExtension::SafeInvoke(m_updateFiniahCallback);
}

void UpdateManager::OnDownloadAPK() {
    LogPoint("NeedGoShopDown", "需要去商店下载最新版本");
    // Serves both buttons, so the dialog offers no way to go on with the old package. Without a
    // store address it quits.
    const Action<> leave = [] {
        GameConfig::UpdateUrl.empty() ? Quit() : Device::Current().OpenAddress(GameConfig::UpdateUrl);
    };
    ShowDialog(PatchScreen::Text(TextId::DownloadNewApk), leave, leave);
}

void UpdateManager::OnDownloadFileListFailed() {
    LogPoint("CheackUpdateReadServerError", "无法获取远端文件列表");
    // The button begins again at pass 0, with the full number of attempts.
    ShowDialog(PatchScreen::Text(TextId::DownloadFileListFailed), {this, &UpdateManager::StartListFetch});
}

void UpdateManager::OnErrorCDN() {
    D::error("<Update> SDK获取的CDN地址错误：{0}", ZoEGame::PlatformSDK::GetCDNPath());
    ShowDialog(PatchScreen::Text(TextId::CDN_ERROR), &Quit);
}

void UpdateManager::OnErrorPackageFileList() {
    D::error("<Update> 安装包内的资源列表加载失败");
    ShowDialog(PatchScreen::Text(TextId::PacketFileListFailed), &Quit);
}

// Reads lines of the form "id-flag", and the first one with this service's id and a numeric flag
// decides. For the id "12", "12-0" gives true, "12-1" gives false, and "12-x" is passed over. A
// missing asset or id gives true.
bool UpdateManager::IsShowDownloadAPK() {
    const auto services = BuiltIn::Load<TextAsset>("ServiceData");
    for (const std::string& line : Split(services ? services->Text() : "", "\n")) {
        const std::vector<std::string> parts = Split(line, "-");
        if (parts.size() >= 2 && parts[0] == ZoEGame::PlatformSDK::Instance()->GetServiceID())
            if (const std::optional<int> flag = TryParse<int>(parts[1]))
                return *flag == 0;
    }
    return true;
}

void UpdateManager::LogPoint(const char* actId, const std::string& actName, const std::string& detail) {
    GameSDKLogger::LogPoint_ActInfo_BeforeEnterGame(actId, actName, detail);
}

void UpdateManager::ShowDialog(const std::string& content, Action<> onConfirm, Action<> onCancel) {
    std::optional<PatchScreen::Button> cancel;
    // An empty `onCancel` leaves `cancel` without a value, and the dialog gets a single button.
    if (onCancel)
        cancel = {PatchScreen::Text(TextId::Cancel), std::move(onCancel)};
    PatchScreen::Current().ShowWarn(PatchScreen::Text(TextId::TIP), content,
                                    {PatchScreen::Text(TextId::Confirm), std::move(onConfirm)}, cancel);
}

void UpdateManager::Quit() {
    Application::Quit();
}

bool UpdateManager::IsOffline() {
    return Main::Inst->NetworkType <= 0;
}

void UpdateManager::ShowStatus(const std::string& text) const {
    if (descCallBack)
        descCallBack(text);
}

Action<> UpdateManager::GoTo(Status status) {
    // The `Ref` is tested when the button is pressed, not when the action is made.
    return [self = Ref(this), status] {
        if (self)
            self->SetUpdateStatus(status);
    };
}

void UpdateManager::RunWorker(Action<const std::stop_token&> job) const {
    // The copied stop source shares its state with `m_stopWorkers`, so the job can still be
    // stopped after the updater's memory is gone.
    WorkerPool::Run([job = std::move(job), stop = m_stopWorkers](const std::stop_token& programEnding) {
        // Passes the end of the program on to the same source, so a job has one token to watch.
        // The registration lasts as long as the job runs.
        const std::stop_callback endToo(programEnding, [&] { stop.request_stop(); });
        job(stop.get_token());
    });
}

}  // namespace velk
