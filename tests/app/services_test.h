#pragma once

#include "app/main/main.h"
#include "app/modules/module_mgr.h"
#include "config/tables/conf_param.h"
#include "runtime/scene/scene_object.h"
#include "tests/config/config_test.h"

namespace velk::test {

/// A running `Main`, and a configuration database to fill and `Install`.
class ServicesTest : public ConfigTest {
protected:
    ServicesTest() {
        Main::Inst = SceneObject::Create("Main")->AddComponent<Main>();
        Main::Inst->modMgr = &ModuleMgr::Inst();
    }
};

}  // namespace velk::test
