/*
 * Runs the repair as a small state machine that `OnUpdate` drives. `Init` arms it; `RepairCheck`
 * waits until loading ends, reads the full list and starts `ThreadRepair`, which checks the files
 * over several frames; `RepairFinish` shows the closing text for a while and then calls back.
 * During the routine the status is `None`, so `OnUpdate` does nothing. The steps share
 * `localFileList`, which must be read before the routine starts.
 */
#include "net/patch/repair_manager.h"

#include "app/config/game_config.h"
#include "app/storage/db_utils.h"
#include "app/support/safe_slots.h"
#include "base/io/file.h"
#include "base/reflection/describe.h"
#include "engine/core/resources/resource_manager.h"
#include "net/patch/back_down_load_mgr.h"
#include "net/patch/lists/resource_lists.h"
#include "net/patch/patch_screen.h"
#include "runtime/scene/time.h"
#include "ui/screens/text_id.h"

namespace velk {
namespace {

constexpr int FILES_PER_FRAME = 10;

}  // namespace

VELK_REGISTER_TYPE(RepairManager, "RepairManager").Base<Component>();

void RepairManager::Init(Action<> callback) {
    // An earlier run has counted this down, and without the reset the closing text would vanish at
    // once.
    repairTime = END_TEXT_SECONDS;
    finishCallback = std::move(callback);
    repairStatus = ERepairType::RepairCheck;
    if (BackDownLoadMgr::_ins)
        BackDownLoadMgr::_ins->Clear();
}

void RepairManager::OnUpdate() {
    if (repairStatus == ERepairType::RepairCheck)
        RepairCheck();
    else if (repairStatus == ERepairType::Finish)
        RepairFinish();
}

void RepairManager::RepairCheck() {
    PatchScreen::Current().SetProgress(0);
    PatchScreen::Current().ShowDesc(PatchScreen::Text(TextId::ReapirLoadingText));
    if (ZoEngine::ResourceManager::IsLoading())
        return;
    // Leaving `RepairCheck` here keeps the next frame from starting a second routine.
    repairStatus = ERepairType::None;
    // Stored before the first file is checked, so that a repair that is cut short has already put
    // the version back.
    DBUtils::SetGlobalDataString("ResourceVersion", GameConfig::VERSION_PACKAGE);
    ReadLocalFileList();
    StartRoutine(ThreadRepair());
}

Routine RepairManager::ThreadRepair() {
    // The loop erases entries and pauses between frames, so it walks a copy of the names instead
    // of the map.
    std::vector<std::string> names;
    for (const auto& [name, file] : *localFileList)
        names.push_back(name);

    int checked = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        PatchScreen::Current().SetProgress(static_cast<float>(i + 1) / static_cast<float>(names.size()));
        const DownloadFile* file = localFileList->TryGet(names[i]);
        if (!file)
            continue;
        const std::string path = ResourcePath(names[i]);
        // Only files that exist count towards the frame's share, as a missing one costs no
        // reading.
        checked += File::Exists(path);
        // A missing file fails this test as well and leaves the list; deleting it then does
        // nothing.
        if (!file->Matches(path)) {
            DeleteResource(names[i]);
            localFileList->erase(names[i]);
        }
        // The eleventh existing file brings the count to 11, which drops to 1 before the wait, so
        // each later wait comes after ten more.
        if (checked > FILES_PER_FRAME) {
            checked -= FILES_PER_FRAME;
            co_await Wait::NextFrame();
        }
    }
    SaveLocalFileList();
    repairStatus = ERepairType::Finish;
}

void RepairManager::RepairFinish() {
    PatchScreen::Current().ShowDesc(PatchScreen::Text(TextId::ReapirFinish));
    // With frames of 0.2 seconds the rest goes from 0.5 to 0.3, 0.1 and -0.1, and the third frame
    // ends it.
    if ((repairTime -= Time::DeltaTime()) > 0)
        return;
    // Set before the call, so that the callback is not run again in the next frame even if it
    // throws.
    repairStatus = ERepairType::None;
    EventExtension::SafeInvoke(finishCallback);
}

void RepairManager::ReadLocalFileList() {
    ParseFileList(FullList::ReadLocalText(), localFileList.emplace());
}

void RepairManager::ParseFileList(std::string_view text, DownloadFileMap& map) {
    map = FullList::Parse(text);
}

void RepairManager::SaveLocalFileList() const {
    if (!localFileList)
        return;
    // The two journals are filtered by the same map, so a file that the check took off the full
    // list leaves them too.
    FullList::SaveLocal(*localFileList);
    OnRepairDownloadTemp();
    OnRepairBackDownloadTemp();
}

void RepairManager::OnRepairDownloadTemp() const {
    TemporaryList::KeepOnly(Require(localFileList, "The local file list"));
}

void RepairManager::OnRepairBackDownloadTemp() const {
    BackgroundList::KeepOnly(Require(localFileList, "The local file list"));
}

}  // namespace velk
