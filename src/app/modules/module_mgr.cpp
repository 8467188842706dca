/*
 * Runs one hook over the listed modules in three ways: guarded, enabled only, or plain. While an
 * enabled pass runs, additions and removals wait in `adding` and `deling`, so the list keeps its
 * shape until the pass ends.
 */
#include "app/modules/module_mgr.h"

#include <algorithm>

#include "app/support/d.h"
#include "base/immortal.h"

// Every pass walks by index, because a hook may end up emptying the list.

namespace velk {

ModuleMgr& ModuleMgr::Inst() {
    static Immortal<ModuleMgr> manager;
    return *manager;
}

void ModuleMgr::AddModule(IModule& m) {
    (isUpdating ? adding : mods).push_back(&m);
}

void ModuleMgr::RemoveModule(IModule& m) {
    if (isUpdating)
        deling.push_back(&m);
    else if (Forget(&m))
        m.Dispose();
}

void ModuleMgr::Dispose() {
    RunGuarded(&IModule::Dispose);
    mods.clear();
}

void ModuleMgr::RunGuarded(Hook hook) {
    for (std::size_t i = 0; i < mods.size(); ++i) {
        try {
            (mods[i]->*hook)();
        } catch (...) {
            const ExceptionPtr error = CurrentException();
            D::error(error->Message() + '\n' + error->StackTrace());
        }
    }
}

void ModuleMgr::RunEnabled(Hook hook) {
    isUpdating = true;
    for (std::size_t i = 0; i < mods.size(); ++i)
        if (IModule* module = mods[i]; module->Enable())
            (module->*hook)();
    isUpdating = false;

    // Additions go in before removals, so a module both added and removed during the pass ends up
    // gone.
    mods.insert(mods.end(), adding.begin(), adding.end());
    adding.clear();
    for (const IModule* module : deling)
        Forget(module);
    deling.clear();
}

void ModuleMgr::RunAll(Hook hook) {
    for (std::size_t i = 0; i < mods.size(); ++i)
        (mods[i]->*hook)();
}

bool ModuleMgr::Forget(const IModule* m) {
    const auto found = std::ranges::find(mods, m);
    if (found == mods.end())
        return false;
    mods.erase(found);
    return true;
}

}  // namespace velk
