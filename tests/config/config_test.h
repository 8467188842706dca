#pragma once

#include "app/events/common.h"
#include "config/database/sqlite_helper.h"
#include "config/param_utils.h"
#include "config/sqlite_load.h"
#include "config/writer/config_writer.h"
#include "runtime/assets/text_asset.h"
#include "tests/support/engine/scripted_resources.h"
#include "tests/support/kept_globals.h"
#include "tests/support/runtime_test.h"

namespace velk::test {

/// Closes the database and drops the cached rows afterwards, as a restart of the client does.
class ConfigTest : public RuntimeTest {
protected:
    void TearDown() override {
        SQLiteLoad::CloseSQLite();
        ZoEGame::ParamUtils::Clear();
        Events::Common::OnSqlConfigReload.SafeInvoke();
        RuntimeTest::TearDown();
    }

    void Install() { SQLiteLoad::OnLoadFileFromStreamingAsset(content.ToBytes()); }

    /// Answers a pending request for the resource.
    void Deliver(Bytes bytes) { resources.Deliver("ConfData.bytes", MakeRef<TextAsset>(std::move(bytes))); }

    void Reload() {
        SQLiteLoad::ReloadSqlite();
        Deliver(content.ToBytes());
    }

    /// What was logged since the last call.
    std::vector<std::string> TakeErrors() { return std::exchange(log.errors, {}); }

    ScriptedResources resources;
    ConfigWriter content;
    /// Until an install sets them, queries fail silently.
    const KeptGlobals kept{SqliteDriver::SQLiteHelper::OnLog, SqliteDriver::SQLiteHelper::OnError};
};

/// The kind of error that `action` throws; empty when it throws none.
inline std::string ErrorOf(FunctionRef<void()> action) {
    try {
        action();
        return "";
    } catch (const Exception& error) {
        return error.TypeName();
    }
}

}  // namespace velk::test
