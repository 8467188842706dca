/*
 * Searches a grid from start to goal: it takes the first cell from the open queue, offers its
 * neighbours a way through it, and follows the predecessors back once the goal comes first. The
 * working state lives in the map's own cells, so searches that share a map must not overlap.
 */
#include "hosting/paths/grid/astar.h"

#include <atomic>

#include "app/support/d.h"

namespace velk::AStar {
namespace {

// Shared by all searchers, so two that use one map in turn never mistake each other's marks for
// their own.
std::atomic<std::uint64_t> searchesBegun;

std::nullopt_t NoPath(const char* reason) {
    D::error(reason);
    return std::nullopt;
}

}  // namespace

AStar::AStar(std::shared_ptr<AStarMap> map, std::shared_ptr<const AStarHeuristic> heuristic)
    : m_map(std::move(map)), m_heuristic(std::move(heuristic)) {
    Require(m_map, "map");
    Require(m_heuristic, "heuristic");
}

std::optional<std::vector<Point>> AStar::calcShortestPath(int startX, int startY, int goalX, int goalY) {
    AStarCell* start = m_map->getCell(startX, startY);
    if (AStarCell::isObstacle(start))
        return NoPath("start is null");
    if (AStarCell::isObstacle(m_map->getCell(goalX, goalY)))
        return NoPath("end is null");

    const Point goal{goalX, goalY};
    Begin(*start);
    while (AStarCell* cell = getMinKey(m_openList)) {
        // Tested when the goal is taken, not when it is first reached, since a cheaper way may
        // turn up while it waits.
        if (cell->getPoint() == goal)
            return reconstructPath(*cell);
        m_openList.RemoveFirst();
        if (!cell->m_closed)
            Expand(*cell, goal);
    }
    return NoPath("path is null");
}

std::vector<Point> AStar::reconstructPath(const AStarCell& cell) {
    std::vector<Point> path;
    for (const AStarCell* link = &cell; link; link = link->previousCell)
        path.push_back(link->getPoint());
    std::ranges::reverse(path);
    return path;
}

void AStar::Begin(AStarCell& start) {
    m_search = ++searchesBegun;
    // Marks the start as seen; otherwise `Reach` would reset it when it turns up as a neighbour.
    Reach(start);
    start.distanceFromStart = 0;
    m_openList.Clear();
    m_openList.Add(start);
}

void AStar::Reach(AStarCell& cell) const {
    // Only the first touch in a search clears old results; later ones must keep the distance found
    // so far.
    if (cell.m_search == m_search)
        return;
    cell.reset();
    cell.m_search = m_search;
    cell.m_closed = false;
}

void AStar::Expand(AStarCell& cell, Point goal) {
    cell.m_closed = true;
    for (AStarCell* neighbor : m_map->getNeighborList(cell)) {
        Reach(*neighbor);
        const float distance = cell.distanceFromStart + AStarMap::getDistanceBetween(cell, *neighbor);
        // An equal distance is no gain: the first predecessor stays and the cell is not queued
        // again.
        if (neighbor->m_closed || distance >= neighbor->distanceFromStart)
            continue;
        neighbor->previousCell = &cell;
        neighbor->distanceFromStart = distance;
        neighbor->heuristicDistanceFromGoal =
            m_heuristic->getEstimatedDistanceToGoal(neighbor->x, neighbor->y, goal.x, goal.y);
        m_openList.Add(*neighbor);
    }
}

}  // namespace velk::AStar
