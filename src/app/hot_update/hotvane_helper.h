#pragma once

#include <memory>
#include <string>

#include "app/hot_update/static_method.h"
#include "app/support/singleton.h"
#include "base/bytes.h"
#include "runtime/scene/ref.h"
#include "runtime/scene/routine.h"

namespace velk {

class Package;

namespace ZoEngine {
class IResLoader;
}

/// Loads the hot-update package, runs its entry and finds its types.
///
/// The package must be signed for the setting "package.public_key". When it is missing, refused or cannot be loaded,
/// an error is logged and `onLoaded` never runs. Main thread only, but once it is loaded any thread may look things up.
class HotvaneHelper final : public Singleton<HotvaneHelper>, public std::enable_shared_from_this<HotvaneHelper> {
public:
    static constexpr std::string_view ILName = "ILProject";
    static inline bool IsHotvane = false;

    /// Records the built-in metadata files that "aotdlls" lists. A missing one is logged and skipped.
    static void LoadMetaDataForAotAssemblies();

    /// Through the resource manager.
    void LoadHotvaneDll(Action<> onLoaded);
    /// From a project folder on the disk.
    void LoadHotvaneDllEditor(const std::string& path, Action<> onLoaded);
    /// From the development folder beside the package.
    Routine LoadDllCorroutine();

    /// Runs the package's `StartGame`. Throws `NullReferenceException` when there is none.
    void Start() { RunEntry("StartGame"); }
    void StartEditor() { RunEntry("StartGameEditor"); }
    /// Runs its `Dispose`, if there is one. The code stays loaded.
    void Stop();

    /// A new handle each time; null without a package, or when it lacks the type or the method.
    std::unique_ptr<IStaticMethod> GetMethod(std::string_view typeName, std::string_view methodName,
                                             int paramCount) const;
    /// A `shared_ptr` to a new object of the package's type. A missing type is logged and gives nothing.
    Value CreateDllInstance(std::string_view fullName) const;

    /// Creeps the loading bar on while the package loads.
    void SetProgress();
    /// Drops the package's bytes.
    void CloseHotvaneStream() { mDllBytes = Bytes(); }
    void InitRuntime() {}

    /// Null until loaded.
    std::shared_ptr<const Package> assembly;

private:
    void LoadFromBundle();
    void OnAssetLoaded(const std::string& name, const Ref<Object>& asset);
    void FinishLoadDynamicDLL();
    void OnCodeLoaded(std::shared_ptr<const Package> package);
    void RunEntry(std::string_view methodName) const;
    const Type* FindType(std::string_view name) const;

    Bytes mDllBytes;
    Action<> mLoadFinishAction;
    ZoEngine::IResLoader* dllLoader = nullptr;
    int times = 0;
};

}  // namespace velk
