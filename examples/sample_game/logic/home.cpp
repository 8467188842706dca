/*
 * Makes a build grid when the valley is entered and puts tables on it. Start hooks the valley's
 * events and a poll of the Home key; the poll turns a press into a position and a yaw for
 * PlaceFurniture, which tries, finishes and registers the piece. They share `state`: without
 * `gridMade`, neither the key nor a direct call places anything.
 */
#include "logic/home.h"

#include <cmath>
#include <memory>
#include <utility>

#include "app/support/d.h"
#include "base/math/scalar.h"
#include "engine/entity/i_zoe_actor_entity.h"
#include "engine/entity/zoe_build_entity.h"
#include "features/home/grid/build_utils.h"
#include "features/home/grid/grid_xz.h"
#include "features/home/grid_build_mgr.h"
#include "features/home/pieces/build_base.h"
#include "logic/hero.h"
#include "logic/valley.h"
#include "runtime/input/input.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace sample {
namespace {

using namespace velk;
using ZoEGame::EBuildHandleState;
using ZoEGame::GridBuildMgr;

struct State {
    bool listening = false;
    bool gridMade = false;
    // Reset on entering, not on leaving, so the last count can still be read once the valley is
    // left.
    int placed = 0;
};

State state;

void OnEntered() {
    const Ref<SceneObject> corner = Scene::FindObject(ValleyContent::HOME_GRID);
    if (!corner)
        return D::error("The valley has no {0}, so it has no home grid.", ValleyContent::HOME_GRID);
    const Ref<Transform> at = corner->GetTransform();
    // The marker gives the grid its position and its turn about the y axis only; any tilt is
    // dropped.
    GridBuildMgr::Inst().InitSceneGridXZ(ValleyContent::HOME_GRID_LENGTH, ValleyContent::HOME_GRID_WIDTH,
                                         ValleyContent::HOME_GRID_CELL, at->Position(), {0, at->EulerAngles().y, 0});
    state.gridMade = true;
    state.placed = 0;
}

void OnLeaving() {
    // Stop calls this too, perhaps after the valley was left; the exchange keeps one grid from
    // being cleared twice.
    if (std::exchange(state.gridMade, false))
        GridBuildMgr::Inst().ClearData();
}

void Poll() {
    if (!Input::Of(Key::Home).wentDown || !state.gridMade)
        return;
    const auto hero = Hero::Actor();
    if (!hero)
        return;
    const Vector3 facing = hero->FaceDirection();
    // The yaw is measured from +z towards +x, then made relative to the grid: a hero facing (1, 0,
    // 0) has 90 degrees, and on a grid turned by 30 he asks for 60.
    const float yaw =
        std::atan2(facing.x, facing.z) * Math::RAD_TO_DEG - GridBuildMgr::Inst().SceneGridXZ()->Direction().y;
    if (!Home::PlaceFurniture(Hero::Position() + facing * Home::PLACE_AHEAD, yaw))
        D::log("The table does not fit there.");
}

}  // namespace

void Home::Start() {
    if (std::exchange(state.listening, true))
        return;
    Valley::OnEntered += &OnEntered;
    Valley::OnLeaving += &OnLeaving;
    FrameLoop::Subscribe(FrameStage::UiEvents, &Poll);
}

void Home::Stop() {
    if (!std::exchange(state.listening, false))
        return;
    Valley::OnEntered -= &OnEntered;
    Valley::OnLeaving -= &OnLeaving;
    FrameLoop::Unsubscribe(FrameStage::UiEvents, &Poll);
    OnLeaving();
}

bool Home::PlaceFurniture(Vector3 world, float yaw) {
    if (!state.gridMade)
        return false;
    GridBuildMgr& module = GridBuildMgr::Inst();
    const std::shared_ptr<ZoEGame::BuildBase> piece =
        module.CreateBuildingByClient(TABLE, world, ZoEGame::BuildUtils::GetEBuildDir(yaw));
    if (!piece)
        return false;
    if (!piece->TryBuild()) {
        piece->Dispose();
        return false;
    }
    // Numbers start at 1 after each entry, and a refused piece uses none up.
    piece->ID = ++state.placed;
    piece->SetHandleState(EBuildHandleState::FINISH);
    // Placed: the allow look goes, now or as the model arrives, which refreshes the look itself.
    piece->SetAllowViewState(ZoEGame::EBuildAllowState::UNSHOW);
    if (piece->Entity && piece->Entity->GetResStatus() != ZoEngine::ResStatus::WAIT)
        piece->Refresh(true);
    module.RegisterBuilding(piece);
    D::log("A table stands on the home grid.");
    return true;
}

int Home::PlacedCount() {
    return state.placed;
}

}  // namespace sample
