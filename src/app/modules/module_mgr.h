#pragma once

#include <vector>

#include "app/modules/module.h"

namespace velk {

/// Runs the modules in the order they were added. It does not own them: a module lives for the whole run, or at
/// least until it has been removed. Main thread only.
///
/// In `Start`, `Init`, `Clear` and `Dispose` a module's exception is logged and the pass goes on; in the other
/// passes it reaches the caller.
class ModuleMgr final : public AbstractModule {
public:
    static ModuleMgr& Inst();

    /// During an update pass, it takes effect when the pass ends.
    void AddModule(IModule& m);
    /// Disposes it too, except during an update pass, at whose end it is only removed.
    void RemoveModule(IModule& m);
    const std::vector<IModule*>& AllMods() const { return mods; }

    void Start() override { RunGuarded(&IModule::Start); }
    void Init() override { RunGuarded(&IModule::Init); }
    void Clear() override { RunGuarded(&IModule::Clear); }
    /// Forgets them all afterwards.
    void Dispose() override;
    void Update() override { RunEnabled(&IModule::Update); }
    void LateUpdate() override { RunEnabled(&IModule::LateUpdate); }
    void DaySpan() override { RunAll(&IModule::DaySpan); }
    void DaySpanHour0() override { RunAll(&IModule::DaySpanHour0); }

private:
    using Hook = void (IModule::*)();

    void RunGuarded(Hook hook);
    void RunEnabled(Hook hook);
    void RunAll(Hook hook);
    bool Forget(const IModule* m);

    std::vector<IModule*> mods;
    std::vector<IModule*> adding;
    std::vector<IModule*> deling;
    bool isUpdating = false;
};

}  // namespace velk
