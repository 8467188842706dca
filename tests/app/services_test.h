#pragma once

#include "app/events/common.h"
#include "app/main/main.h"
#include "app/modules/game_state.h"
#include "app/modules/module_mgr.h"
#include "config/tables/conf_param.h"
#include "runtime/scene/scene_object.h"
#include "tests/config/config_test.h"
#include "tests/support/kept_globals.h"

namespace velk::test {

/// A running `Main`, and a configuration database to fill and `Install`. The modules are disposed of afterwards and the
/// game's state put back.
class ServicesTest : public ConfigTest {
protected:
    ServicesTest() {
        Main::Inst = SceneObject::Create("Main")->AddComponent<Main>();
        Main::Inst->modMgr = &ModuleMgr::Inst();
    }
    ~ServicesTest() override { ModuleMgr::Inst().Dispose(); }

    const KeptGlobals kept{GameState::CurrentState, Functions::Common::NextFrameExecute};
};

}  // namespace velk::test
