/*
 * Brings the configuration database from a packed resource, or from bytes at hand, to an open
 * connection. `LoadSQLite` starts an asynchronous load, `OnLoadFile` receives the asset and writes
 * it out, and `OpenInstalledFile` opens the file and tells the listeners. The direct installs
 * close the old connection first and then join the same last step.
 */
#include "config/sqlite_load.h"

#include "app/events/common.h"
#include "app/support/d.h"
#include "base/io/file.h"
#include "base/reflection/type_of.h"
#include "config/database/sqlite_helper.h"
#include "config/param_utils.h"
#include "engine/core/zoe_root.h"
#include "runtime/assets/text_asset.h"
#include "runtime/system/application.h"

namespace velk {
namespace {

using SqliteDriver::SQLiteHelper;

ZoEngine::IResLoader* resLoader = nullptr;

// The pointer is cleared before `Release` runs, so a repeated or nested call finds null and does
// nothing.
void ReleaseLoader() {
    if (ZoEngine::IResLoader* loader = std::exchange(resLoader, nullptr))
        loader->Release();
}

std::string InstalledPath() {
    return Application::DataFolder + "/" + SQLiteLoad::writeName;
}

void OpenInstalledFile() {
    SQLiteHelper::Initialize(
        InstalledPath(), [](const std::string&) {}, [](const std::string& text) { D::error(text); });
    // Both flags follow the real state: after a failed open `resLoaded` is false, and `LoadSQLite`
    // can be tried again.
    SQLiteLoad::resLoaded = SQLiteLoad::isInitSQL = SQLiteHelper::IsOpen();
    if (!SQLiteLoad::isInitSQL)
        return;

    if (SQLiteLoad::OnLoadCachedConfigFinished)
        SQLiteLoad::OnLoadCachedConfigFinished();
    ZoEGame::Events::Common::OnSQLConfigLoaded.SafeInvoke();
}

// Runs before `OnSQLConfigLoaded` is raised, so that event's listeners don't read parameters
// converted from the old database.
void DropCaches() {
    ZoEGame::ParamUtils::Clear();
    ZoEGame::Events::Common::OnSqlConfigReload.SafeInvoke();
}

}  // namespace

void SQLiteLoad::LoadSQLite(Action<> OnLoadFinish) {
    if (resLoaded)
        return;
    OnLoadCachedConfigFinished = std::move(OnLoadFinish);
    ReleaseLoader();
    resLoader = ZoEngine::ZoERoot::ResMgr().LoadAssetAsync(loadName, TypeOf<TextAsset>(), &OnLoadFile,
                                                           ZoEngine::LoadPriority::Default);
}

void SQLiteLoad::OnLoadFile(const std::string& name, const Ref<Object>& obj) {
    if (name != loadName)
        return;
    const Ref<TextAsset> asset = obj.As<TextAsset>();
    if (!asset) {
        D::error("text asset is null");
        return;
    }
    File::Replace(InstalledPath(), asset->GetBytes());
    ReleaseLoader();
    OpenInstalledFile();
}

void SQLiteLoad::ReloadSqlite() {
    resLoaded = false;
    LoadSQLite(&DropCaches);
}

void SQLiteLoad::OnLoadFileFromStreamingAsset(ByteView bytes) {
    CloseSQLite();
    File::Replace(InstalledPath(), bytes);
    OpenInstalledFile();
}

void SQLiteLoad::LoadSQLiteEditor(const std::string& dataPath) {
    OnLoadFileFromStreamingAsset(File::ReadBytes(dataPath + "/Res/Config/" + loadName));
}

void SQLiteLoad::CloseSQLite() {
    ReleaseLoader();
    resLoaded = false;
    if (std::exchange(isInitSQL, false))
        SQLiteHelper::CloseSql();
}

}  // namespace velk
