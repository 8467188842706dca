#pragma once

#include "config/sqlite_load.h"
#include "config/writer/config_writer.h"
#include "runtime/assets/text_asset.h"
#include "tests/support/engine/scripted_resources.h"
#include "tests/support/runtime_test.h"

namespace velk::test {

class ConfigTest : public RuntimeTest {
protected:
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
