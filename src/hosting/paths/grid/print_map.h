#pragma once

#include <string>
#include <vector>

#include "hosting/paths/grid/astar_map.h"

namespace velk::AStar::astar::graphics {

/// A text picture of a map: "X" for an obstacle, and a path from "s" over "?" to "g".
class PrintMap {
public:
    PrintMap(AStarMap& map, const std::vector<Point>& shortestPath);

    const std::string& ToString() const { return m_picture; }

private:
    std::string m_picture;
};

}  // namespace velk::AStar::astar::graphics
