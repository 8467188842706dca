/*
 * Parses a tile when its position is first registered, and shapes the null tile after the first
 * one that parses.
 */
#include "hosting/paths/grid/astar_data_mgr.h"

namespace velk::AStar::astar {

void AStarDataMgr::initData(int row, int column, ByteView bytes) {
    const int id = makeTileId(row, column);
    if (m_astarDatas.contains(id))
        return;
    const auto tile = AStarData::Parse(bytes);
    // An empty result is stored too, which keeps a damaged position distinct from one that was
    // never registered.
    m_astarDatas.emplace(id, tile);
    if (tile && !m_nullTile)
        m_nullTile =
            std::make_shared<AStarDataNull>(tile->getWidthInCells(), tile->getHeightInCells(), tile->getCellSize());
}

std::shared_ptr<AStarData> AStarDataMgr::getAstarData(int row, int column) const {
    const auto found = m_astarDatas.find(makeTileId(row, column));
    return found == m_astarDatas.end() ? m_nullTile : found->second;
}

}  // namespace velk::AStar::astar
