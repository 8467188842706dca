#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/math/vector.h"
#include "hosting/paths/grid/astar_map.h"
#include "hosting/paths/grid/logger.h"

namespace velk::AStar::astar::core {

/// Finds walking paths between world positions on the ground plane, as a few waypoints.
class PathFinder {
public:
    using Waypoints = std::vector<Vector2>;

    /// How far a walk steps past a cell's border, in world units.
    static constexpr float FIX_DISTANCE = 0.01f;

    explicit PathFinder(std::shared_ptr<AStarMap> map);

    /// From the start to the goal, both included; empty when there is no path.
    std::optional<Waypoints> findStraightPath(float startX, float startY, float goalX, float goalY, float cellSize);
    /// Drops each point that a straight line can pass by.
    std::optional<Waypoints> calcStraightPath(std::optional<Waypoints> points, float cellSize) const;

    /// The last cell reached by walking straight towards the goal.
    Point raycast(float startX, float startY, float goalX, float goalY, float cellSize) const;
    bool lineClear(float startX, float startY, float goalX, float goalY, float cellSize) const;
    bool canWalkToNextCell(Point cell, Point nextCell) const;
    /// A free cell under one of the four diagonal points at the map's tolerance around the position.
    std::optional<Point> getCellWithErrorTolerate(float x, float y) const;

    /// Not-a-number gives a cell outside every map.
    static Point posToCell(float x, float y, float cellSize);
    /// The cell's centre.
    static Vector2 cellToPos(Point cell, float cellSize);
    /// The first position along the direction that lies in another cell. It stays in the same cell when no step can
    /// leave that: without a direction, or where floats are too coarse for `FIX_DISTANCE`.
    static Vector2 getNextPos(float x, float y, float dirX, float dirY, float cellSize);
    static Vector2 getNextPosBeforeNextCell(float x, float y, float dirX, float dirY, float cellSize);

private:
    bool IsBlocked(Point cell) const { return AStarCell::isObstacle(m_map->getCell(cell.x, cell.y)); }
    std::optional<std::vector<Point>> SearchCells(Point start, Point goal) const;
    Waypoints RoughPath(Vector2 start, const std::vector<Point>& cells, Vector2 goal, float cellSize) const;

    std::shared_ptr<AStarMap> m_map;
    Logger m_log;
    /// Summed over all calls.
    double m_straighteningSeconds = 0;
};

}  // namespace velk::AStar::astar::core
