#pragma once

#include "features/home/pieces/build_base.h"

namespace velk::ZoEGame {

/// A fixed piece, at the position and direction of its item row, square to the grid. It occupies no cells and is
/// always placeable; only the move's allow look ever changes its materials.
class BuildSpecial final : public BuildBase {
public:
    explicit BuildSpecial(std::shared_ptr<GridXZ> grid);

    void InitConf(const ConfHomeCreation::Ptr& row) override;
    void SetHandleState(EBuildHandleState state) override;
    bool CheckBuildReq() override { return true; }
    bool Build() override { return true; }
    void ShowModel() override;
    void Remove() override {}
    void Refresh(bool jumpCheck) override;
    void RefreshAllowView(bool jumpCheck) override;
    void Cancel() override;
    void Dispose() override;

    /// Shows the model; unlike the base form it puts no material on.
    void AllowBuildView();
    /// Hides the model.
    void UnallowBuildView();

protected:
    void OnEntityLoadedCallBack() override;
};

}  // namespace velk::ZoEGame
