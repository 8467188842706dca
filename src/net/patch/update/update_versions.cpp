/*
 * Settles which resource version the client runs on and what the update does next. A package newer
 * than the stored version leads to ClearPersistent; otherwise the inside list is loaded at once.
 * File loads end in callbacks that pass control on until the status is RemoteVersion, and the
 * remote comparison then picks a new APK, an update or the dynamic download. The steps share
 * localFileList and packageFileList, and the latter is refilled from a second file on the way, so
 * their order matters.
 */
#include "app/config/game_config.h"
#include "app/storage/db_utils.h"
#include "app/support/d.h"
#include "app/util/asset_utils.h"
#include "base/text/parse.h"
#include "base/text/strings.h"
#include "engine/core/sys_conf.h"
#include "net/patch/lists/resource_lists.h"
#include "net/patch/patch_screen.h"
#include "net/patch/update/update_manager.h"
#include "runtime/system/application.h"
#include "ui/screens/text_id.h"

namespace velk {
namespace {

using ZoEngine::SysConf;

constexpr const char* VERSION_KEY = "ResourceVersion";

}  // namespace

// Fills `version` only when the text has as many parts as the span and each is a number: "1.2.3"
// gives 1, 2 and 3, while "1.2" or "1.x.3" is logged and leaves the old numbers.
void UpdateManager::ParseVersion(std::string_view text, std::span<int> version) {
    if (text.empty() || version.empty())
        return;
    const std::vector<std::string> parts = Split(text, ".");
    std::vector<int> numbers;
    for (const std::string& part : parts)
        if (const std::optional<int> number = TryParse<int>(part))
            numbers.push_back(*number);
    if (parts.size() != version.size() || numbers.size() != parts.size())
        return D::error("<Update>版本号长度不对 {0}", text);
    std::ranges::copy(numbers, version.begin());
}

std::string UpdateManager::GetStreamingAssetsPath(const std::string& fileName) {
    return Application::PackageFolder + "/" + fileName;
}

void UpdateManager::ParseFileList(std::string_view text, DownloadFileMap& map) {
    map = FullList::Parse(text);
}

void UpdateManager::CheckLocalVersion() {
    lastDownloadSize = 0;
    LogPoint("LocalAssertVerGetStart", "获取本地资源版本开始");
    ParseVersion(GameConfig::VERSION_CODE, packetVersion);
    // With nothing stored, the -1 is below a packaged third number of 0 or more. For a package
    // 1.2.0, -1 < 0 holds, so a first run takes 1.2.0 as its local version.
    resourceVersion = DBUtils::GetGlobalDataString(VERSION_KEY, "0.0.-1");
    ParseVersion(resourceVersion, localVersion);

    if (localVersion[2] < packetVersion[2]) {
        localVersion = packetVersion;
        resourceVersion = GameConfig::VERSION_CODE;
        SetUpdateStatus(Status::ClearPersistent);
    } else {
        ReadInsideFileList();
    }
    PatchScreen::Current().SetVersion(resourceVersion);
    ShowStatus(PatchScreen::Text(TextId::LocalVersion, resourceVersion));
    LogPoint("LocalAssertVerGetEnd", "获取本地资源版本结束", "获取本地版本:" + resourceVersion);
}

void UpdateManager::ClearInvalidAsset() {
    LogPoint("ClearPersistentPathInvalidAsset", "清除沙箱路径下老版本的资源");
    // The local list must be in memory before the package list arrives, since OnPackageFileList
    // compares the two.
    ReadLocalFileList();
    ReadPackageFileList();
}

void UpdateManager::ReadLocalFileList() {
    LogPoint("ReadlocalFileList", "读取本地文件列表");
    const std::string text = FullList::ReadLocalText();
    // The optional is filled even when the text is empty, so later tests of localFileList count
    // the list as read.
    ParseFileList(text, localFileList.emplace());
    if (text.empty())
        LogPoint("ReadlocalFileListError", "读取文件错误", "边玩边下读取文件错误:" + FullList::LocalPath());
    else
        LogPoint("ReadlocalFileListOK", "解析本地文件列表");
}

void UpdateManager::ReadPackageFileList() {
    const std::string path = GetStreamingAssetsPath(SysConf::FILELIST);
    LogPoint("ReadPackageFileList", "读取安装包文件列表" + path);
    AssetUtils::LoadText(path, {this, &UpdateManager::OnPackageFileList});
}

void UpdateManager::OnPackageFileList(const std::optional<std::string>& text) {
    if (updateStatus == Status::Destory)
        return;
    // Missing and empty text both stop the chain here, before a local file can be deleted.
    if (!text || text->empty()) {
        D::error("<Update> 包内资源列表文件加载失败 {0}", GetStreamingAssetsPath(SysConf::FILELIST));
        SetUpdateStatus(Status::ErrorPackageFileList);
        return LogPoint("ReadPackageFileListError", "读取安装包文件列表错误");
    }
    ParseFileList(*text, packageFileList);
    LogPoint("ReadPackageFileListOK", "解析安装包文件列表");
    // Has to come before ReadInsideFileList, which empties the packageFileList that this compares
    // with.
    DeleteLocalFileList();
    ReadInsideFileList();
}

// Deletes only what both lists name with differing content. If the package has a and b, the local
// list a, b and c, and only b differs, then b goes while a and c stay.
void UpdateManager::DeleteLocalFileList() {
    if (!localFileList)
        return;
    for (const auto& [name, packaged] : packageFileList) {
        if (const DownloadFile* local = localFileList->TryGet(name); local && !local->HasSameContent(packaged)) {
            // `local` dangles after the erase, but `name` belongs to packageFileList and is still
            // good for the deletion.
            localFileList->erase(name);
            DeleteResource(name);
        }
    }
}

void UpdateManager::ReadInsideFileList() {
    // Emptied first, so that a failed load leaves no entries of the earlier list behind.
    packageFileList.clear();
    AssetUtils::LoadText(GetStreamingAssetsPath(SysConf::INSIDE_FILELIST), {this, &UpdateManager::OnInsideFileList});
}

void UpdateManager::OnInsideFileList(const std::optional<std::string>& text) {
    if (!text || text->empty())
        D::error("<Update> 安装包内资源列表文件加载失败 {0}", GetStreamingAssetsPath(SysConf::INSIDE_FILELIST));
    else
        ParseFileList(*text, packageFileList);
    SetUpdateStatus(Status::RemoteVersion);
}

// Local 1.2.5 against remote 1.3.0 needs a new APK, and against 1.2.7 an update. Against 1.2.5 the
// start-up files decide, and only then does IsInstallWhole run.
void UpdateManager::CheckRemoteVersion() {
    LogPoint("ServerAssertVerGetStart", "获取远端资源版本开始");
    ParseVersion(GameConfig::VERSION_SHOW, remoteVersion);
    if (localVersion[0] < remoteVersion[0] || localVersion[1] < remoteVersion[1])
        return SetUpdateStatus(Status::DownloadAPK);

    LogPoint("ServerAssertVerGetEnd", "获取远端资源版本结束", "远端版本：" + ToText(remoteVersion[2]));
    ShowStatus(PatchScreen::Text(TextId::RemoteVersion, remoteVersion[2]));
    // The list of an older version would record that version and put its files in place of newer ones.
    if (localVersion[2] < remoteVersion[2] || (localVersion[2] == remoteVersion[2] && !IsInstallWhole()))
        return CheckUpdate();
    ShowStatus(PatchScreen::Text(TextId::NotUpdate));
    SetUpdateStatus(Status::DynamicDownload);
}

bool UpdateManager::IsInstallWhole() {
    // CheckLocalVersion goes past the local list when the package is not newer, so it may still be
    // unread here.
    if (!localFileList)
        ReadLocalFileList();
    for (const auto& [name, file] : *localFileList) {
        if (file.tpe == DownloadFile::START_UP_TYPE && !DownloadSet::IsInPlace(file, packageFileList)) {
            D::warn("<Update> '{0}' is missing or damaged, so the update list of {1} is fetched to mend it.", name,
                    GameConfig::VERSION_SHOW);
            return false;
        }
    }
    return true;
}

void UpdateManager::SaveLocalVersion() {
    // VERSION_CODE moves on only together with a saved list.
    if (localFileList) {
        FullList::SaveLocal(*localFileList);
        GameConfig::VERSION_CODE = GameConfig::VERSION_SHOW;
    }
    // First, so that a kill between the two can't leave the new version with the old one's "all done".
    DBUtils::SetGlobalDataBool("BackDownLoadOK", false);
    DBUtils::SetGlobalDataString(VERSION_KEY, resourceVersion);
    PatchScreen::Current().SetVersion(GameConfig::VERSION_SHOW);
    PatchScreen::Current().SetRemoteVersion("");
}

}  // namespace velk
