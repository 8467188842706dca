/*
 * Walks a grid line between two cells in integer arithmetic, with an error term that decides which
 * axis moves.
 */
#include "hosting/paths/grid/bresenham.h"

#include <cstdint>
#include <cstdlib>

namespace velk::AStar::astar::bresenhamsLine {

std::vector<Point> Bresenham::getCellsOnLine(Point start, Point goal) {
    const std::int64_t width = std::abs(std::int64_t{goal.x} - start.x);
    const std::int64_t height = std::abs(std::int64_t{goal.y} - start.y);
    std::int64_t error = width - height;
    std::vector<Point> cells{start};
    for (Point cell = start; cell != goal; cells.push_back(cell)) {
        // Both tests use this one value, so a pass may move on both axes. From (0, 0) to (2, 1) it
        // is 2, then 0, giving (1, 0) and (2, 1).
        const std::int64_t doubled = 2 * error;
        if (doubled > -height) {
            error -= height;
            cell.x += start.x < goal.x ? 1 : -1;
        }
        if (doubled < width) {
            error += width;
            cell.y += start.y < goal.y ? 1 : -1;
        }
    }
    return cells;
}

}  // namespace velk::AStar::astar::bresenhamsLine
