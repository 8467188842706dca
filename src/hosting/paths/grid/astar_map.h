#pragma once

#include <array>

#include "hosting/paths/grid/astar_cell.h"

namespace velk::AStar {

/// A grid of square cells to search on. It holds no lock, and a search writes into its cells: one thread at a time.
class AStarMap {
public:
    static constexpr float SQRT2 = 1.4142135f;
    static constexpr float ERROR_TOLERATE_RATIO = 0.1f;

    class Neighbors {
    public:
        void Add(AStarCell* cell) { m_cells[m_count++] = cell; }
        auto begin() const { return m_cells.begin(); }
        auto end() const { return m_cells.begin() + m_count; }
        std::size_t size() const { return m_count; }

    private:
        std::array<AStarCell*, 8> m_cells;
        std::size_t m_count = 0;
    };

    virtual ~AStarMap() = default;

    /// The map owns its cells and keeps them for life. A position without one counts as an obstacle.
    virtual AStarCell* getCell(int x, int y) = 0;
    virtual float getHeight(int x, int y) const = 0;
    virtual void SetObstacle(int x, int y) = 0;
    /// Frees any position that has a cell, also one that got it from `SetObstacle`.
    void RemoveObstacle(int x, int y);

    /// The free cells one step away, the axial ones first. A diagonal step may pass one blocked corner, but not two.
    Neighbors getNeighborList(const AStarCell& cell);

    int getWidthInCells() const { return m_widthInCells; }
    int getHeightInCells() const { return m_heightInCells; }
    float getCellSize() const { return m_cellSize; }
    /// How far, in world units, a start position may lie inside an obstacle.
    float getErrorTolerate() const { return m_cellSize * ERROR_TOLERATE_RATIO; }

    static int makeCellId(int x, int y) { return x | (y << 16); }
    /// The cost of the step between two neighbours.
    static float getDistanceBetween(const AStarCell& cell1, const AStarCell& cell2) {
        return cell1.x == cell2.x || cell1.y == cell2.y ? 1 : SQRT2;
    }

protected:
    int m_widthInCells = 0;
    int m_heightInCells = 0;
    float m_cellSize = 0;
};

}  // namespace velk::AStar
