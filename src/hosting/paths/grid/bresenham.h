#pragma once

#include <vector>

#include "hosting/paths/grid/point.h"

namespace velk::AStar::astar::bresenhamsLine {

struct Bresenham {
    /// From `start` to `goal`, both included; each cell touches the one before by a side or a corner.
    static std::vector<Point> getCellsOnLine(Point start, Point goal);
};

}  // namespace velk::AStar::astar::bresenhamsLine
