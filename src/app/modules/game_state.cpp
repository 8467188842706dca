/*
 * Keeps the application's coarse state and carries its changes to the modules. `EnterState` stores
 * the state at once but only queues `OnStateChange`, so a module's on/off switch catches up a
 * frame after `IsState` does.
 */
#include "app/modules/game_state.h"

#include "app/events/common.h"
#include "app/modules/module_mgr.h"

namespace velk {

bool ZoEModule::EnableInCurrentState() const {
    return GameState::IsState(States::NORMAL);
}

bool GameState::EnterState(States state) {
    if (std::exchange(CurrentState, state) != state)
        Functions::Common::NextFrameExecute += OnStateChange;
    return true;
}

bool GameState::IsLoggingIn() {
    return IsState(States::LOGIN) || IsState(States::SWITCHROLES) || IsState(States::CREATEROLE);
}

void GameState::OnStateChange() {
    const std::vector<IModule*>& mods = ModuleMgr::Inst().AllMods();
    // `count` keeps modules that are added during the pass out of it; the second bound covers a
    // hook that shortens the list.
    for (std::size_t i = 0, count = mods.size(); i < count && i < mods.size(); ++i) {
        auto* module = dynamic_cast<ZoEModule*>(mods[i]);
        if (!module)
            continue;
        if (IsLoggingIn())
            module->Clear();
        module->OnStateChange();
    }
}

}  // namespace velk
