#pragma once

#include <string>

#include "base/bytes.h"
#include "base/delegate.h"

namespace velk {

class Object;
template <class T>
class Ref;

/// Installs the packed configuration database in the data folder and opens it. Main thread only.
///
/// The file is replaced whole, so a kill leaves the old database or the new; a file error reaches the caller. An
/// install ends by calling `OnLoadCachedConfigFinished` and then raising `Events::Common::OnSQLConfigLoaded`, unless
/// the file can't be opened: that is logged and leaves the database closed.
struct SQLiteLoad {
    static constexpr const char* loadName = "ConfData.bytes";
    static constexpr const char* writeName = "ConfData.db";

    /// While this is set, `LoadSQLite` does nothing.
    static inline bool resLoaded = false;
    /// Whether an install's connection is open.
    static inline bool isInitSQL = false;
    /// Kept after use: every later install calls it again.
    static inline Action<> OnLoadCachedConfigFinished;

    /// Starts an install from the resource `loadName`, in place of one that is still pending.
    static void LoadSQLite(Action<> OnLoadFinish);
    /// Finishes that install with the loaded `TextAsset`. A resource of another name is ignored.
    static void OnLoadFile(const std::string& name, const Ref<Object>& obj);
    /// Installs the resource again, and then drops the cached parameters and rows.
    static void ReloadSqlite();

    /// These two install at once, in any state.
    static void OnLoadFileFromStreamingAsset(ByteView bytes);
    static void LoadSQLiteEditor(const std::string& dataPath);

    /// Also gives up an install that is still pending.
    static void CloseSQLite();
    static void CacheLoaded() { resLoaded = true; }
    /// Does nothing: a table needs no registration.
    static void RegisterConfig() {}
};

}  // namespace velk
