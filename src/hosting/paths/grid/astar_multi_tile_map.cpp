/*
 * Builds one searchable grid out of many tiles. The constructor takes the common tile size from
 * tile (0, 0), checks the sides, logs the first unsuitable tile and then makes a cell for each
 * free position. Blocked positions get no cell, which the map already counts as an obstacle.
 * Heights stay in the tiles, so `getHeight` has to find the right tile first.
 */
#include "hosting/paths/grid/astar_multi_tile_map.h"

#include "app/support/d.h"

namespace velk::AStar::astar {
namespace {

int SideOf(int tileCount, int cellsPerTile) {
    // In 64 bits the product stays exact: 70000 tiles of 70000 cells would overflow an int.
    const std::int64_t side = std::int64_t{tileCount} * cellsPerTile;
    if (tileCount < 0 || side > AStarMultiTileMap::MAX_SIDE)
        throw ArgumentOutOfRangeException(Format("A map cannot span {0} tiles of {1} cells", tileCount, cellsPerTile));
    return static_cast<int>(side);
}

template <class List>
auto& GrowTo(List& list, std::size_t index) {
    if (index >= list.size())
        list.resize(index + 1);
    return list[index];
}

}  // namespace

AStarMultiTileMap::AStarMultiTileMap(std::shared_ptr<const AStarDataMgr> datas, int tileCountX, int tileCountY)
    : m_astarDatas(std::move(datas)), m_tileCountX(tileCountX), m_tileCountY(tileCountY) {
    const auto first = Require(m_astarDatas, "datas").getAstarData(0, 0);
    if (!first) {
        D::error("tile invalid:0,0");
        throw ArgumentException("A map needs its first tile", "datas");
    }
    m_cellCountXPerTile = first->getWidthInCells();
    m_cellCountYPerTile = first->getHeightInCells();
    m_cellSize = first->getCellSize();
    m_widthInCells = SideOf(tileCountX, m_cellCountXPerTile);
    m_heightInCells = SideOf(tileCountY, m_cellCountYPerTile);

    // Needs the tile size set above. It only logs, so loading goes on with whatever the tiles
    // offer.
    CheckTiles();
    for (int row = 0; row < tileCountY; ++row)
        for (int column = 0; column < tileCountX; ++column)
            LoadTile(row, column);
}

AStarCell* AStarMultiTileMap::getCell(int x, int y) {
    // A negative coordinate becomes too large.
    const auto row = static_cast<std::size_t>(y);
    const auto column = static_cast<std::size_t>(x);
    // Rows differ in length, so the column is checked against its own row. Gaps within a row hold
    // null.
    return row < m_cells.size() && column < m_cells[row].size() ? m_cells[row][column].get() : nullptr;
}

float AStarMultiTileMap::getHeight(int x, int y) const {
    // Also guards the divisions below: with 0 cells per tile the side is 0, so every position is
    // outside.
    if (x < 0 || y < 0 || x >= m_widthInCells || y >= m_heightInCells)
        return 0;
    // With 10 cells per tile, x = 23 lies in tile column 2, at x = 3 within the tile.
    const auto tile = m_astarDatas->getAstarData(y / m_cellCountYPerTile, x / m_cellCountXPerTile);
    return tile ? tile->getHeight(x % m_cellCountXPerTile, y % m_cellCountYPerTile) : 0;
}

void AStarMultiTileMap::SetObstacle(int x, int y) {
    if (AStarCell* cell = getCell(x, y))
        cell->CellType = AStarCell::OBSTACLE;
    else if (x >= 0 && y >= 0 && x < MAX_SIDE && y < MAX_SIDE)
        AddCell(x, y, AStarCell::OBSTACLE);
}

void AStarMultiTileMap::CheckTiles() const {
    for (int row = 0; row < m_tileCountY; ++row) {
        for (int column = 0; column < m_tileCountX; ++column) {
            const auto tile = m_astarDatas->getAstarData(row, column);
            if (!tile)
                return D::error("tile invalid:{0},{1}", row, column);
            if (tile->getWidthInCells() != m_cellCountXPerTile || tile->getHeightInCells() != m_cellCountYPerTile)
                return D::error("tile size invalid:{0},{1}", row, column);
        }
    }
}

void AStarMultiTileMap::LoadTile(int row, int column) {
    const auto tile = m_astarDatas->getAstarData(row, column);
    if (!tile)
        return;
    // Runs over the common size even when this tile differs: what a smaller tile lacks reads as
    // blocked, and what a larger one has beyond it is left out.
    for (int y = 0; y < m_cellCountYPerTile; ++y)
        for (int x = 0; x < m_cellCountXPerTile; ++x)
            if (tile->getObstacle(x, y) != AStarData::BLOCKED)
                AddCell(x + column * m_cellCountXPerTile, y + row * m_cellCountYPerTile, AStarCell::FREE);
}

void AStarMultiTileMap::AddCell(int x, int y, std::uint8_t cellType) {
    // Growing may move the pointers but not the cells they own, so addresses handed out by
    // `getCell` stay valid. An existing cell here would be destroyed, so callers add only where
    // there is none.
    GrowTo(GrowTo(m_cells, y), x) = std::make_unique<AStarCell>(x, y, cellType);
}

}  // namespace velk::AStar::astar
