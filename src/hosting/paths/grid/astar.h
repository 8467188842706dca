#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "hosting/paths/grid/astar_map.h"
#include "hosting/paths/grid/cell_queue.h"
#include "hosting/paths/grid/heuristics.h"

namespace velk::AStar {

/// Finds the cheapest path between two cells. A map needs no reset between searches.
class AStar {
public:
    AStar(std::shared_ptr<AStarMap> map, std::shared_ptr<const AStarHeuristic> heuristic);

    /// Holds both ends. Empty, with an error in the log, when an end is blocked or nothing connects them.
    std::optional<std::vector<Point>> calcShortestPath(int startX, int startY, int goalX, int goalY);

    static AStarCell* getMinKey(const CellQueue& set) { return set.First(); }
    /// The chain of predecessors, from its beginning to `cell`.
    static std::vector<Point> reconstructPath(const AStarCell& cell);

private:
    void Begin(AStarCell& start);
    void Reach(AStarCell& cell) const;
    void Expand(AStarCell& cell, Point goal);

    std::shared_ptr<AStarMap> m_map;
    std::shared_ptr<const AStarHeuristic> m_heuristic;
    /// A cell that gets cheaper is added again; it is closed by the time that its older entry comes first.
    CellQueue m_openList;
    /// Cells are marked with this number in place of a closed list.
    std::uint64_t m_search = 0;
};

}  // namespace velk::AStar
