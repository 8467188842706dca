/*
 * Downloads the listed resource files one at a time while the program runs. InitBackDownload
 * checks what earlier runs left and queues the rest in a fast and a normal queue; OnUpdate then
 * drives the work. DownLoadFile picks the next name, the loader fetches it into the temp folder,
 * OnLoadOK notes the result, and a later OnUpdate checks the file, moves it into place and calls
 * whoever waits for it. A file known to m_Dic stays queued until it is done, so failures are
 * picked up again. An empty mz_OnDownLoadFileName means that no transfer runs.
 */
#include "net/patch/back_down_load_mgr.h"

#include <algorithm>

#include "app/events/common.h"
#include "app/main/main.h"
#include "app/storage/db_utils.h"
#include "app/support/d.h"
#include "base/io/file.h"
#include "base/io/path.h"
#include "base/reflection/describe.h"
#include "base/text/strings.h"
#include "engine/core/engine_delegate.h"
#include "net/patch/lists/resource_lists.h"
#include "platform/analytics/game_sdk_logger.h"
#include "platform/platform_sdk.h"
#include "runtime/scene/time.h"
#include "runtime/system/device.h"

namespace velk {
namespace {

using ZoEGame::PlatformSDK;
using ZoEngine::EngineDelegate;
using CommonEvents = ZoEGame::Events::Common;

constexpr const char* TEMP_FOLDER = "temp/";
constexpr const char* DONE_KEY = "BackDownLoadOK";
constexpr int MAX_RETRIES = 3;
constexpr float STALL_SECONDS = 30;

void ReportFailure(const std::string& url, const char* reason) {
    GameSDKLogger::LogPointBackDownBySDK("3", url, reason);
}

BackgroundList::Digests ReadFinishedFiles() {
    try {
        return BackgroundList::Read();
    } catch (const Exception& error) {
        D::exception(error);
        return {};
    }
}

/// Whether an earlier run finished the file. A copy that can't be the right one is deleted.
bool CheckLocalCopy(const DownloadFile& file, const std::string* recordedMd5) {
    // Three outcomes: a wrong size or a different digest means deletion, the right size without a
    // record is kept but still queued, and the right size with an equal digest is done.
    // DownLoadFile checks a kept copy before it fetches anything.
    const bool mayBeRight = file.HasSizeOf(ResourcePath(file.name)) && (!recordedMd5 || *recordedMd5 == file.md5);
    if (!mayBeRight)
        DeleteResource(file.name);
    return mayBeRight && recordedMd5;
}

}  // namespace

VELK_REGISTER_TYPE(BackDownLoadMgr, "BackDownLoadMgr").Base<Component>();

void BackDownLoadMgr::OnCreate() {
    _ins = this;
    EngineDelegate::IsDownloaded += {this, &BackDownLoadMgr::IsDownloaded};
    EngineDelegate::DownloadAssetBundle += {this, &BackDownLoadMgr::SetFileFast};
    CommonEvents::OnNetworkOnline += {this, &BackDownLoadMgr::OnNetworkOnline};
}

void BackDownLoadMgr::OnDestroy() {
    // The delegates hold this object's address, so the same pairs must come off before it goes.
    EngineDelegate::IsDownloaded -= {this, &BackDownLoadMgr::IsDownloaded};
    EngineDelegate::DownloadAssetBundle -= {this, &BackDownLoadMgr::SetFileFast};
    CommonEvents::OnNetworkOnline -= {this, &BackDownLoadMgr::OnNetworkOnline};
    m_Loader0.Destroy();
}

void BackDownLoadMgr::InitBackDownload(const std::vector<DownloadFile>* aBackDownLoadList) {
    if (aBackDownLoadList)
        InitBackDownload(*aBackDownLoadList);
}

void BackDownLoadMgr::InitBackDownload(const std::vector<DownloadFile>& aBackDownLoadList) {
    const BackgroundList::Digests finished = ReadFinishedFiles();
    int pending = 0;
    for (const DownloadFile& file : aBackDownLoadList) {
        // AddLoadFile throws on such a name, which would end the whole loop.
        if (!Path::IsSafeName(file.name))
            continue;
        const bool isDone = CheckLocalCopy(file, finished.TryGet(file.name));
        AddLoadFile(file.name, false, file, isDone);
        pending += !isDone;
    }

    SetDownloadOK(pending == 0);
    if (pending == 0) {
        // With the list empty, IsDownloaded answers true for any name.
        m_Dic.clear();
        return GameSDKLogger::LogPoint_ActInfo_BeforeEnterGame("PlayAndDownloadEndNoNeed", "边玩边下没有需要下载的",
                                                               "");
    }
    GameSDKLogger::LogPoint_ActInfo_BeforeEnterGame("PlayAndDownloadEndNeed", "边玩边下需要下载",
                                                    "需要后台下载的数量：" + ToText(pending));
    GameSDKLogger::LogPointBackDownBySDK("1", PlatformSDK::GetCDNPath(), "");
}

std::shared_ptr<DownLoadInfo> BackDownLoadMgr::AddLoadFile(const std::string& FileName, bool isFast,
                                                           const DownloadFile& dF, bool isDownLoadOK) {
    // A repeated name returns the entry already there, so its size is counted once in m_AllSize.
    if (auto known = m_Dic.GetOrDefault(FileName))
        return known;
    if (!Path::IsSafeName(FileName))
        throw ArgumentException("The name '" + FileName + "' would leave the resource folder.", "FileName");

    const auto info = std::make_shared<DownLoadInfo>(DownLoadInfo{.mz_FileName = FileName,
                                                                  .size = dF.size,
                                                                  .md5 = dF.md5,
                                                                  .m_isFast = isFast,
                                                                  .m_isLoadOk = isDownLoadOK,
                                                                  .resVer = dF.verStr});
    m_AllSize += dF.size;
    if (isDownLoadOK)
        m_DloadSize += dF.size;
    else
        MoveToEndOfQueue(*info);
    isBackDownload = true;
    m_Dic.Add(FileName, info);
    return info;
}

void BackDownLoadMgr::Clear() {
    m_Dic.clear();
    m_DownLoadList.clear();
    m_FastDownLoadList.clear();
    m_LoadOKList.clear();
    m_Loader0.Destroy();
    m_AllSize = m_DloadSize = 0;
    // Set directly and not through SetDownloadOK, so the stored flags keep their values.
    m_isStart = isBackDownload = IsStartup = IsDownloadOK = IsDownloadStart = false;
    m_isStopNormal = true;
    mz_OnDownLoadFileName = mz_DownLoadUrl = ms_urlList = "";
}

bool BackDownLoadMgr::IsDownloaded(const std::string& abName) const {
    const auto* info = m_Dic.TryGet(abName);
    // An unknown name counts as present, since it is not one of the files handled here. A true
    // answer therefore does not mean that m_Dic has an entry, whereas false does.
    return !info || (*info)->m_isLoadOk;
}

void BackDownLoadMgr::SetFileFast(const std::string& FileName, const Action<>& Act) {
    const auto info = m_Dic.GetOrDefault(FileName);
    if (IsDownloadOK)
        D::error("<BackDownLoadMgr>.SetFileFast " + FileName + " 资源已经下载完成");
    else if (!info)
        D::error("<BackDownLoadMgr>.SetFileFast {0} 不是边玩边下资源", FileName);
    // Nothing will be downloaded in these cases, so the caller goes on at once; otherwise Act
    // waits in m_Act for MarkDone.
    if (IsDownloadOK || !info || info->m_isLoadOk)
        return EventExtension::SafeInvoke(Act);

    info->m_Act += Act;
    // Only the first fast request moves the file and changes the speed; later ones just add their
    // Act.
    if (!std::exchange(info->m_isFast, true)) {
        MoveToEndOfQueue(*info);
        m_Loader0.SetSpeed(-1);
    }
}

void BackDownLoadMgr::SetDownloadOK(bool value) {
    IsDownloadOK = value;
    DBUtils::SetGlobalDataBool(DONE_KEY, value);
}

void BackDownLoadMgr::SetDownloadOK(bool value, int sn) {
    // For sn 12 the key is BackDownLoadOK12; IsDownloadOK stays as it is.
    DBUtils::SetGlobalDataBool(DONE_KEY + ToText(sn), value);
}

void BackDownLoadMgr::SetDownloadStart(bool value) {
    IsDownloadStart = value;
    DBUtils::SetGlobalDataBool("BackDownLoadStart", value);
}

float BackDownLoadMgr::_DownLoadPer() const {
    return m_AllSize == 0 ? 1 : static_cast<float>(_DownLoadSize()) / static_cast<float>(m_AllSize);
}

int BackDownLoadMgr::_NetState() {
    const Reachability network = Device::Current().GetReachability();
    return network == Reachability::Carrier ? 0 : network == Reachability::LocalNetwork ? 1 : -1;
}

void BackDownLoadMgr::DebugLog() const {
    if (!isNetwork)
        D::error("<BackDownload> 网络连接断开");
    else if (mz_OnDownLoadFileName.empty())
        D::error("<BackDownload> 当前网络下载文件为空");
    else
        m_Loader0.DebugLog();
}

void BackDownLoadMgr::DebugLogReset() {
    // If the network was marked as off, marking it on is enough and OnUpdate carries on. Otherwise
    // the current transfer is dropped and the first file that may load is started.
    if (!std::exchange(isNetwork, true))
        return;
    if (!std::exchange(mz_OnDownLoadFileName, "").empty())
        m_Loader0.Clear(true);
    DownLoadFile();
}

void BackDownLoadMgr::WriteCacheFile(const DownLoadInfo& info) {
    BackgroundList::Append(info.mz_FileName, info.md5, info.size);
}

void BackDownLoadMgr::OnUpdate() {
    if (!isNetwork || IsDownloadOK)
        return;
    // Before the first StartLoad, a waiting fast file is what sets the work going here, with
    // normal files held back.
    if (!m_isStart) {
        if (mz_OnDownLoadFileName.empty() && !m_FastDownLoadList.empty())
            StartLoad(true);
        return;
    }

    if (!m_LoadOKList.empty())
        OnLoadOKFinish();
    if (!mz_OnDownLoadFileName.empty()) {
        WatchForStall();
    } else {
        speed0Time = 0;
        if (!m_FastDownLoadList.empty() || (!m_DownLoadList.empty() && !m_isStopNormal))
            StartLoad(m_isStopNormal);
    }
    // A fetched file still has its name in a queue, so the end is not reached before it has been
    // checked.
    if (IsStartup && m_FastDownLoadList.empty() && m_DownLoadList.empty() && mz_OnDownLoadFileName.empty())
        FinishAll();
}

void BackDownLoadMgr::WatchForStall() {
    // Any change is progress: the count falls back when a transfer resumes.
    if (const std::int64_t progress = _DownLoadSize(); progress != lastDownloadSize) {
        lastDownloadSize = progress;
        speed0Time = 0;
    } else if ((speed0Time += Time::DeltaTime()) > STALL_SECONDS) {
        speed0Time = 0;
        // Over 30 seconds of frame time have passed without a changed size. The stalled file is
        // still queued, so DownLoadFile can pick it again.
        m_Loader0.Destroy();
        m_Loader0.SetSpeed(m_DownLoadSpeed);
        mz_OnDownLoadFileName.clear();
        DownLoadFile();
    }
}

void BackDownLoadMgr::FinishAll() {
    m_Dic.clear();
    m_isStart = false;
    m_Loader0.Clear(true);
    SetDownloadOK(true);
    GameSDKLogger::LogPointBackDownBySDK("2", ms_urlList, "");
}

void BackDownLoadMgr::StartLoad(bool isPauseNormal) {
    Directory::Create(ResourcePath(TEMP_FOLDER));
    m_isStart = true;
    m_isStopNormal = isPauseNormal;
    // Holding back normal files also stops the running transfer, so a fast one can take its place;
    // with false, a running transfer is left to finish.
    if (isPauseNormal) {
        m_Loader0.Stop();
        mz_OnDownLoadFileName.clear();
    } else {
        SetDownloadOK(false);
        SetDownloadStart(true);
    }
    if (mz_OnDownLoadFileName.empty())
        DownLoadFile();
}

void BackDownLoadMgr::DownLoadFile() {
    const bool isFast = !m_FastDownLoadList.empty();
    if (!isFast && (m_DownLoadList.empty() || m_isStopNormal))
        return;
    const std::string name = *(isFast ? m_FastDownLoadList : m_DownLoadList).begin();
    // The file has arrived and waits for OnLoadOKFinish; fetching it again would overlap with that
    // check.
    if (std::ranges::find(m_LoadOKList, name) != m_LoadOKList.end())
        return;
    const auto info = m_Dic.GetOrDefault(name);
    if (!info)
        return Dequeue(name);

    // A copy kept by CheckLocalCopy is accepted here without a transfer; OnUpdate then finds no
    // running name and starts the next file.
    if (info->Matches(ResourcePath(name))) {
        MarkDone(*info);
        return CommonEvents::OnLoadOKFinish.SafeInvoke();
    }
    DeleteResource(name);
    StartTransfer(*info, isFast ? 0 : m_DownLoadSpeed);
}

void BackDownLoadMgr::StartTransfer(DownLoadInfo& info, int speed) {
    mz_OnDownLoadFileName = info.mz_FileName;
    info.m_isOnLoad = true;
    if (ms_urlList.empty())
        ms_urlList = PlatformSDK::GetCDNPath();
    const std::vector<std::string> ms_urls = Split(ms_urlList, ",");
    // Failed checks rotate through the addresses: with two in the list, counts 0, 1 and 2 choose
    // the first, the second and the first again.
    mz_DownLoadUrl =
        Format("{0}/{1}/{2}/", ms_urls[info.loadFailedNum % ms_urls.size()], Main::platformName, info.resVer);
    m_Loader0.DownloadFileCompleted = {this, &BackDownLoadMgr::OnLoadOK};
    m_Loader0.DownloadFileAsync(mz_DownLoadUrl, info.mz_FileName, ResourcePath(TEMP_FOLDER), speed);
}

void BackDownLoadMgr::OnLoadOK(const std::string& Name, NotifyConstState state, const std::string&) {
    mz_OnDownLoadFileName.clear();
    if (state == NotifyConstState::Success)
        return m_LoadOKList.push_back(Name);

    ReportFailure(mz_DownLoadUrl + Name,
                  state == NotifyConstState::NotExist ? "NotifyConstState.NotExist" : "NotifyConstState.OtherError");
    Dequeue(Name);
    // IsDownloaded is true for unknown names, so at() is reached just for an existing entry.
    if (!IsDownloaded(Name))
        MoveToEndOfQueue(*m_Dic.at(Name));
    DeleteResource(TEMP_FOLDER + Name);
}

void BackDownLoadMgr::OnLoadOKFinish() {
    const std::string name = m_LoadOKList.front();
    m_LoadOKList.erase(m_LoadOKList.begin());
    const auto info = m_Dic.GetOrDefault(name);
    const std::string fetched = ResourcePath(TEMP_FOLDER + name);
    if (!info) {
        ReportFailure(ms_urlList + name, "下载失败：不是边玩边下资源");
    } else if (info->m_isLoadOk) {
        ReportFailure(ms_urlList + name, "下载失败：下载重复");
        Dequeue(name);
        DownLoadFile();
    } else if (!File::Exists(fetched)) {
        // The name is still queued, so a later OnUpdate can fetch it again.
        ReportFailure(ms_urlList + name, "下载失败：本地不存在");
    } else if (info->Matches(fetched)) {
        Install(*info);
    } else {
        Reject(*info);
    }
}

void BackDownLoadMgr::Install(DownLoadInfo& info) {
    const std::string fetchedName = TEMP_FOLDER + info.mz_FileName;
    const std::string target = ResourcePath(info.mz_FileName);
    try {
        Directory::Create(Path::Folder(target));
        if (info.Matches(target))
            DeleteResource(fetchedName);
        else
            File::Move(ResourcePath(fetchedName), target);
    } catch (const IOException& error) {
        D::exception(error);
        // Requeued for another attempt, which begins with a fresh download as the fetched copy is
        // deleted.
        MoveToEndOfQueue(info);
        return DeleteResource(fetchedName);
    }
    // Comes before DownLoadFile, because it dequeues the name that would otherwise be chosen
    // again.
    MarkDone(info);
    DownLoadFile();
    CommonEvents::OnLoadOKFinish.SafeInvoke();
}

void BackDownLoadMgr::Reject(DownLoadInfo& info) {
    ReportFailure(ms_urlList + info.mz_FileName, "下载失败：MD5校验失败");
    DeleteResource(TEMP_FOLDER + info.mz_FileName);
    // The count goes to 1, 2 and 3 over three retries; a fourth failed check sends the file to the
    // end of its queue and sets the count back to 0.
    if (info.loadFailedNum < MAX_RETRIES) {
        // Counted afterwards, so the first retry asks the same CDN again.
        DownLoadFile();
        ++info.loadFailedNum;
    } else {
        MoveToEndOfQueue(info);
        mz_OnDownLoadFileName.clear();
        info.loadFailedNum = 0;
    }
}

void BackDownLoadMgr::MarkDone(DownLoadInfo& info) {
    // The file is in place, and without its record the next run merely checks it again.
    Log::Guard([&] { WriteCacheFile(info); });
    // Set before the callbacks run, so a SetFileFast made from one of them is answered at once
    // instead of waiting. The exchange below empties m_Act first, so a callback is not called
    // twice.
    info.m_isLoadOk = true;
    Dequeue(info.mz_FileName);
    m_DloadSize += info.size;
    EventExtension::SafeInvoke(std::exchange(info.m_Act, {}));
}

void BackDownLoadMgr::Dequeue(const std::string& name) {
    m_FastDownLoadList.erase(name);
    m_DownLoadList.erase(name);
}

void BackDownLoadMgr::MoveToEndOfQueue(const DownLoadInfo& info) {
    // Taken out of both queues first, so a name that has become fast does not stay in the normal
    // one.
    Dequeue(info.mz_FileName);
    (info.m_isFast ? m_FastDownLoadList : m_DownLoadList).insert(info.mz_FileName);
}

}  // namespace velk
