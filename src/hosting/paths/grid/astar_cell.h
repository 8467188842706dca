#pragma once

#include <cstdint>

#include "hosting/paths/grid/point.h"

namespace velk::AStar {

/// One cell of a map, with the working values of the last search that reached it.
class AStarCell {
public:
    static constexpr std::uint8_t FREE = 0;
    static constexpr std::uint8_t OBSTACLE = 1;
    static constexpr float UNREACHED = 2147483648.0f;

    AStarCell(int x, int y, std::uint8_t cellType = FREE);
    AStarCell(const AStarCell&) = delete;
    AStarCell& operator=(const AStarCell&) = delete;

    /// True also for no cell.
    static bool isObstacle(const AStarCell* cell) { return !cell || cell->isObstacle(); }
    bool isObstacle() const { return CellType == OBSTACLE; }

    Point getPoint() const { return {x, y}; }
    bool Equals(const AStarCell& other) const { return getPoint() == other.getPoint(); }

    void reset() {
        previousCell = nullptr;
        distanceFromStart = UNREACHED;
        heuristicDistanceFromGoal = 0;
    }

    /// The estimated cost of the whole path through this cell.
    float F() const { return distanceFromStart + heuristicDistanceFromGoal; }
    /// Breaks ties: cells are numbered as they are made.
    std::uint32_t Number() const { return m_number; }
    /// By `F`, and by `Number` when the two lie within 0.01. That is not transitive, so it cannot order a set.
    int CompareTo(const AStarCell& other) const;

    int x;
    int y;
    float distanceFromStart = UNREACHED;
    float heuristicDistanceFromGoal = 0;
    AStarCell* previousCell = nullptr;
    std::uint8_t CellType;

private:
    friend class AStar;

    /// Whether search number `m_search`, the last to reach this cell, has expanded it.
    bool m_closed = false;
    std::uint32_t m_number;
    std::uint64_t m_search = 0;
};

}  // namespace velk::AStar
