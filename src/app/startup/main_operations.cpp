// The operations of `Main` that reach into every part of the client.

#include "app/events/common.h"
#include "app/hot_update/hotvane_helper.h"
#include "app/main/game_looper.h"
#include "app/modules/game_state.h"
#include "app/modules/module_mgr.h"
#include "app/startup/start_up.h"
#include "app/storage/folder_mod.h"
#include "app/support/d.h"
#include "config/param_utils.h"
#include "config/sqlite_load.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/zoe_root.h"
#include "net/patch/back_down_load_mgr.h"
#include "net/patch/repair_manager.h"
#include "net/patch/update/update_manager.h"
#include "net/protocol/msg_handler.h"
#include "platform/device/game_sdk_tool.h"
#include "runtime/assets/built_in.h"
#include "runtime/scene/instantiate.h"
#include "ui/screens/ui_limit_hint_tip.h"

namespace velk {

void Main::ClearMemory() {
    if (modMgr) {
        // `Clear` has to come first: `Dispose` empties the list, and a `Clear` after it would
        // reach no module.
        modMgr->Clear();
        modMgr->Dispose();
    }
    FolderMod::Clear();
    Utils::MsgHandler::Clear();
    GameLooper::Clear();
    ZoEngine::ResourceManager::Close();
    SQLiteLoad::CloseSQLite();
    HotvaneHelper::Instance()->Stop();
    if (BackDownLoadMgr::_ins)
        BackDownLoadMgr::_ins->Clear();
    // The component alone: its object is this one's.
    DestroyNow(ZoEngine::ZoERoot::root);
    ZoEngine::ZoERoot::root = {};
    ZoEGame::ParamUtils::Clear();
    // This also ends routines that other code started on this component, such as a screen capture
    // still waiting for the end of the frame.
    StopAllRoutines();

    // The modules' own pass is only queued here for the next frame. The two events below are
    // raised at once, so their listeners already see `INIT` and a closed database.
    GameState::EnterState(States::INIT);
    Events::Common::OnSqlConfigReload.SafeInvoke();
    Events::Common::OnMainDisable.SafeInvoke();
}

void Main::RepairGame() {
    // The static reference is emptied before the object is destroyed, so nothing can reach it
    // through `instance` meanwhile.
    DestroyNow(std::exchange(UpdateManager::instance, {}));
    StartUp::ShowUILoading();
    // The component's presence marks a repair as begun; a second call logs a message and adds no
    // other.
    if (GetSceneObject()->GetComponent<RepairManager>())
        return D::error("当前修复功能未完成");
    GetSceneObject()->AddComponent<RepairManager>()->Init(GameSDKTool::RestartOrKillApp);
}

void Main::ShowLimitHint() {
    const Ref<SceneObject> source = BuiltIn::Load<SceneObject>("LimitHint/UI-LimitHintTip");
    if (!source)
        return D::error("<Main> LimitHint/UI-LimitHintTip 资源不存在");
    const auto hint = std::make_shared<ZoEGame::UI_LimitHintTip>();
    // The notice works on an instance, which leaves the loaded asset as it was.
    hint->Init(Instantiate(source));
    hint->OnShow();
}

void Main::GameStartByLimitTip() {
    // Needs a `StartUp` on the same scene object.
    StartRoutine(GetSceneObject()->GetComponent<StartUp>()->PlayGameCG());
}

}  // namespace velk
