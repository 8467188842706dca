#pragma once

#include <unordered_map>

#include "hosting/paths/grid/astar_data.h"

namespace velk::AStar::astar {

/// The loaded tiles, by row and column.
class AStarDataMgr {
public:
    /// The row is in the low half, unlike in a cell's id.
    static int makeTileId(int row, int column) { return row | (column << 16); }

    /// The first registration of a position stands, even when its bytes ended early.
    void initData(int row, int column, ByteView bytes);
    /// The null tile for a position that was never registered. Empty for a tile whose bytes ended early, and for
    /// every position until one tile has parsed.
    std::shared_ptr<AStarData> getAstarData(int row, int column) const;
    /// The null tile stays.
    void Clear() { m_astarDatas.clear(); }

private:
    std::unordered_map<int, std::shared_ptr<AStarData>> m_astarDatas;
    std::shared_ptr<AStarData> m_nullTile;
};

}  // namespace velk::AStar::astar
