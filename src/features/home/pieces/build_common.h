#pragma once

#include <optional>
#include <vector>

#include "features/home/grid/grid_index.h"
#include "features/home/pieces/build_base.h"
#include "features/home/pieces/build_offset.h"
#include "render/actor/effect_handle.h"

namespace velk::ZoEGame {

class GridGround;
class TriggerCheckBase;

/// A rug, a piece of furniture or a decoration: a `Length` x `Width` footprint of cells, of which the bottom rule
/// says which it occupies and the top rule which it closes. Placing checks the rules of its layer against the cells,
/// then writes it into them. A piece with a special function watches the hero through an area trigger.
class BuildCommon final : public BuildBase {
public:
    BuildCommon(EBuildType type, std::shared_ptr<GridXZ> grid);
    ~BuildCommon() override;

    /// Also the footprint row named by the first value of `grid`; an empty list gives a 0 x 0 footprint.
    void InitConf(const ConfHomeCreation::Ptr& row) override;
    /// The trigger test against the hero.
    void OnUpdate() override;
    void SetHandleState(EBuildHandleState state) override;
    bool CheckBuildReq() override;
    /// False without a footprint from the latest check, or when a cell is not ground; nothing is written then.
    bool Build() override;
    void ShowModel() override;
    /// Clears its layer in the cells of its footprint where it is the piece recorded there.
    void Remove() override;
    void Refresh(bool jumpCheck) override;
    void RefreshPosAndDir(EBuildDir buildDir, bool changePos, Vector3 worldPos) override;
    void RefreshPosAndDir(EBuildDir buildDir, Vector3 originPos) override;
    void RefreshAllowView(bool jumpCheck) override;
    /// The world centre of the footprint.
    Vector3 GetShowOutWorldPos() const override;
    /// A box over the footprint when the row asks for path finding, else 0.
    int TryAddDynamicBlock() override;
    /// A moved piece goes back where it was, into the cells it had.
    void Cancel() override;
    void Dispose() override;

    /// `NONE` and anything else other than `BY_INDEX` cap every occupied cell; `BY_INDEX` caps those not listed.
    void SetTopGridType(EGridOccupyType type, const std::optional<std::vector<int>>& list);
    /// `BY_INDEX` occupies the listed cells; anything else becomes `BY_LEN_WID`.
    void SetBottomGridType(EGridOccupyType type, const std::optional<std::vector<int>>& list);
    /// Computes `occupyGridsIndex` from the origin and facing; false when it leaves the grid or an index list is
    /// missing.
    bool GetOccupyGridsIndex();

    /// The grid-local centre of the footprint.
    Vector3 GetShowOutPos() const;
    /// The origin of a footprint centred on `centre` and facing `buildDir`.
    Vector3 GetOriginPos(EBuildDir buildDir, Vector3 centre) const;
    /// An offset from the footprint's centre, given in the piece's own frame, as a grid-local offset.
    Vector3 GetOffsetPos(Vector3 offset) const;
    void RefreshEntityPosAndDir();

    /// The decorations standing on this furniture, in the order first met; false when there is none.
    bool FindRelationBuild(std::vector<std::shared_ptr<BuildCommon>>& list) const;
    /// Called on a decoration: where it stands on `target`.
    BuildOffset OffsetToTarget(const BuildBase& target) const;

    /// Makes the area trigger of the piece's special function.
    void SetTrigger();
    /// Compares the hero's presence with the last one and raises the special-function event on a change.
    void CheckTrigger();
    /// Moves the trigger (and the entrance effect) after the piece has moved.
    void UpdateTrigger();

    const TriggerCheckBase* Trigger() const { return triggerCheck.get(); }
    bool IsInTrigger() const { return isInTrigger; }
    const Quarv::EffectHandle& EffectHandle() const { return _effectHandle; }

    int Length = 0;
    int Width = 0;
    EGridOccupyType BottomGridType = EGridOccupyType::BY_LEN_WID;
    std::optional<std::vector<int>> bottomGridIndexInfo;
    EGridOccupyType TopGridType = EGridOccupyType::NONE;
    std::optional<std::vector<int>> topGridIndexInfo;
    /// Empty until the first placement check.
    std::optional<std::vector<GridIndex>> occupyGridsIndex;

protected:
    void OnEntityLoadedCallBack() override;

private:
    /// A footprint cell's piece on `type`, unless that piece is being moved.
    static BuildBase* Blocking(const GridGround& cell, EBuildType type);
    static bool Capped(const GridGround& cell);
    Vector3 FootprintEntrance() const;

    /// The cells of the latest `Build`, kept for their room.
    std::vector<GridGround*> m_buildCells;
    Quarv::EffectHandle _effectHandle;
    bool isInTrigger = false;
    std::unique_ptr<TriggerCheckBase> triggerCheck;
};

}  // namespace velk::ZoEGame
