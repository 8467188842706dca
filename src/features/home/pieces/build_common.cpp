/*
 * Carries a placeable piece from its config row to grid cells, model and trigger. `InitConf` reads
 * size and occupancy rules, `RefreshPosAndDir` moves the preview and has it checked, and `Build`
 * writes the footprint into the ground cells. `occupyGridsIndex` links these steps: `Build`,
 * `Remove` and `FindRelationBuild` reuse it without recomputing, so it must match the current
 * position before `Build` runs. The area trigger is made once the model has loaded and is polled
 * from `OnUpdate`.
 */
#include "features/home/pieces/build_common.h"

#include "app/events/activities.h"
#include "app/support/d.h"
#include "config/tables/world/conf_home_creation_grid.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "engine/entity/zoe_build_entity.h"
#include "features/home/grid/build_utils.h"
#include "features/home/grid/grid_ground.h"
#include "features/home/grid/grid_xz.h"
#include "features/home/triggers/cricle_trigger_check.h"
#include "features/home/triggers/rect_trigger_check.h"
#include "render/actor/effects/effect_ctrl_base.h"

namespace velk::ZoEGame {
namespace {

// Says that the piece is set to occupy by index but has no index list configured; both grid type
// setters log it.
constexpr const char* NO_INDEX_LIST = "[家园摆放]该造物设置为索引占位类型,却未配置索引内容";
constexpr float DEFAULT_PRODUCTION_MARGIN = 5;
constexpr float ENTRANCE_RADIUS = 3;
constexpr float ENTRANCE_DOWN = 3;
constexpr float ENTRANCE_UP = 5;

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

/// The world direction that a production trigger faces; the grid's own yaw is not applied.
std::vector<float> ProductionDirection(EBuildDir dir) {
    switch (dir) {
        case EBuildDir::RIGHT: return {1, 0, 0};
        case EBuildDir::LEFT: return {-1, 0, 0};
        case EBuildDir::UP: return {0, 0, 1};
        default: return {0, 0, -1};
    }
}

Vector3 ArrayToVector3(const std::vector<float>& values) {
    return values.size() >= 3 ? Vector3(values[0], values[1], values[2]) : Vector3::Zero();
}

}  // namespace

BuildCommon::BuildCommon(EBuildType type, std::shared_ptr<GridXZ> grid) : BuildBase(type, std::move(grid)) {}

BuildCommon::~BuildCommon() = default;

void BuildCommon::InitConf(const ConfHomeCreation::Ptr& row) {
    BuildBase::InitConf(row);
    // Without a row the base step has said so; an empty list is a piece without a footprint row.
    if (!row || row->grid.empty())
        return;
    ConfHomeCreationGrid::Ptr footprint;
    // A footprint row that is not found leaves a fresh piece at 0 x 0, and `Build` refuses the
    // empty list that follows.
    if (!ConfHomeCreationGrid::GetConfig(row->grid.front(), footprint))
        return;
    Length = footprint->length;
    Width = footprint->width;
    SetTopGridType(static_cast<EGridOccupyType>(footprint->topType), footprint->topIndex);
    SetBottomGridType(static_cast<EGridOccupyType>(footprint->bottomType), footprint->bottomIndex);
}

// `BY_INDEX` is kept even without a list, and `GetOccupyGridsIndex` then returns false, so the
// piece fails its check until a list is set.
void BuildCommon::SetTopGridType(EGridOccupyType type, const std::optional<std::vector<int>>& list) {
    TopGridType = type;
    if (type != EGridOccupyType::BY_INDEX)
        return;
    topGridIndexInfo = list;
    if (!list)
        D::error(NO_INDEX_LIST);
}

void BuildCommon::SetBottomGridType(EGridOccupyType type, const std::optional<std::vector<int>>& list) {
    if (type != EGridOccupyType::BY_INDEX) {
        BottomGridType = EGridOccupyType::BY_LEN_WID;
        return;
    }
    BottomGridType = type;
    bottomGridIndexInfo = list;
    if (!list)
        D::error(NO_INDEX_LIST);
}

// Lays out the full rectangle, drops what the bottom rule leaves out, then marks caps on the rest.
// The facing is taken from `OriginDir.y` and overwrites `EOriginDir`, so code that turns a piece
// must set both or the turn is lost here.
bool BuildCommon::GetOccupyGridsIndex() {
    // A new list each time, as far as callers can tell; its room is kept.
    std::vector<GridIndex>& cells = occupyGridsIndex ? *occupyGridsIndex : occupyGridsIndex.emplace();
    cells.clear();
    if (!gridXZ)
        return false;
    int x = 0, z = 0;
    gridXZ->OffsetToIndex(OriginPos, x, z);
    EOriginDir = BuildUtils::GetEBuildDir(OriginDir.y);
    const EBuildDir dir = EOriginDir;
    // The origin is a corner, and (x, z) is the cell on its positive side, so facings that grow
    // towards lower x or z start one cell back. For index (5, 5), `LEFT`, length 2 and width 3,
    // the start is (5, 4) and the cells cover x 5 to 7, z 3 to 4.
    const int b = dir == EBuildDir::UP || dir == EBuildDir::RIGHT ? x - 1 : x;
    const int c = dir == EBuildDir::LEFT || dir == EBuildDir::UP ? z - 1 : z;
    const int L = Length, W = Width;
    // The cell of footprint place (sx, sz) in this facing.
    const auto cellAt = [&](int sx, int sz) -> std::pair<int, int> {
        switch (dir) {
            case EBuildDir::LEFT: return {b + sz, c - sx};
            case EBuildDir::UP: return {b - sx, c - sz};
            case EBuildDir::RIGHT: return {b - sz, c + sx};
            default: return {b + sx, c + sz};
        }
    };
    const auto [farX, farZ] = cellAt(L - 1, W - 1);
    // Two opposite corners speak for the whole block. On failure the list stays empty, so a later
    // `Build` writes nothing.
    if (!gridXZ->IsInGridXZArena(b, c) || !gridXZ->IsInGridXZArena(farX, farZ))
        return false;
    cells.reserve(static_cast<std::size_t>(std::max(0, L)) * static_cast<std::size_t>(std::max(0, W)));
    for (int sz = 0; sz < W; ++sz)
        for (int sx = 0; sx < L; ++sx) {
            const auto [cx, cz] = cellAt(sx, sz);
            // `Index` counts along the length first: with length 3, place (1, 2) is 1 + 2 * 3 = 7.
            // It does not depend on the facing, so one configured list serves every turn of the
            // piece.
            cells.push_back({cx, cz, sx, sz, sx + sz * L, false});
        }
    if (BottomGridType == EGridOccupyType::BY_INDEX) {
        if (!bottomGridIndexInfo)
            return false;
        // The cells that remain keep their `Index` from the full rectangle, and the top list below
        // is matched against that number.
        std::erase_if(cells, [&](const GridIndex& cell) { return !Contains(*bottomGridIndexInfo, cell.Index); });
    }
    // The top list names the cells that stay open: {0, 1} on a 2 x 2 piece caps 2 and 3.
    // `BY_LEN_WID` matches neither branch and leaves every cell open.
    if (TopGridType == EGridOccupyType::BY_INDEX) {
        if (!topGridIndexInfo)
            return false;
        for (GridIndex& cell : cells)
            cell.IsCapped = !Contains(*topGridIndexInfo, cell.Index);
    } else if (TopGridType != EGridOccupyType::BY_LEN_WID) {
        for (GridIndex& cell : cells)
            cell.IsCapped = true;
    }
    return true;
}

BuildBase* BuildCommon::Blocking(const GridGround& cell, EBuildType type) {
    BuildBase* piece = cell.PeekLayer(type);
    // A piece in `HANDLE_S` must not block, or it could not be shifted by one cell across its own
    // former place.
    return piece && piece->HandleState() != EBuildHandleState::HANDLE_S ? piece : nullptr;
}

bool BuildCommon::Capped(const GridGround& cell) {
    if (!cell.IsCapped())
        return false;
    // The cap is the latest furniture's or decoration's; one that is being moved closes nothing.
    const BuildBase* capper = cell.PeekLayer(EBuildType::DECORATION);
    if (!capper)
        capper = cell.PeekLayer(EBuildType::FURNITURE);
    return !capper || capper->HandleState() != EBuildHandleState::HANDLE_S;
}

// Also prepares the list that `Build` writes. A rug minds only other rugs, furniture needs a cell
// without cap, decoration or furniture, and a decoration may stand on furniture.
bool BuildCommon::CheckBuildReq() {
    if (!GetOccupyGridsIndex())
        return false;
    bool onFurniture = false;
    int furnitureId = 0;
    std::size_t furnitureCells = 0;
    for (const GridIndex& index : *occupyGridsIndex) {
        GridBase* found = nullptr;
        // Such cells are skipped, so passing here does not promise a successful `Build`, which
        // refuses the whole footprint for one of them.
        if (!gridXZ->GetGrid(index.X, index.Z, found) || found->GridType != EGridType::GROUND)
            continue;
        const auto& cell = static_cast<const GridGround&>(*found);
        switch (BuildType) {
            case EBuildType::RUG:
                if (Blocking(cell, EBuildType::RUG))
                    return false;
                break;
            case EBuildType::FURNITURE:
                if (Capped(cell) || Blocking(cell, EBuildType::DECORATION) || Blocking(cell, EBuildType::FURNITURE))
                    return false;
                break;
            case EBuildType::DECORATION: {
                if (Capped(cell) || Blocking(cell, EBuildType::DECORATION))
                    return false;
                if (const BuildBase* furniture = Blocking(cell, EBuildType::FURNITURE)) {
                    if (onFurniture && furniture->ID != furnitureId)
                        return false;
                    onFurniture = true;
                    furnitureId = furniture->ID;
                    ++furnitureCells;
                }
                break;
            }
            default: break;
        }
    }
    // A decoration stands wholly on one piece of furniture or wholly off it: with 3 of its 4 cells
    // on a table it is turned down.
    return BuildType != EBuildType::DECORATION || !onFurniture || furnitureCells == occupyGridsIndex->size();
}

// Does not repeat the placing rules, so the caller must have run `CheckBuildReq` for the current
// position first.
bool BuildCommon::Build() {
    if (!occupyGridsIndex || occupyGridsIndex->empty() || !gridXZ)
        return false;
    std::vector<GridGround*>& cells = m_buildCells;
    cells.clear();
    // Gathering all cells before writing any means that a bad last cell cannot leave the piece
    // half placed.
    for (const GridIndex& index : *occupyGridsIndex) {
        GridBase* cell = nullptr;
        if (!gridXZ->GetGrid(index.X, index.Z, EGridType::GROUND, cell))
            return false;
        cells.push_back(static_cast<GridGround*>(cell));
    }
    const std::weak_ptr<BuildBase> self = weak_from_this();
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i]->Occupy(*this, self, (*occupyGridsIndex)[i].IsCapped);
    return true;
}

// Visits only the cells of the current list. Once a preview has replaced that list, former cells
// outside it are not reached, so call this while it still describes the placed position.
void BuildCommon::Remove() {
    if (!occupyGridsIndex || !gridXZ)
        return;
    for (const GridIndex& index : *occupyGridsIndex) {
        GridBase* cell = nullptr;
        if (!gridXZ->GetGrid(index.X, index.Z, cell) || cell->GridType != EGridType::GROUND)
            continue;
        // Another piece recorded on this layer (this one only previewed over it) keeps its place.
        auto& ground = static_cast<GridGround&>(*cell);
        if (ground.PeekLayer(BuildType) == this)
            ground.Remove(BuildType);
    }
}

void BuildCommon::SetHandleState(EBuildHandleState state) {
    BuildBase::SetHandleState(state);
    SetModelColliders(state == EBuildHandleState::FINISH);
}

void BuildCommon::ShowModel() {
    LoadModel();
}

// Applies to the new model what was set before it arrived. Colliders are switched on here because
// the change to `FINISH` may have come earlier, and `Refresh(true)` places the entity without a
// new check.
void BuildCommon::OnEntityLoadedCallBack() {
    if (!Entity)
        return;
    Entity->SetVisible(visible);
    Entity->SetLayer(MODEL_LAYER);
    SetEntityID();
    if (handleState == EBuildHandleState::FINISH)
        SetModelColliders(true);
    SetTrigger();
    Refresh(true);
}

void BuildCommon::Refresh(bool jumpCheck) {
    RefreshEntityPosAndDir();
    RefreshAllowView(jumpCheck);
}

void BuildCommon::RefreshEntityPosAndDir() {
    if (!Entity || !gridXZ)
        return;
    Entity->SetPosition(GetShowOutWorldPos());
    Entity->SetRotation(Quaternion::Euler({0, gridXZ->EBuildDirToRotate(EOriginDir), 0}));
}

// `UNSHOW` works once: it takes the view down, falls back to `NONE` and skips the check for that
// call. With `jumpCheck` the allowed view appears without the rules being tested.
void BuildCommon::RefreshAllowView(bool jumpCheck) {
    if (allowViewState == EBuildAllowState::UNSHOW) {
        CancelAllowBuildView();
        allowViewState = EBuildAllowState::NONE;
        return;
    }
    if (!jumpCheck) {
        CanBuild = CheckBuildReq();
        if (!CanBuild) {
            ForbidBuildView();
            return;
        }
    }
    AllowBuildView();
}

void BuildCommon::RefreshPosAndDir(EBuildDir buildDir, bool changePos, Vector3 worldPos) {
    if ((handleState != EBuildHandleState::HANDLE_C && handleState != EBuildHandleState::HANDLE_S) || !gridXZ)
        return;
    const EBuildDir dir = buildDir == EBuildDir::NONE ? EOriginDir : buildDir;
    const Vector3 centre = changePos ? gridXZ->WorldToOffset(worldPos) : GetShowOutPos();
    // A turn about the centre can leave the origin between corners, hence `FitGridXZ`. With cell
    // size 1, length 2, width 1 and a default-facing origin at (4, 4), the centre is (5, 4.5), and
    // `LEFT` would put the origin at (4.5, 5.5).
    OriginPos = gridXZ->FitGridXZ(GetOriginPos(dir, centre));
    OriginDir = {0, BuildUtils::GetBuildDirAngle(dir), 0};
    EOriginDir = dir;
    Refresh(false);
}

void BuildCommon::RefreshPosAndDir(EBuildDir buildDir, Vector3 originPos) {
    if (handleState != EBuildHandleState::HANDLE_C && handleState != EBuildHandleState::HANDLE_S)
        return;
    const EBuildDir dir = buildDir == EBuildDir::NONE ? EOriginDir : buildDir;
    OriginPos = originPos;
    OriginDir = {0, BuildUtils::GetBuildDirAngle(dir), 0};
    EOriginDir = dir;
    Refresh(false);
}

// Length and width swap axes for `LEFT` and `RIGHT`. The signs follow the way
// `GetOccupyGridsIndex` lays out the cells, so the two must change together.
Vector3 BuildCommon::GetShowOutPos() const {
    const float c = gridXZ ? gridXZ->CellSize() : 1;
    const float halfL = static_cast<float>(Length) * c / 2, halfW = static_cast<float>(Width) * c / 2;
    const Vector3 o = OriginPos;
    switch (EOriginDir) {
        case EBuildDir::LEFT: return {o.x + halfW, o.y, o.z - halfL};
        case EBuildDir::UP: return {o.x - halfL, o.y, o.z - halfW};
        case EBuildDir::RIGHT: return {o.x - halfW, o.y, o.z + halfL};
        default: return {o.x + halfL, o.y, o.z + halfW};
    }
}

// Reverses `GetShowOutPos`. With cell size 0.5, length 4, width 2 and `LEFT`, origin (3, 3) has
// its centre at (3.5, 2), and this leads back to (3, 3).
Vector3 BuildCommon::GetOriginPos(EBuildDir buildDir, Vector3 m) const {
    const float c = gridXZ ? gridXZ->CellSize() : 1;
    const float halfL = static_cast<float>(Length) * c / 2, halfW = static_cast<float>(Width) * c / 2;
    switch (buildDir) {
        case EBuildDir::LEFT: return {m.x - halfW, m.y, m.z + halfL};
        case EBuildDir::UP: return {m.x + halfL, m.y, m.z + halfW};
        case EBuildDir::RIGHT: return {m.x + halfW, m.y, m.z - halfL};
        default: return {m.x - halfL, m.y, m.z - halfW};
    }
}

Vector3 BuildCommon::GetOffsetPos(Vector3 offset) const {
    return GetShowOutPos() + BuildUtils::TurnToGrid(EOriginDir, offset);
}

Vector3 BuildCommon::GetShowOutWorldPos() const {
    return gridXZ ? gridXZ->OffsetToWorld(GetShowOutPos()) : GetShowOutPos();
}

int BuildCommon::TryAddDynamicBlock() {
    if (!IsPathFind || !gridXZ)
        return 0;
    const auto scene = ZoEngine::ZoERoot::Scene();
    if (!scene)
        return 0;
    // Both ground axes get 1 extra on each side: length 4, width 2 and cell size 0.5 give half
    // extents (1.5, 1, 2).
    const float c = gridXZ->CellSize();
    // Width first and length third, turned by the facing alone, as the navigation data expects.
    const Vector3 halfExtents(static_cast<float>(Width) * 0.5f * c + 1, 2 * c,
                              static_cast<float>(Length) * 0.5f * c + 1);
    return scene->AddBoxObstacle(GetShowOutWorldPos(), halfExtents, BuildUtils::GetBuildDirAngle(EOriginDir));
}

// Order matters for a moved piece: the cached placement is restored first, `RefreshPosAndDir` must
// run while the state is still `HANDLE_S` because it ignores a finished piece, and `FINISH` comes
// last. In other states only the view is taken down.
void BuildCommon::Cancel() {
    SetAllowViewState(EBuildAllowState::UNSHOW);
    if (handleState != EBuildHandleState::HANDLE_S)
        return;
    SetVisible(cacheVisible);
    CanBuild = true;
    OriginPos = cachePos;
    OriginDir = cacheDir;
    EOriginDir = cacheEDir;
    RefreshPosAndDir(EBuildDir::NONE, false, Vector3::Zero());
    // The footprint of the last preview is not where the piece now stands.
    GetOccupyGridsIndex();
    Build();
    SetHandleState(EBuildHandleState::FINISH);
}

void BuildCommon::Dispose() {
    ResetState();
    isInTrigger = false;
    // Controllers are pooled: once this effect has ended, its controller may carry somebody else's.
    if (const Quarv::EffectCtrlBase* effect = _effectHandle.EffectSafe())
        if (const auto scene = ZoEngine::ZoERoot::Scene())
            scene->DelEffect(effect->GetGuid());
    _effectHandle = {};
    DropModel();
}

bool BuildCommon::FindRelationBuild(std::vector<std::shared_ptr<BuildCommon>>& list) const {
    list.clear();
    if (ID == 0 || BuildType != EBuildType::FURNITURE || !occupyGridsIndex || !gridXZ)
        return false;
    for (const GridIndex& index : *occupyGridsIndex) {
        GridBase* cell = nullptr;
        if (!gridXZ->GetGrid(index.X, index.Z, cell)) {
            list.clear();
            return false;
        }
        if (cell->GridType != EGridType::GROUND)
            continue;
        std::shared_ptr<BuildBase> piece;
        static_cast<const GridGround&>(*cell).GetBuildinfoByLayer(EBuildType::DECORATION, piece);
        auto decoration = std::dynamic_pointer_cast<BuildCommon>(piece);
        // A decoration covering four cells is met four times, so one entry is kept for each `ID`.
        if (decoration && std::ranges::none_of(list, [&](const auto& kept) { return kept->ID == decoration->ID; }))
            list.push_back(std::move(decoration));
    }
    return !list.empty();
}

// Undoes the target's facing: for a target facing `LEFT`, a difference of (1, 0, -2) becomes (2,
// 0, 1).
BuildOffset BuildCommon::OffsetToTarget(const BuildBase& target) const {
    const Vector3 d = OriginPos - target.OriginPos;
    Vector3 pos;
    switch (target.EOriginDir) {
        case EBuildDir::LEFT: pos = {-d.z, d.y, d.x}; break;
        case EBuildDir::UP: pos = {-d.x, d.y, -d.z}; break;
        case EBuildDir::RIGHT: pos = {d.z, d.y, -d.x}; break;
        default: pos = d; break;
    }
    // The angles are not wrapped: 0 less 270 stays -270.
    return {pos, OriginDir - target.OriginDir};
}

Vector3 BuildCommon::FootprintEntrance() const {
    return gridXZ->OffsetToWorld(GetOffsetPos(ArrayToVector3(Conf->functionParam)));
}

// `functionParam` has two readings: its first value is a production margin, its first three an
// entrance offset from the centre. On a fresh piece any other special function leaves
// `triggerCheck` null, which turns `CheckTrigger` and `UpdateTrigger` off.
void BuildCommon::SetTrigger() {
    if (!Conf || !gridXZ)
        return;
    if (SpecialFun == EBuildSpecialFun::PRODUCTION) {
        const std::vector<float>& params = Conf->functionParam;
        // The configured margin counts only when at least three values are present. A 2 x 3 piece
        // with the default margin gets {7, 8} and {0, 5}.
        const float margin = params.size() >= 3 ? params[0] : DEFAULT_PRODUCTION_MARGIN;
        const std::vector<std::vector<float>> shape = {
            {margin + static_cast<float>(Length), margin + static_cast<float>(Width)},
            {0, margin},
            ProductionDirection(EOriginDir)};
        triggerCheck = std::make_unique<RectTriggerCheck>(-1, GetShowOutWorldPos(), shape);
    } else if (SpecialFun == EBuildSpecialFun::IN_DOOR_ENTRANCE) {
        const Vector3 point = FootprintEntrance();
        triggerCheck = std::make_unique<CricleTriggerCheck>(
            -1, point, std::vector<std::vector<float>>{{ENTRANCE_RADIUS}, {ENTRANCE_DOWN, ENTRANCE_UP}});
        if (const auto scene = ZoEngine::ZoERoot::Scene())
            _effectHandle = scene->AddEffect(nullptr, "Eff_Scene_Buff.prefab", 0x8000, 15, 29, point,
                                             Quaternion::Identity(), Vector3::One(), {}, 1, -1, {});
        if (Quarv::EffectCtrlBase* effect = _effectHandle.effect.get())
            effect->Play();
    }
}

void BuildCommon::CheckTrigger() {
    if (!triggerCheck || !Conf)
        return;
    const auto scene = ZoEngine::ZoERoot::SceneImp();
    const std::shared_ptr<ZoEngine::Implement::Entity> hero = scene ? scene->Hero() : nullptr;
    if (!hero)
        return;
    const bool inside = triggerCheck->Check(hero->Position());
    if (inside == isInTrigger)
        return;
    // Stored before the event goes out, so a handler that leads back here does not raise the same
    // change again.
    isInTrigger = inside;
    // Held: a handler may remove this piece, or clear the whole home.
    const std::shared_ptr<BuildBase> self = shared_from_this();
    const int sn = Conf->sn;
    // A production piece with `sn` 1203 sends (2, 1203) on entry and (2, 0) on leaving; an
    // entrance sends 1 with true or false.
    if (SpecialFun == EBuildSpecialFun::PRODUCTION)
        Events::Build::OnBuildSpecialFunInvoke.SafeInvoke(2, Value(inside ? sn : 0));
    else if (SpecialFun == EBuildSpecialFun::IN_DOOR_ENTRANCE)
        Events::Build::OnBuildSpecialFunInvoke.SafeInvoke(1, Value(inside));
}

void BuildCommon::OnUpdate() {
    CheckTrigger();
}

// `RefreshPosAndDir` does not call this itself, so a moved piece needs a separate call. Sizes stay
// as `SetTrigger` made them.
void BuildCommon::UpdateTrigger() {
    if (!triggerCheck || !Conf || !gridXZ)
        return;
    if (SpecialFun == EBuildSpecialFun::PRODUCTION) {
        triggerCheck->SetPos(GetShowOutWorldPos());
        triggerCheck->SetDir(ProductionDirection(EOriginDir));
    } else if (SpecialFun == EBuildSpecialFun::IN_DOOR_ENTRANCE) {
        const Vector3 point = FootprintEntrance();
        triggerCheck->SetPos(point);
        if (Quarv::EffectCtrlBase* effect = _effectHandle.EffectSafe()) {
            Quarv::LodCommonTransformParam placement = effect->GetTransformParams();
            placement.pos = point;
            effect->UpdateTransformParams(placement);
        }
    }
}

}  // namespace velk::ZoEGame
