/*
 * Finds the free cells that a search may step to, and frees single cells.
 */
#include "hosting/paths/grid/astar_map.h"

namespace velk::AStar {

void AStarMap::RemoveObstacle(int x, int y) {
    if (AStarCell* cell = getCell(x, y))
        cell->CellType = AStarCell::FREE;
}

AStarMap::Neighbors AStarMap::getNeighborList(const AStarCell& cell) {
    Neighbors neighbors;
    const auto take = [&](int dx, int dy) {
        const int x = cell.x + dx;
        const int y = cell.y + dy;
        // `getCell` alone is not enough: a derived map may hold cells beyond its size.
        if (x < 0 || y < 0 || x >= m_widthInCells || y >= m_heightInCells)
            return false;
        AStarCell* neighbor = getCell(x, y);
        if (AStarCell::isObstacle(neighbor))
            return false;
        neighbors.Add(neighbor);
        return true;
    };

    const bool up = take(0, -1);
    const bool right = take(1, 0);
    const bool down = take(0, 1);
    const bool left = take(-1, 0);
    // Needs the axial results from above. With up blocked and right free, (1, -1) is still tried;
    // with both blocked it is not.
    if (up || right)
        take(1, -1);
    if (right || down)
        take(1, 1);
    if (down || left)
        take(-1, 1);
    if (up || left)
        take(-1, -1);
    return neighbors;
}

}  // namespace velk::AStar
