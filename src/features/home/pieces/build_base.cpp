/*
 * Holds what all home pieces share: taking the item row, the handle and preview states, and the
 * model's life from load to removal. Subclasses supply the placement check, the writing into cells
 * and the reaction to a loaded model. `TryBuild` runs the check and then the write; `BeginBuild`
 * lifts a placed piece again. Most model calls do nothing while `Entity` is null, so they may come
 * before the model exists.
 */
#include "features/home/pieces/build_base.h"

#include "app/support/d.h"
#include "base/reflection/enum_name.h"
#include "base/text/format.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "engine/entity/zoe_build_entity.h"
#include "features/home/grid/grid_xz.h"
#include "features/home/grid_build_mgr.h"
#include "features/home/pieces/build_object_info.h"
#include "runtime/scene/scene_object.h"

namespace velk::ZoEGame {

using ZoEngine::Implement::ZoEBuildEntity;

BuildBase::BuildBase(EBuildType type, std::shared_ptr<GridXZ> grid) : BuildType(type), gridXZ(std::move(grid)) {}

BuildBase::~BuildBase() = default;

std::string BuildBase::ToString() const {
    return Format(" BuildType{0} ID{1} ", EnumName(BuildType), ID);
}

void BuildBase::InitConf(const ConfHomeCreation::Ptr& row) {
    if (!row) {
        D::error("[家园摆放]造物初始化配置信息为空");
        return;
    }
    Conf = row;
    IsSingle = !row->retract;
    IsPathFind = row->pathfind;
    SpecialFun = static_cast<EBuildSpecialFun>(row->function);
    // Only these two functions, `IN_DOOR_ENTRANCE` and `PRODUCTION`, get per-frame updates.
    IsUpdate = row->function == 1 || row->function == 2;
    if (ConfModelRow::Ptr model; ConfModelRow::GetConfig(row->res, model))
        ConfModel = model;
}

void BuildBase::SetHandleState(EBuildHandleState state) {
    handleState = state;
}

void BuildBase::SetAllowViewState(EBuildAllowState state) {
    allowViewState = state;
}

bool BuildBase::TryBuild() {
    // `CanBuild` keeps the result of the check alone; when it is false, `Build` is not called and
    // no cell is written.
    CanBuild = CheckBuildReq();
    return CanBuild && Build();
}

Vector3 BuildBase::GetShowOutWorldPos() const {
    return gridXZ ? gridXZ->OffsetToWorld(OriginPos) : OriginPos;
}

void BuildBase::BeginBuild() {
    // The place and visibility are saved before anything below can change them.
    cacheVisible = visible;
    cachePos = OriginPos;
    cacheDir = OriginDir;
    cacheEDir = EOriginDir;
    Remove();
    SetHandleState(EBuildHandleState::HANDLE_S);
    // Back to `NONE` first, as `ApplyView` returns early when the piece already counts as having
    // the allow look.
    SetAllowViewState(EBuildAllowState::NONE);
    // The base form on purpose: a special piece's own AllowBuildView only shows its model.
    BuildBase::AllowBuildView();
}

void BuildBase::Cancel() {
    SetAllowViewState(EBuildAllowState::UNSHOW);
}

void BuildBase::Dispose() {
    ResetState();
}

// After this `Tab` gives 0 and `GetShowOutWorldPos` a zero vector, so work that needs the id, the
// row or the grid must be done before.
void BuildBase::ResetState() {
    CanBuild = IsPathFind = IsUpdate = false;
    allowViewState = EBuildAllowState::NONE;
    ID = 0;
    handleState = EBuildHandleState::NONE;
    SpecialFun = EBuildSpecialFun::NONE;
    BuildType = EBuildType::NONE;
    OriginPos = OriginDir = Vector3::Zero();
    Conf = nullptr;
    ConfModel = nullptr;
    gridXZ = nullptr;
}

void BuildBase::ApplyView(EBuildAllowState look, bool allow) {
    if (allowViewState == look || !Entity)
        return;
    // The old look is taken off even when the new material is not loaded yet. The state is
    // recorded only once a material is on, so a later call with the same look tries again.
    Entity->RemoveSpecialMaterials();
    GridBuildMgr& module = GridBuildMgr::Inst();
    const Ref<Material>& material = allow ? module.AllowMat : module.ForBidMat;
    if (!material)
        return;
    Entity->AddSpecialMaterials({&material, 1}, false);
    allowViewState = look;
}

void BuildBase::AllowBuildView() {
    ApplyView(EBuildAllowState::ALLOW, true);
}

void BuildBase::ForbidBuildView() {
    ApplyView(EBuildAllowState::FORBID, false);
}

void BuildBase::CancelAllowBuildView() {
    if (Entity)
        Entity->RemoveSpecialMaterials();
}

void BuildBase::SetEntityID() {
    // An `ID` of 0 means that none has been given yet, so there is nothing to mark.
    if (ID == 0 || !Entity)
        return;
    if (const Ref<SceneObject> object = Entity->GameObject())
        object->GetOrAddComponent<BuildObjectInfo>()->ID = ID;
}

void BuildBase::SetModelColliders(bool enabled) {
    if (Entity)
        Entity->SetBuildColliderEnabled(enabled);
}

void BuildBase::SetCollider() {
    if (handleState == EBuildHandleState::FINISH)
        SetModelColliders(true);
}

void BuildBase::SetVisible(bool value) {
    visible = value;
    if (Entity)
        Entity->SetVisible(value);
}

std::shared_ptr<ZoEBuildEntity> BuildBase::CreateBuildEntity(int modelSn) {
    ConfModelRow::Ptr row;
    if (!ConfModelRow::GetConfig(modelSn, row))
        return nullptr;
    auto entity = std::make_shared<ZoEBuildEntity>();
    entity->SetName(row->asset.value_or(""));
    // The row's size scales all three axes alike: 1.5 gives (1.5, 1.5, 1.5).
    entity->SetScale(Vector3::One() * row->modelSize);
    return entity;
}

void BuildBase::LoadModel() {
    if (!Conf || Conf->res == 0)
        return;
    // Reads the flag and clears it in one step, so the piece counts as not ready while the new
    // model loads.
    const bool reload = std::exchange(IsModelReady, false);
    Entity = CreateBuildEntity(Conf->res);
    if (!Entity)
        return;
    if (const auto scene = ZoEngine::ZoERoot::SceneImp())
        scene->AddEntity(Entity);
    // Hooked before the load starts, so that a load finishing at once is still reported. The weak
    // pointer does not keep the piece alive, but needs it to be owned by a `shared_ptr`.
    Entity->SetOnLoadResource(Entity->OnLoadResource() +
                              Action<>(weak_from_this(), &BuildBase::OnEntityLoadedCallBack));
    if (reload)
        Entity->Reload();
    else
        Entity->Load();
}

void BuildBase::DropModel() {
    if (!Entity)
        return;
    // Takes off the same weak pointer and method pair that `LoadModel` added, so the two must stay
    // alike. It happens before the model is destroyed, while `Entity` can still be reached.
    Entity->SetOnLoadResource(Entity->OnLoadResource() -
                              Action<>(weak_from_this(), &BuildBase::OnEntityLoadedCallBack));
    if (const auto scene = ZoEngine::ZoERoot::SceneImp())
        scene->DelEntity(Entity);
    else
        Entity->Destroy();
    Entity = nullptr;
}

}  // namespace velk::ZoEGame
