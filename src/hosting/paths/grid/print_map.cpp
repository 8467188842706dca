/*
 * Draws a grid as text, one row for each y from 0 upwards, inside a frame of dashes and bars, and
 * keeps the finished string.
 */
#include "hosting/paths/grid/print_map.h"

#include <algorithm>

namespace velk::AStar::astar::graphics {
namespace {

char SignOf(AStarMap& map, const std::vector<Point>& path, Point point) {
    // Obstacles are tested first, so a path cell that lies on one still shows as X.
    if (AStarCell::isObstacle(map.getCell(point.x, point.y)))
        return 'X';
    if (std::ranges::find(path, point) == path.end())
        return ' ';
    // A path of one cell shows 's', as the front is compared before the back.
    return point == path.front() ? 's' : point == path.back() ? 'g' : '?';
}

}  // namespace

PrintMap::PrintMap(AStarMap& map, const std::vector<Point>& shortestPath) {
    const std::string border = std::string(map.getWidthInCells() + 2, '-') + '\n';
    m_picture = border;
    for (int y = 0; y < map.getHeightInCells(); ++y) {
        m_picture += '|';
        for (int x = 0; x < map.getWidthInCells(); ++x)
            m_picture += SignOf(map, shortestPath, {x, y});
        m_picture += "|\n";
    }
    m_picture += border;
}

}  // namespace velk::AStar::astar::graphics
