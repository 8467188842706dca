#pragma once

#include <string>

#include "features/home/grid/home_enums.h"

namespace velk::ZoEGame {

class GridXZ;

/// One cell of a home grid, made when a piece first touches it and kept until the grid is disposed.
class GridBase {
public:
    GridBase(EGridType type, int x, int z, GridXZ* grid) : GridType(type), X(x), Z(z), gridXZ(grid) {}
    virtual ~GridBase() = default;

    virtual std::string ToString() const;

    EGridType GridType;
    int X;
    int Z;
    /// The grid that made it; it holds the cell, so the pointer is good while the cell is in its table.
    GridXZ* gridXZ;
};

}  // namespace velk::ZoEGame
