#pragma once

#include <memory>

#include "config/tables/world/conf_home_creation.h"

namespace velk::ZoEGame {

class BuildBase;
class GridXZ;

/// Makes home pieces from their item rows. The pieces are not placed and not entered anywhere.
struct BuildFactory {
    /// By the row's `type`: 2 rug, 3 furniture, 4 decoration, 5 special; null for another type or a missing row.
    static std::shared_ptr<BuildBase> CreateBuildByClient(int sn, const std::shared_ptr<GridXZ>& grid);
    static std::shared_ptr<BuildBase> CreateRug(const ConfHomeCreation::Ptr& row, const std::shared_ptr<GridXZ>& grid);
    static std::shared_ptr<BuildBase> CreateFurniture(const ConfHomeCreation::Ptr& row,
                                                      const std::shared_ptr<GridXZ>& grid);
    static std::shared_ptr<BuildBase> CreateDecoration(const ConfHomeCreation::Ptr& row,
                                                       const std::shared_ptr<GridXZ>& grid);
    static std::shared_ptr<BuildBase> CreateSpecial(const ConfHomeCreation::Ptr& row,
                                                    const std::shared_ptr<GridXZ>& grid);
};

}  // namespace velk::ZoEGame
