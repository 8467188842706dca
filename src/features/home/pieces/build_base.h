#pragma once

#include <memory>
#include <string>

#include "base/math/vector.h"
#include "config/tables/actors/conf_model.h"
#include "config/tables/world/conf_home_creation.h"
#include "features/home/grid/home_enums.h"

namespace velk::ZoEngine::Implement {
class ZoEBuildEntity;
}

namespace velk::ZoEGame {

class GridXZ;

/// The model row; the piece's field of that row is named like the table.
using ConfModelRow = ConfModel;

/// One placeable piece of a home: its rows, its place on the grid (an origin corner, as a grid-local offset, and a
/// facing), its model on layer 24, its handle state while the player places or moves it, and the allow or forbid
/// preview look. Held by `shared_ptr`: the module's tables, packages and the game code share it, and cells refer to
/// it weakly. It stays readable after `Dispose`. Main thread only.
class BuildBase : public std::enable_shared_from_this<BuildBase> {
public:
    static constexpr int MODEL_LAYER = 24;

    BuildBase(EBuildType type, std::shared_ptr<GridXZ> grid);
    BuildBase(const BuildBase&) = delete;
    BuildBase& operator=(const BuildBase&) = delete;
    virtual ~BuildBase();

    /// " BuildType{0} ID{1} " with the type's name.
    virtual std::string ToString() const;
    /// Takes the item row; without one logs an error and sets nothing.
    virtual void InitConf(const ConfHomeCreation::Ptr& row);
    virtual void OnUpdate() {}
    virtual void SetHandleState(EBuildHandleState state);
    virtual void SetAllowViewState(EBuildAllowState state);
    /// Places the piece when the placement check passes.
    virtual bool TryBuild();
    virtual bool CheckBuildReq() = 0;
    /// Writes the piece into its cells.
    virtual bool Build() = 0;
    /// Makes and loads the model.
    virtual void ShowModel() = 0;
    /// Takes the piece out of its cells.
    virtual void Remove() = 0;
    /// Puts the model where the piece stands and refreshes the look; `jumpCheck` skips the placement check.
    virtual void Refresh(bool /*jumpCheck*/) {}
    /// Moves a piece that is being placed or moved: centred on `worldPos` when `changePos`, else about its present
    /// centre, facing `buildDir` (`NONE` keeps the facing); the origin snaps to a grid point.
    virtual void RefreshPosAndDir(EBuildDir /*buildDir*/, bool /*changePos*/, Vector3 /*worldPos*/) {}
    /// The same with the origin given, unsnapped.
    virtual void RefreshPosAndDir(EBuildDir /*buildDir*/, Vector3 /*originPos*/) {}
    virtual void RefreshAllowView(bool /*jumpCheck*/) {}
    /// Where the model stands in the world: here the origin.
    virtual Vector3 GetShowOutWorldPos() const;
    /// The navigation obstacle that the piece adds, or 0.
    virtual int TryAddDynamicBlock() { return 0; }
    /// Picks a placed piece up to move it: remembers where it was, frees its cells and shows the allow look.
    virtual void BeginBuild();
    /// Ends placing or moving without placing: the preview look goes.
    virtual void Cancel();
    /// Forgets its rows, grid and state, and lets its model go. Its cells are not touched: `Remove` does that.
    virtual void Dispose();

    /// Puts the module's allow material on the model; without one loaded the look waits for a later refresh.
    void AllowBuildView();
    void ForbidBuildView();
    void CancelAllowBuildView();
    /// Marks the model's object with the piece's id for tap picking.
    void SetEntityID();
    /// Turns the model's colliders on when placed.
    void SetCollider();

    bool Visible() const { return visible; }
    /// Also the model's.
    void SetVisible(bool value);
    EBuildHandleState HandleState() const { return handleState; }
    EBuildAllowState AllowViewState() const { return allowViewState; }
    const std::shared_ptr<GridXZ>& GetGridXZ() const { return gridXZ; }
    /// The item row's `tab`, 0 without a row.
    int Tab() const { return Conf ? Conf->tab : 0; }

    int ID = 0;
    EBuildSpecialFun SpecialFun = EBuildSpecialFun::NONE;
    EBuildType BuildType;
    Vector3 OriginPos;
    /// Euler angles; y is the facing's yaw relative to the grid.
    Vector3 OriginDir;
    EBuildDir EOriginDir = EBuildDir::NONE;
    ConfHomeCreation::Ptr Conf;
    ConfModelRow::Ptr ConfModel;
    /// Not `retract`: the module keeps one such piece a tab.
    bool IsSingle = false;
    std::shared_ptr<ZoEngine::Implement::ZoEBuildEntity> Entity;
    bool CanBuild = false;
    /// The row's `pathfind`.
    bool IsPathFind = false;
    /// It has a special function and so wants the module's per-frame update.
    bool IsUpdate = false;
    /// When true the next model showing reloads instead of loading.
    bool IsModelReady = false;

protected:
    /// The model of a `ConfModel` key, not loaded yet; null without the row.
    static std::shared_ptr<ZoEngine::Implement::ZoEBuildEntity> CreateBuildEntity(int modelSn);
    /// Makes the model and starts its load, calling `OnEntityLoadedCallBack` when it is there.
    void LoadModel();
    virtual void OnEntityLoadedCallBack() = 0;
    /// Unhooks and destroys the model.
    void DropModel();
    /// The base resets of `Dispose`.
    void ResetState();
    void ApplyView(EBuildAllowState look, bool allow);
    void SetModelColliders(bool enabled);

    std::shared_ptr<GridXZ> gridXZ;
    EBuildHandleState handleState = EBuildHandleState::NONE;
    EBuildAllowState allowViewState = EBuildAllowState::NONE;
    bool visible = true;
    bool cacheVisible = true;
    Vector3 cachePos;
    Vector3 cacheDir;
    EBuildDir cacheEDir = EBuildDir::NONE;
};

}  // namespace velk::ZoEGame
