#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/bytes.h"

namespace velk::AStar::astar {

/// One tile of the grid: which of its cells are blocked, and how high their ground is.
class AStarData {
public:
    static constexpr std::uint8_t BLOCKED = 1;

    /// Empty when the bytes end early. A negative size throws `ArgumentException`.
    static std::shared_ptr<AStarData> Parse(ByteView bytes);

    /// A tile that has a size but no cells to read or write.
    AStarData(int widthInCells, int heightInCells, float cellSize)
        : m_widthInCells(widthInCells), m_heightInCells(heightInCells), m_cellSize(cellSize) {}
    virtual ~AStarData() = default;

    int getWidthInCells() const { return m_widthInCells; }
    int getHeightInCells() const { return m_heightInCells; }
    float getCellSize() const { return m_cellSize; }

    /// Every value but `BLOCKED` is free. Outside the tile all is blocked.
    virtual std::uint8_t getObstacle(int x, int y) const;
    /// 0 outside the tile.
    virtual float getHeight(int x, int y) const;

    /// These two throw `IndexOutOfRangeException` outside the tile. Maps that were already built don't see the change.
    void SetObstacle(int x, int y);
    /// Frees only a cell whose byte in the file was 0.
    void RemoveObstacle(int x, int y);

private:
    std::optional<std::size_t> FindIndex(int x, int y) const;
    std::size_t IndexOf(int x, int y) const;

    int m_widthInCells;
    int m_heightInCells;
    float m_cellSize;
    // Row after row.
    Bytes m_obstacleInfo;
    Bytes m_mapObstacleOriginalInfo;
    std::vector<float> m_heightInfo;
};

/// Stands for a tile that was never registered. Having no cells, it is blocked everywhere, at height 0.
class AStarDataNull final : public AStarData {
public:
    using AStarData::AStarData;
};

}  // namespace velk::AStar::astar
