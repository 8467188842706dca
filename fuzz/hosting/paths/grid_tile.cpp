/*
 * Loads one tile file into three places of a two by two map, then asks for a height and a straight
 * path between the input's points. Exceptions are not caught, so damaged tiles have to be handled
 * without one.
 */
#include "base/io/binary.h"
#include "fuzz/support/target.h"
#include "hosting/paths/grid/astar_multi_tile_map.h"
#include "hosting/paths/grid/path_finder.h"

namespace velk::AStar::astar {

/// A start and a goal, and then a tile file.
VELK_FUZZ_TARGET(input) {
    BinaryReader reader(input);
    const Vector2 start{reader.Read<float>(), reader.Read<float>()};
    const Vector2 goal{reader.Read<float>(), reader.Read<float>()};
    const ByteView file = reader.ReadBytes(reader.Remaining());

    const auto tiles = std::make_shared<AStarDataMgr>();
    tiles->initData(0, 0, file);
    tiles->initData(0, 1, file);
    // Half the file gives a truncated tile beside whole ones; place (1, 0) gets no data at all.
    tiles->initData(1, 1, file.first(file.size() / 2));
    const auto map = std::make_shared<AStarMultiTileMap>(tiles, 2, 2);
    const float cellSize = map->getCellSize();
    const Point cell = core::PathFinder::posToCell(goal.x, goal.y, cellSize);
    map->getHeight(cell.x, cell.y);

    if (const auto path = core::PathFinder(map).findStraightPath(start.x, start.y, goal.x, goal.y, cellSize))
        fuzz::Expect(path->size() >= 2 && !std::isnan(goal.x) && !std::isnan(goal.y));
}

}  // namespace velk::AStar::astar
