/*
 * Keeps the home of the current scene: one grid, the placed pieces, and side tables for single
 * pieces, obstacles and per-frame updates. `InitSceneGridXZ` starts a home,
 * `CreateBuildingByClient` makes a piece on its grid, and `RegisterBuilding` enters the piece
 * under its `ID`, which must be set by then. `RemoveBuilding` undoes one registration across the
 * tables, while `ClearData` drops them all together with the grid and the preview materials.
 */
#include "features/home/grid_build_mgr.h"

#include "base/reflection/type_of.h"
#include "engine/core/resources/project_resource_interface.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/scene/i_zoe_game_scene.h"
#include "features/home/grid/grid_xz.h"
#include "features/home/pieces/build_base.h"
#include "features/home/pieces/build_factory.h"
#include "input/input_mod.h"
#include "runtime/graphics/resources/material.h"

namespace velk::ZoEGame {
namespace {

constexpr const char* ALLOW_MATERIAL = "testBorder.mat";
constexpr const char* FORBID_MATERIAL = "testBorder2.mat";

}  // namespace

GridBuildMgr& GridBuildMgr::Inst() {
    // Allocated once and never deleted, so the `this` and the field references held by the
    // material callbacks stay valid.
    static GridBuildMgr* const module = new GridBuildMgr();
    return *module;
}

void GridBuildMgr::Start() {
    ZoEModule::Start();
}

void GridBuildMgr::Update() {
    ZoEModule::Update();
    for (std::size_t i = UpdateBuildingList.size(); i-- > 0;) {
        // A handler may have removed pieces, or cleared the list.
        if (i >= UpdateBuildingList.size()) {
            // If the update at index 4 of 5 pieces leaves only 2, the next index, 3, is past the
            // end; the walk restarts from the size and goes on with index 1. An emptied list ends
            // it.
            i = UpdateBuildingList.size();
            continue;
        }
        // The copy keeps the piece alive through its own update, even if a handler removes it from
        // every table.
        const std::shared_ptr<BuildBase> piece = UpdateBuildingList[i];
        piece->OnUpdate();
    }
}

void GridBuildMgr::Dispose() {
    ZoEModule::Dispose();
}

void GridBuildMgr::Clear() {
    ZoEModule::Clear();
    ClearData();
}

void GridBuildMgr::InitSceneGridXZ(int length, int width, float cellSize, Vector3 position, Vector3 direction) {
    // Must come before `GetAllowMat`: clearing raises the load generation, which would make loads
    // already started count as stale.
    ClearData();
    GetAllowMat();
    sceneGridXZ = std::make_shared<GridXZ>(length, width, cellSize, position, direction);
}

std::shared_ptr<BuildBase> GridBuildMgr::CreateBuildingByClient(int sn, Vector3 defaultWorldPos, EBuildDir buildDir) {
    const std::shared_ptr<BuildBase> piece = BuildFactory::CreateBuildByClient(sn, sceneGridXZ);
    if (!piece)
        return nullptr;
    piece->SetHandleState(EBuildHandleState::HANDLE_C);
    piece->SetAllowViewState(EBuildAllowState::NONE);
    // Special pieces keep their configured place, so the given position and facing are not applied
    // to them.
    if (piece->BuildType != EBuildType::SPECIAL)
        piece->RefreshPosAndDir(buildDir, true, defaultWorldPos);
    piece->ShowModel();
    return piece;
}

void GridBuildMgr::RemoveObstacleOf(std::int64_t id) {
    const auto found = DynamicBlockIDs.find(id);
    if (found == DynamicBlockIDs.end())
        return;
    if (const auto scene = ZoEngine::ZoERoot::Scene())
        scene->RemoveObstacle(found->second);
    DynamicBlockIDs.erase(found);
}

void GridBuildMgr::RegisterBuilding(const std::shared_ptr<BuildBase>& piece) {
    if (!piece)
        return;
    const std::int64_t id = piece->ID;
    // Only a different piece under this id is removed. The same piece coming back after a move
    // must not be, as that would dispose it.
    if (const auto found = BuildingCache.find(id); found != BuildingCache.end() && found->second != piece)
        RemoveBuilding(id);
    RemoveObstacleOf(id);
    BuildingCache[id] = piece;
    TryAddSingle(*piece);
    // A piece that is registered again may already be listed; a second entry would update it twice
    // a frame.
    if (piece->IsUpdate && std::ranges::find(UpdateBuildingList, piece) == UpdateBuildingList.end())
        UpdateBuildingList.push_back(piece);
    // 0 means that the piece added no obstacle, so nothing is noted for later removal.
    if (const int obstacle = piece->TryAddDynamicBlock(); obstacle != 0)
        DynamicBlockIDs[id] = obstacle;
}

void GridBuildMgr::RemoveBuilding(std::int64_t id) {
    RemoveObstacleOf(id);
    const auto found = BuildingCache.find(id);
    if (found == BuildingCache.end())
        return;
    // Holds the piece past the erase below, which may drop the last other reference. The table
    // entries go before `Dispose`, since that resets `IsUpdate` and the row that `Tab` reads;
    // `Remove` also precedes it, because the piece gives up its grid there.
    const std::shared_ptr<BuildBase> piece = found->second;
    if (piece->IsUpdate)
        std::erase(UpdateBuildingList, piece);
    // The tab's entry goes whichever id it holds.
    if (HasSameSingle(*piece))
        SingleBuilding.erase(piece->Tab());
    BuildingCache.erase(found);
    piece->Remove();
    piece->Dispose();
}

bool GridBuildMgr::GetBuildByID(std::int64_t id, std::shared_ptr<BuildBase>& piece) const {
    const auto found = BuildingCache.find(id);
    piece = found == BuildingCache.end() ? nullptr : found->second;
    return piece != nullptr;
}

bool GridBuildMgr::HasSameSingle(const BuildBase& piece) const {
    // Asks about the tab, not this very piece: it is true also when the entry belongs to another
    // piece of the tab, or to this one.
    return piece.IsSingle && SingleBuilding.contains(piece.Tab());
}

void GridBuildMgr::TryAddSingle(const BuildBase& piece) {
    if (piece.IsSingle)
        SingleBuilding[piece.Tab()] = piece.ID;
}

bool GridBuildMgr::GetSameSingleBuildByType(int tab, std::shared_ptr<BuildBase>& piece) const {
    piece = nullptr;
    const auto single = SingleBuilding.find(tab);
    return single != SingleBuilding.end() && GetBuildByID(single->second, piece);
}

void GridBuildMgr::SetCheckClick(bool value) {
    if (value == checkClick)
        return;
    InputMod::Inst().SetPickableLayers(BuildBase::MODEL_LAYER, value);
    checkClick = value;
}

void GridBuildMgr::GridLine(bool show) {
    if (sceneGridXZ)
        sceneGridXZ->GridLine(show);
}

void GridBuildMgr::GetAllowMat() {
    // Both loads share one generation number. A callback stores its material only while that
    // number is still current, so a late result of an earlier home cannot overwrite a newer one.
    const int generation = ++matGeneration;
    const auto store = [this, generation](Ref<Material>& field) {
        return ZoEngine::LoadedCallback([this, generation, &field](const std::string&, const Ref<Object>& loaded) {
            if (generation == matGeneration)
                field = loaded.As<Material>();
        });
    };
    ZoEngine::IProjectResource& resources = ZoEngine::ZoERoot::ResMgr();
    allowMatLoader =
        resources.LoadAssetAsync(ALLOW_MATERIAL, TypeOf<Material>(), store(AllowMat), ZoEngine::LoadPriority::Default);
    forbidMatLoader = resources.LoadAssetAsync(FORBID_MATERIAL, TypeOf<Material>(), store(ForBidMat),
                                               ZoEngine::LoadPriority::Default);
}

void GridBuildMgr::ClearAllowMat() {
    ++matGeneration;
    // The fields are nulled before the loaders are released, so a second call finds nothing to
    // release again.
    for (ZoEngine::IResLoader* loader :
         {std::exchange(allowMatLoader, nullptr), std::exchange(forbidMatLoader, nullptr)})
        if (loader)
            loader->Release(-1);
    AllowMat = {};
    ForBidMat = {};
}

void GridBuildMgr::ClearData() {
    ClearAllowMat();
    // Disposing may run callbacks; work on what the table held.
    for (const auto& [id, piece] : std::exchange(BuildingCache, {}))
        piece->Dispose();
    SingleBuilding.clear();
    SetCheckClick(false);
    if (const std::shared_ptr<GridXZ> grid = std::exchange(sceneGridXZ, nullptr))
        grid->Dispose();
    if (!DynamicBlockIDs.empty()) {
        if (const auto scene = ZoEngine::ZoERoot::Scene()) {
            for (const auto& [id, obstacle] : DynamicBlockIDs)
                scene->RemoveObstacle(obstacle);
            // One update after the loop covers all the removals.
            scene->UpdateObstacle();
        }
        DynamicBlockIDs.clear();
    }
    UpdateBuildingList.clear();
}

}  // namespace velk::ZoEGame
