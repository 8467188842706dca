/*
 * Gets the update list from the first CDN that delivers a sound one, and works out from it what to
 * download. The fetch runs on a worker, which posts its result to the main thread; there a failure
 * starts the next pass, and a success stores the text and selects that CDN for the files too.
 * `DownloadUpdateFileList` then parses the text, reads what an earlier run had verified and fills
 * `m_set`, in that order, as each step uses the one before. An empty set records the version at
 * once; otherwise the player may be asked first.
 */
#include "app/config/game_config.h"
#include "app/main/main.h"
#include "app/support/d.h"
#include "base/text/strings.h"
#include "net/patch/download/cdn_request.h"
#include "net/patch/lists/resource_lists.h"
#include "net/patch/patch_screen.h"
#include "net/patch/update/update_manager.h"
#include "platform/platform_sdk.h"
#include "runtime/system/clock.h"
#include "runtime/system/device.h"
#include "ui/screens/text_id.h"

namespace velk {
namespace {

// Passes 0 to 3, each trying the CDNs in order, with a pause before passes 1, 2 and 3.
constexpr int LIST_PASSES = 4;
constexpr double SECONDS_BETWEEN_PASSES = 1;

struct FetchedList {
    std::size_t cdn;
    std::string text;
};

struct ListFetch {
    std::optional<FetchedList> list;
    /// Why each CDN that was tried failed.
    std::vector<std::string> failures;
};

// Returns without a list when every CDN failed or a stop was requested; one bad CDN costs an entry
// in `failures` and no more.
ListFetch FetchFromFirst(const std::vector<std::string>& cdns, const std::string& path, const std::stop_token& stop) {
    ListFetch fetch;
    for (std::size_t cdn = 0; cdn < cdns.size() && !stop.stop_requested(); ++cdn) {
        const std::string url = cdns[cdn] + path;
        try {
            std::string text = UpdateManager::FastStrFileGetWWW(url, stop);
            // A damaged list is no list: it would leave files out, or fetch what nobody has.
            UpdateList::ParseChecked(text);
            fetch.list = FetchedList{cdn, std::move(text)};
            break;
        } catch (const Exception& error) {
            fetch.failures.push_back(url + ": " + error.Message());
        }
    }
    return fetch;
}

// Anything but a local network counts as costly, except on Windows and in the editor, which are
// never asked.
bool MayCostThePlayer() {
    const Device& device = Device::Current();
    const bool isWorkstation = device.Platform() == PlatformKind::Windows || device.Platform() == PlatformKind::Editor;
    return !isWorkstation && device.GetReachability() != Reachability::LocalNetwork;
}

}  // namespace

std::string UpdateManager::FastStrFileGetWWW(const std::string& url, const std::stop_token& stop) {
    const HttpResponse head = Http::Fetch(CdnRequest::Head(url), stop);
    if (head.status == 204)
        return "";
    if (head.status != 200)
        CdnRequest::ThrowStatus(head.status);
    // The length is what exposes a body that was cut short, so an answer without one cannot be
    // used.
    if (!head.contentLength)
        throw IOException("The server states no length.");
    // A published list holds at least its digest line, so an empty one went wrong on its way; only a 204 is no list.
    if (*head.contentLength < 1)
        throw IOException("The server offers an empty list.");

    const HttpResponse answer = Http::Fetch(CdnRequest::Get(url), stop);
    if (IsErrorCode(answer.status))
        CdnRequest::ThrowStatus(answer.status);
    // Compared before the byte order mark is removed, since the announced length includes it: 103
    // bytes with a mark of 3 pass and give a text of 100.
    if (std::ssize(answer.body) != *head.contentLength)
        throw IOException("The body does not have the announced length.");
    return std::string(WithoutByteOrderMark(answer.body));
}

void UpdateManager::CheckUpdate() {
    ShowStatus(PatchScreen::Text(TextId::CheckUpdate));
    resourceVersion = GameConfig::VERSION_SHOW;
    LogPoint("CheackUpdateStart", "检查更新开始");
    if (!ZoEGame::PlatformSDK::GetCDNPath().empty())
        return StartListFetch();
    LogPoint("CheackUpdateReadCDNError", "CDN地址为空");
    SetUpdateStatus(Status::ErrorCDN);
}

void UpdateManager::StartListFetch() {
    LogPoint("StartDownloadRemoteFileList", "开始下载远端文件列表");
    DownloadRemoteFileList(0);
}

void UpdateManager::DownloadRemoteFileList(int pass) {
    cdnURLList = Split(ZoEGame::PlatformSDK::GetCDNPath(), ",");
    const std::string path = "/" + Main::platformName + "/" + GameConfig::VERSION_SHOW + "/update.txt";
    // The worker gets copies of the CDNs and the path, and leaves `self` alone until it is back on
    // the main thread, because the updater may be destroyed meanwhile.
    RunWorker([self = Ref(this), cdns = cdnURLList, path, pass](const std::stop_token& stop) {
        if (pass > 0)
            Clock::Current().Sleep(SECONDS_BETWEEN_PASSES, stop);
        // The capture's initializer runs here, on the worker, so the blocking fetch is over before
        // anything is posted to the main thread.
        Main::RunOnMainThread([self, pass, fetch = FetchFromFirst(cdns, path, stop)] {
            if (!self)
                return;
            for (const std::string& failure : fetch.failures)
                D::warn("<Update> {0}", failure);
            if (!fetch.list)
                return self->OnListPassFailed(pass);
            self->fileListText = fetch.list->text;
            self->UseCdn(fetch.list->cdn);
            self->SetUpdateStatus(Status::DownloadFileList);
        });
    });
}

void UpdateManager::OnListPassFailed(int pass) {
    // Being offline ends the attempts at once, as further passes would fail in the same way.
    if (pass + 1 == LIST_PASSES || IsOffline())
        SetUpdateStatus(Status::DownloadRemoteFileListFailed);
    else
        DownloadRemoteFileList(pass + 1);
}

void UpdateManager::UseCdn(std::size_t index) {
    // An index past the end wraps to the first CDN: with two CDNs, `cdnIdx + 1` after the second
    // is 2 and becomes 0.
    cdnIdx = index < cdnURLList.size() ? index : 0;
    cdnDownloadURL = At(cdnURLList, static_cast<long long>(cdnIdx)) + "/" + Main::platformName;
}

void UpdateManager::ParseRemoteFileList(std::string_view text, DownloadFileMap& map) {
    map = UpdateList::Parse(text);
}

// `std::exchange` empties the member, and its temporary lives until the parser returns, so the
// view passed to it stays valid.
void UpdateManager::DownloadUpdateFileList() {
    // The worker has checked the list whole.
    ParseRemoteFileList(std::exchange(fileListText, {}), remoteFileList);
    LogPoint("ParseRemoteFileList", "解析远端文件列表");
    ParseDownloadedFile();
    CalculationDownloadList();
    if (!m_set.downloadList.empty())
        return AskToDownload();
    SaveLocalVersion();
    SetUpdateStatus(Status::DynamicDownload);
}

void UpdateManager::ParseDownloadedFile() {
    ShowStatus(PatchScreen::Text(TextId::CheckLoadDownloadFile));
    LogPoint("BeginUpdateCheackTemp", "检测本地是否存在下载临时文件");
    downloadedCacheFiles = TemporaryList::Read();
    if (TemporaryList::Exists())
        LogPoint("BeginUpdateCheackTempOK", "创建下载临时文件成功");
}

void UpdateManager::CalculationDownloadList() {
    // `Calculate` changes this list in place through a reference, so it has to exist before the
    // call.
    if (!localFileList)
        ReadLocalFileList();
    m_set = DownloadSet::Calculate(remoteFileList, {.version = localVersion[2],
                                                    .inside = packageFileList,
                                                    .cached = downloadedCacheFiles,
                                                    .local = *localFileList});
}

void UpdateManager::AskToDownload() {
    PatchScreen::Current().SetRemoteVersion(GameConfig::VERSION_SHOW);
    LogPoint("CheackUpdateEnd", "检查更新结束", "下载文件总大小:" + ToText(m_set.downloadTotalSize));
    // The player sees what is still to come, while the log has the full size: of 30 MiB with 10
    // verified, the text says 20.
    const std::string size =
        PatchScreen::Text(TextId::DownloadSize, static_cast<float>(m_set.RemainingSize()) / (1 << 20));
    if (MayCostThePlayer())
        return ShowDialog(size, GoTo(Status::DownloadStart), &Quit);
    ShowStatus(size);
    SetUpdateStatus(Status::DownloadStart);
}

}  // namespace velk
