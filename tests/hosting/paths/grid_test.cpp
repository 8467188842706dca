/*
 * Tests the grid path search from the tile files up to straightened walks. The tile manager holds
 * parsed tiles, the tile map joins them into one field of cells, AStar searches that field, and
 * PathFinder first tries the straight line and falls back to the search. Random grids are checked
 * against a plain reference search, by cost and by whether a path exists. Two rules recur: what
 * lies outside counts as blocked, and a diagonal step may pass one blocked corner but not two.
 */
#include "hosting/paths/grid/astar.h"
#include "hosting/paths/grid/bresenham.h"
#include "hosting/paths/grid/merge_sort_class.h"
#include "hosting/paths/grid/path_finder.h"
#include "hosting/paths/grid/print_map.h"
#include "tests/support/log_capture.h"
#include "tests/support/paths/dense_grid.h"
#include "tests/support/vector_matchers.h"

namespace velk::AStar::astar {
namespace {

using core::PathFinder;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

/// 3 x 1 cells of side 0.5, with the obstacle bytes 0, 1, 2 and the heights 1, 2, -3.
const Bytes TILE{3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0x3F, 0, 0, 0, 0x80, 0x3F, 1, 0, 0, 0, 0x40, 2, 0, 0, 0x40, 0xC0};
const Bytes SHORT_TILE(TILE.begin(), TILE.end() - 1);
/// One free cell.
const Bytes SMALL_TILE{1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0x3F, 0, 0, 0, 0, 0};

/// Cells of side 1; '#' is blocked.
std::shared_ptr<AStarMap> MapOf(const std::vector<std::string>& rows) {
    // The layout of a tile file: width, height, cell size, then row by row one obstacle byte and
    // one float height for each cell. There must be at least one row, and the rows must be equally
    // long, as the width is taken from the first.
    BinaryWriter file;
    file.Write<std::int32_t>(rows[0].size());
    file.Write<std::int32_t>(rows.size());
    file.Write(1.0f);
    for (const std::string& row : rows) {
        for (const char sign : row) {
            file.Write<std::uint8_t>(sign == '#');
            file.Write(0.0f);
        }
    }
    const auto tiles = std::make_shared<AStarDataMgr>();
    tiles->initData(0, 0, file.Written());
    return std::make_shared<AStarMultiTileMap>(tiles, 1, 1);
}

double CostOf(const std::vector<Point>& path) {
    double cost = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        cost += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
    return cost;
}

TEST(Tile, ReadsItsFileAndFreesOnlyWhatTheFileLeftFree) {
    const auto tile = AStarData::Parse(TILE);
    EXPECT_EQ(tile->getCellSize(), 0.5f);
    EXPECT_EQ(tile->getHeight(2, 0), -3);
    EXPECT_EQ(tile->getObstacle(2, 0), 2);
    EXPECT_EQ(tile->getObstacle(3, 0), 1);
    EXPECT_EQ(tile->getHeight(0, -1), 0);
    // Only cell 0 was free in the file. Cells 1 and 2 stay blocked after RemoveObstacle, and the 2
    // reads as 1 once SetObstacle has written over it.
    for (const int x : {0, 1, 2}) {
        tile->SetObstacle(x, 0);
        EXPECT_EQ(tile->getObstacle(x, 0), 1);
        tile->RemoveObstacle(x, 0);
        EXPECT_EQ(tile->getObstacle(x, 0), x == 0 ? 0 : 1);
    }
    EXPECT_THROW(tile->SetObstacle(3, 0), IndexOutOfRangeException);
    EXPECT_THROW(AStarDataNull(3, 1, 1).RemoveObstacle(0, 0), IndexOutOfRangeException);
}

TEST(Tile, DistrustsItsHeader) {
    for (std::size_t size = 0; size < TILE.size(); ++size)
        EXPECT_FALSE(AStarData::Parse(ByteView(TILE).first(size))) << size;
    // 0x40000000 cells each way: in 32 bits the product wraps to 0, and the bare header would pass
    // for a whole file.
    EXPECT_FALSE(AStarData::Parse(Bytes{0, 0, 0, 0x40, 0, 0, 0, 0x40, 0, 0, 0, 0x3F}));
    EXPECT_THROW(AStarData::Parse(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0x3F}), ArgumentException);
}

TEST(TileMap, BlocksMissingAndDamagedTilesAndReportsTheFirstFault) {
    test::LogCapture log;
    const auto tiles = std::make_shared<AStarDataMgr>();
    tiles->initData(1, 1, SHORT_TILE);
    EXPECT_THROW(AStarMultiTileMap(tiles, 2, 2), ArgumentException);

    tiles->initData(0, 0, TILE);
    tiles->initData(0, 1, TILE);
    tiles->initData(0, 1, SMALL_TILE);
    AStarMultiTileMap map(tiles, 2, 2);
    // Tiles are indexed by row and then column, so 0,1 lies to the right of 0,0 and fills x = 3 to
    // 5. In the lower row one tile was never given and one is damaged, and both are blocked. The
    // obstacle byte 2 prints as free; only the 1 gives an X.
    EXPECT_EQ(graphics::PrintMap(map, {}).ToString(), "--------\n| X  X |\n|XXXXXX|\n--------\n");
    EXPECT_EQ(map.getHeight(5, 0), -3);
    for (const auto [x, y] : {Point{6, 0}, {-1, 0}, {0, 1}, {4, 1}})
        EXPECT_EQ(map.getHeight(x, y), 0);

    // 1 x 1 cells do not fit a map of 3 x 1 tiles. The map is built all the same and reports this
    // tile; the damaged 1,1 comes after it and is not reported again.
    tiles->initData(1, 0, SMALL_TILE);
    EXPECT_TRUE(AStarMultiTileMap(tiles, 2, 2).getCell(0, 1));
    EXPECT_THAT(log.errors, ElementsAre("tile invalid:0,0", "tile invalid:1,1", "tile size invalid:1,0"));
    EXPECT_THROW(AStarMultiTileMap(tiles, 1 << 30, 1), ArgumentOutOfRangeException);

    tiles->Clear();
    // The map reads heights through the manager and keeps no copy, so Clear empties them here too.
    // The manager still remembers the size of a tile.
    EXPECT_EQ(map.getHeight(5, 0), 0);
    EXPECT_EQ(tiles->getAstarData(1, 1)->getWidthInCells(), 3);
}

TEST(TileMap, FreesABlockedCellOnlyOnceItWasSet) {
    const auto map = MapOf({"#."});
    // Without a SetObstacle before it, this does nothing. After one, even a cell that the file
    // blocks becomes free, unlike in the tile itself.
    map->RemoveObstacle(0, 0);
    EXPECT_TRUE(AStarCell::isObstacle(map->getCell(0, 0)));
    for (const int x : {0, 1}) {
        map->SetObstacle(x, 0);
        EXPECT_TRUE(AStarCell::isObstacle(map->getCell(x, 0)));
        map->RemoveObstacle(x, 0);
        EXPECT_FALSE(AStarCell::isObstacle(map->getCell(x, 0)));
    }
}

TEST(TileMap, ListsNeighboursInOrderAndPassesOnlyOneCorner) {
    const auto neighborsIn = [](const std::vector<std::string>& rows) {
        const auto map = MapOf(rows);
        std::string text;
        for (const AStarCell* cell : map->getNeighborList(*map->getCell(1, 1)))
            text += std::to_string(cell->x) + std::to_string(cell->y) + " ";
        return text;
    };
    // Straight neighbours come first, then the diagonal ones. In the second grid 2,0 is left out
    // because 1,0 and 2,1 are both blocked, while 2,2 and 0,0 have just one blocked corner.
    EXPECT_EQ(neighborsIn({"...", "...", "..."}), "10 21 12 01 20 22 02 00 ");
    EXPECT_EQ(neighborsIn({".#.", "..#", "..."}), "12 01 22 02 00 ");
    EXPECT_EQ(neighborsIn({".#.", "#.#", ".#."}), "");
}

TEST(GridSearch, FindsPathsAsCheapAsAPlainSearchDoes) {
    Log::SetConsoleEnabled(false);
    Random random(1);
    for (const double blocked : {0.1, 0.25, 0.42}) {
        test::DenseGrid grid(40, blocked, random);
        const auto map = grid.ToMap(1);
        // Both searches run in turn on one map, so whatever a search leaves in the cells must not
        // disturb the next.
        AStar searches[] = {{map, std::make_shared<DiagonalHeuristic>()}, {map, std::make_shared<ClosestHeuristic>()}};
        for (int i = 0; i < 100; ++i) {
            const Point start = grid.FreeCell(random), goal = grid.FreeCell(random);
            SCOPED_TRACE(start.ToString() + goal.ToString());
            const auto expected = grid.Search(start, goal);
            const auto path = searches[i % 2].calcShortestPath(start.x, start.y, goal.x, goal.y);
            ASSERT_EQ(path.has_value(), !expected.empty());
            if (!path)
                continue;
            EXPECT_EQ(path->front(), start);
            EXPECT_EQ(path->back(), goal);
            // Costs are compared, not cells, since several paths can be equally cheap.
            EXPECT_NEAR(CostOf(*path), CostOf(expected), 1e-3);
            for (std::size_t step = 1; step < path->size(); ++step)
                EXPECT_TRUE(grid.CanStep((*path)[step - 1], (*path)[step]));
        }
    }
}

TEST(GridSearch, SaysWhyThereIsNoPath) {
    test::LogCapture log;
    const auto map = MapOf({"...#.", "...#.", "...#."});
    AStar search(map, std::make_shared<DiagonalHeuristic>());
    // 3,0 is a blocked cell, 9,0 lies outside, and 4,0 is free but walled off; each gets its own
    // message.
    EXPECT_FALSE(search.calcShortestPath(3, 0, 0, 0));
    EXPECT_FALSE(search.calcShortestPath(0, 0, 9, 0));
    EXPECT_FALSE(search.calcShortestPath(0, 0, 4, 0));
    EXPECT_THAT(log.errors, ElementsAre("start is null", "end is null", "path is null"));

    EXPECT_THAT(search.calcShortestPath(1, 1, 1, 1), Optional(ElementsAre(Point{1, 1})));
    EXPECT_EQ(graphics::PrintMap(*map, *search.calcShortestPath(0, 0, 2, 2)).ToString(),
              "-------\n|s  X |\n| ? X |\n|  gX |\n-------\n");
    EXPECT_FLOAT_EQ(DiagonalHeuristic().getEstimatedDistanceToGoal(0, 0, 3, 1), 3.414214f);
    EXPECT_EQ(ClosestHeuristic().getEstimatedDistanceToGoal(1, 1, 4, -3), 5);
}

/// A walk may shave a corner by its step past the border, so only what lies deeper in a wall counts.
bool CrossesWall(const test::DenseGrid& grid, Vector2 from, Vector2 to, float cellSize) {
    // Samples lie about 0.02 apart at most, and the 1 keeps the divisor above zero for equal
    // points: a distance of 0.05 gives 1 + 2 = 3.
    const int samples = 1 + static_cast<int>(Vector2::Distance(from, to) / 0.02f);
    for (int i = 0; i <= samples; ++i) {
        const Vector2 at = Math::Lerp(from, to, static_cast<float>(i) / static_cast<float>(samples));
        bool nearFree = false;
        // PathFinder steps 0.01 past a border. Four probes at 0.011 around the sample forgive that
        // much: it lies in a wall only when all of them are in blocked cells.
        for (const float dx : {-0.011f, 0.011f})
            for (const float dy : {-0.011f, 0.011f})
                nearFree |=
                    grid.IsFree(Math::FloorToInt((at.x + dx) / cellSize), Math::FloorToInt((at.y + dy) / cellSize));
        if (!nearFree)
            return true;
    }
    return false;
}

TEST(PathFinder, StraightensPathsWithoutCrossingWalls) {
    Log::SetConsoleEnabled(false);
    Random random(2);
    for (const float cellSize : {0.5f, 1.0f, 1.7f}) {
        test::DenseGrid grid(30, 0.3, random);
        PathFinder finder(grid.ToMap(cellSize));
        const auto placeIn = [&](Point cell) {
            // Keeps 0.15 of a cell away from the borders, since close to one the finder may choose
            // the cell across it. The braces fix the order of the two draws.
            return Vector2{cell.x + random.Range(0.15f, 0.85f), cell.y + random.Range(0.15f, 0.85f)} * cellSize;
        };
        std::size_t cells = 0, waypoints = 0;
        for (int i = 0; i < 100; ++i) {
            const Point from = grid.FreeCell(random), to = grid.FreeCell(random);
            const Vector2 start = placeIn(from), goal = placeIn(to);
            SCOPED_TRACE(start.ToString() + goal.ToString());
            const auto expected = grid.Search(from, to);
            const auto path = finder.findStraightPath(start.x, start.y, goal.x, goal.y, cellSize);
            ASSERT_EQ(path.has_value(), !expected.empty());
            if (!path)
                continue;
            EXPECT_TRUE(path->front() == start && path->back() == goal);
            for (std::size_t leg = 1; leg < path->size(); ++leg)
                EXPECT_FALSE(CrossesWall(grid, (*path)[leg - 1], (*path)[leg], cellSize));
            cells += expected.size();
            waypoints += path->size();
        }
        EXPECT_LT(waypoints, cells / 2);
    }
}

TEST(PathFinder, SearchesOnlyWhenTheLineIsBlocked) {
    PathFinder finder(MapOf({"...", "##.", "..."}));
    testing::internal::CaptureStdout();
    EXPECT_THAT(finder.findStraightPath(0.5f, 0.5f, 2.5f, 0.2f, 1),
                Optional(ElementsAre(Vector2(0.5f, 0.5f), Vector2(2.5f, 0.2f))));
    EXPECT_FALSE(finder.findStraightPath(0.5f, 1.5f, 2.5f, 0.5f, 1));
    EXPECT_THAT(testing::internal::GetCapturedStdout(), IsEmpty());

    testing::internal::CaptureStdout();
    // The middle row blocks the line, so the search is set up now, on first need, and prints its
    // steps.
    EXPECT_TRUE(finder.findStraightPath(0.5f, 0.5f, 0.5f, 2.5f, 1));
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                testing::StartsWith("AStar Heuristic initializing...\nAStar initializing...\n"
                                    "Calculating shortest path with AStar...\nCalculating optimized waypoints...\n"
                                    "Time to calculate waypoints: "));

    // y = 1.05 is in the blocked cell 0,1 and is moved to the free 0,0. x = 0.95 becomes cell 1
    // although cell 0 is free as well.
    EXPECT_EQ(finder.getCellWithErrorTolerate(0.5f, 1.05f), (Point{0, 0}));
    EXPECT_EQ(finder.getCellWithErrorTolerate(0.95f, 0.5f), (Point{1, 0}));
}

TEST(PathFinder, WalksFromBordersAndStopsOnHopelessInput) {
    // This step ends 0.01 beyond the border at 1, the next one 0.01 before the border at 0.
    EXPECT_TRUE(PathFinder::getNextPos(0.5f, 0.5f, 1, 0, 1) == Vector2(1.01f, 0.5f));
    EXPECT_TRUE(PathFinder::getNextPosBeforeNextCell(0.5f, 1, -1, 0, 1) == Vector2(0.01f, 1));
    EXPECT_TRUE(PathFinder::getNextPos(0.5f, 0.5f, 0, 0, 1) == Vector2(0.5f, 0.5f));
    // Floats near 1e9 are 64 apart, so a step changes nothing; a walk has to notice this or it
    // would go on for ever.
    EXPECT_EQ(PathFinder::getNextPos(1e9f, 0, -1, 0, 1).x, 1e9f);
    EXPECT_TRUE(std::isnan(PathFinder::getNextPos(NOT_A_NUMBER, 0, 1, 0, 1).x));

    PathFinder finder(MapOf({"..#.", "..#."}));
    // Starts exactly on the border x = 3 and heads into the blocked cell 2; the answer is the last
    // free cell.
    EXPECT_EQ(finder.raycast(3, 0.5f, 0.5f, 1.2f, 1), (Point{3, 0}));
    // None of these has a cell index, and converting one to int is undefined.
    for (const float bad : {NOT_A_NUMBER, 1e30f, -std::numeric_limits<float>::infinity()}) {
        EXPECT_FALSE(finder.findStraightPath(bad, 0.5f, 0.5f, 0.5f, 1));
        EXPECT_FALSE(finder.findStraightPath(0.5f, 0.5f, 0.5f, bad, 1));
    }
    EXPECT_FALSE(PathFinder(MapOf({".#", "#."})).lineClear(0.5f, 0.5f, 1.5f, 1.5f, 1));
    EXPECT_TRUE(PathFinder(MapOf({".#", ".."})).lineClear(0.5f, 0.5f, 1.5f, 1.5f, 1));
}

TEST(MergeSort, OrdersByCostAndNearTiesByAge) {
    AStarCell dear(0, 0), older(1, 0), younger(2, 0), cheap(3, 0);
    dear.distanceFromStart = 9;
    older.distanceFromStart = 5.005f;
    younger.distanceFromStart = 5;
    cheap.distanceFromStart = 1;
    // younger stands before older, so a sort that merely keeps equal elements in order would fail.
    // 5 and 5.005 count as equal.
    std::vector list{&dear, &younger, &older, &cheap};
    // The end is exclusive: cheap at index 3 stays where it is.
    utils::MergeSortClass::MergeSort(list, 1, 3);
    EXPECT_THAT(list, ElementsAre(&dear, &older, &younger, &cheap));
    utils::MergeSortClass::MergeSort(list);
    EXPECT_THAT(list, ElementsAre(&cheap, &older, &younger, &dear));
    EXPECT_THROW(utils::MergeSortClass::MergeSort(list, 2, 5), IndexOutOfRangeException);
}

TEST(Bresenham, ListsBothEndsInAnyDirection) {
    using bresenhamsLine::Bresenham;
    EXPECT_EQ(Bresenham::getCellsOnLine({0, 0}, {3, 1}), (std::vector<Point>{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
    EXPECT_EQ(Bresenham::getCellsOnLine({2, 1}, {2, -1}), (std::vector<Point>{{2, 1}, {2, 0}, {2, -1}}));
}

}  // namespace
}  // namespace velk::AStar::astar
