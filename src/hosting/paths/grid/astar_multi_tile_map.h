#pragma once

#include "hosting/paths/grid/astar_data_mgr.h"
#include "hosting/paths/grid/astar_map.h"

namespace velk::AStar::astar {

/// A map of equal tiles. It copies their obstacles once, but asks them for heights at each call.
class AStarMultiTileMap : public AStarMap {
public:
    /// The most cells along either side: what a cell id can tell apart.
    static constexpr int MAX_SIDE = 1 << 16;

    /// Tile (0, 0) gives the size of all. The first tile that is damaged or of another size is logged; what it
    /// lacks is blocked. Throws `ArgumentException` without tile (0, 0), and for a side beyond `MAX_SIDE`.
    AStarMultiTileMap(std::shared_ptr<const AStarDataMgr> datas, int tileCountX, int tileCountY);

    AStarCell* getCell(int x, int y) override;
    /// 0 outside the map.
    float getHeight(int x, int y) const override;
    /// Makes a cell where there is none, unless a coordinate is negative or beyond `MAX_SIDE`.
    void SetObstacle(int x, int y) override;

    int XCellCountPerTile() const { return m_cellCountXPerTile; }
    int YCellCountPerTile() const { return m_cellCountYPerTile; }

private:
    void CheckTiles() const;
    void LoadTile(int row, int column);
    void AddCell(int x, int y, std::uint8_t cellType);

    std::shared_ptr<const AStarDataMgr> m_astarDatas;
    int m_tileCountX;
    int m_tileCountY;
    int m_cellCountXPerTile = 0;
    int m_cellCountYPerTile = 0;
    /// By row, then column. A row is only as long as its last cell needs.
    std::vector<std::vector<std::unique_ptr<AStarCell>>> m_cells;
};

}  // namespace velk::AStar::astar
