#include "base/errors.h"
#include "base/immortal.h"
#include "runtime/android/crash_reporter.h"
#include "runtime/android/object_storage.h"
#include "runtime/android/permissions.h"

namespace velk {
namespace {

struct DesktopPermissions final : Permissions {
    bool IsGranted(const std::string&) override { return true; }
    void Request(const std::vector<std::string>&) override {}
};

struct DesktopCrashReporter final : CrashReporter {
    void SetDebugMode(bool) override {}
    void Start(const std::string&) override {}
    void InstallExceptionHandler() override {}
};

struct DesktopObjectStorage final : ObjectStorage {
    void PutFile(const Account&, const std::string&, const std::string&, const std::string&) override {
        throw NotSupportedException("This build has no object storage.");
    }
};

}  // namespace

Permissions& Permissions::Desktop() {
    static Immortal<DesktopPermissions> permissions;
    return *permissions;
}

CrashReporter& CrashReporter::Desktop() {
    static Immortal<DesktopCrashReporter> reporter;
    return *reporter;
}

ObjectStorage& ObjectStorage::Desktop() {
    static Immortal<DesktopObjectStorage> storage;
    return *storage;
}

}  // namespace velk
