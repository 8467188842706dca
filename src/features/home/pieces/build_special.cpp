/*
 * Runs a home piece whose place comes from its config row and which writes no grid cells.
 * `InitConf` sets origin and facing, `ShowModel` loads the model, and the loaded callback applies
 * the stored state before `Refresh` positions the entity. There is no placing check, so the
 * constructor sets `CanBuild` to true.
 */
#include "features/home/pieces/build_special.h"

#include "engine/entity/zoe_build_entity.h"
#include "features/home/grid/build_utils.h"
#include "features/home/grid/grid_xz.h"

namespace velk::ZoEGame {
namespace {

Vector3 ToVector3(const std::vector<float>& values) {
    return values.size() >= 3 ? Vector3(values[0], values[1], values[2]) : Vector3::Zero();
}

}  // namespace

BuildSpecial::BuildSpecial(std::shared_ptr<GridXZ> grid) : BuildBase(EBuildType::SPECIAL, std::move(grid)) {
    CanBuild = true;
}

void BuildSpecial::InitConf(const ConfHomeCreation::Ptr& row) {
    BuildBase::InitConf(row);
    if (!row)
        return;
    // Fewer than three values give the zero vector for position or direction.
    OriginPos = ToVector3(row->position);
    OriginDir = ToVector3(row->direction);
    EOriginDir = BuildUtils::GetEBuildDir(OriginDir.y);
}

void BuildSpecial::SetHandleState(EBuildHandleState state) {
    BuildBase::SetHandleState(state);
    SetModelColliders(state == EBuildHandleState::FINISH);
}

void BuildSpecial::ShowModel() {
    LoadModel();
}

void BuildSpecial::OnEntityLoadedCallBack() {
    if (!Entity)
        return;
    Entity->SetVisible(visible);
    Entity->SetLayer(MODEL_LAYER);
    SetEntityID();
    if (handleState == EBuildHandleState::FINISH)
        SetModelColliders(true);
    Refresh(true);
}

void BuildSpecial::Refresh(bool jumpCheck) {
    if (Entity && gridXZ) {
        // The entity stands at the origin itself, not at a footprint centre as in `BuildCommon`.
        Entity->SetPosition(gridXZ->OffsetToWorld(OriginPos));
        Entity->SetRotation(Quaternion::Euler({0, gridXZ->EBuildDirToRotate(EOriginDir), 0}));
    }
    RefreshAllowView(jumpCheck);
}

// `jumpCheck` has no effect, as there is no check to skip.
void BuildSpecial::RefreshAllowView(bool /*jumpCheck*/) {
    if (allowViewState == EBuildAllowState::UNSHOW) {
        CancelAllowBuildView();
        allowViewState = EBuildAllowState::NONE;
        return;
    }
    if (Entity)
        Entity->SetVisible(true);
}

void BuildSpecial::AllowBuildView() {
    if (Entity)
        Entity->SetVisible(true);
}

void BuildSpecial::UnallowBuildView() {
    if (Entity)
        Entity->SetVisible(false);
}

void BuildSpecial::Cancel() {
    SetAllowViewState(EBuildAllowState::UNSHOW);
    if (handleState != EBuildHandleState::HANDLE_S)
        return;
    SetVisible(cacheVisible);
    OriginPos = cachePos;
    OriginDir = cacheDir;
    EOriginDir = cacheEDir;
    // With no cells to write back, refreshing the entity is enough before `FINISH`.
    Refresh(true);
    SetHandleState(EBuildHandleState::FINISH);
}

void BuildSpecial::Dispose() {
    ResetState();
    DropModel();
}

}  // namespace velk::ZoEGame
