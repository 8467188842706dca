#pragma once

#include <string>

#include "base/text/format.h"
#include "features/home/grid/grid_ground.h"
#include "features/home/grid/grid_xz.h"
#include "features/home/pieces/build_base.h"

namespace velk::test {

/// Every made cell that holds something, in cell order: "x,z:" then r, f and d with the id of the rug, furniture and
/// decoration there, and "^" when capped.
inline std::string Cells(const ZoEGame::GridXZ& grid) {
    using namespace ZoEGame;
    std::string text;
    for (int x = 0; x < grid.Length(); ++x)
        for (int z = 0; z < grid.Width(); ++z) {
            GridBase* cell = nullptr;
            if (!grid.GetGrid(x, z, cell))
                continue;
            const auto& ground = static_cast<const GridGround&>(*cell);
            std::string held;
            for (const auto& [type, mark] : {std::pair{EBuildType::RUG, "r"}, std::pair{EBuildType::FURNITURE, "f"},
                                             std::pair{EBuildType::DECORATION, "d"}})
                if (const BuildBase* piece = ground.PeekLayer(type))
                    held += Format("{0}{1}", mark, piece->ID);
            if (ground.IsCapped())
                held += "^";
            if (!held.empty())
                text += Format("{0},{1}:{2} ", x, z, held);
        }
    return text;
}

}  // namespace velk::test
