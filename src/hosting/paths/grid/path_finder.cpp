/*
 * Turns a start and a goal in world units into a short list of waypoints. `findStraightPath` picks
 * a free start cell, then tries the straight line, and only when that fails runs a cell search,
 * places rough points around each crossed border and thins them out. The line tests rest on
 * `raycast`, which goes from cell to cell through `getNextPos`. The caller's cell size is used for
 * most conversions but the map's own for the start cell and the tolerance, so the two have to
 * agree.
 */
#include "hosting/paths/grid/path_finder.h"

#include "base/errors.h"
#include "base/text/format.h"
#include "hosting/paths/grid/astar.h"
#include "runtime/system/clock.h"

namespace velk::AStar::astar::core {
namespace {

constexpr float NEVER = std::numeric_limits<float>::infinity();

int CellAlong(float position, float cellSize) {
    const float quotient = position / cellSize;
    // Not-a-number has no floor. The smallest int is negative, and so outside the map.
    return std::isnan(quotient) ? std::numeric_limits<int>::min() : Math::FloorToInt(quotient);
}

/// How many times `direction` leads from `position` to the border of `cell`, on one axis.
float StepToBorder(float position, float direction, int cell, float cellSize) {
    // Infinity lets the minimum in `getNextPos` pick the other axis.
    if (direction == 0)
        return NEVER;
    const auto index = static_cast<float>(cell);
    // In cell 2 of size 1, from 2.25, a direction of 0.5 has 0.75 to go and gives 1.5; a direction
    // of -0.5 has 0.25 to go and gives 0.5.
    const float distance = direction > 0 ? (index + 1) * cellSize - position : position - index * cellSize;
    return std::abs(distance / direction);
}

}  // namespace

PathFinder::PathFinder(std::shared_ptr<AStarMap> map) : m_map(std::move(map)) {
    Require(m_map, "map");
}

std::optional<PathFinder::Waypoints> PathFinder::findStraightPath(float startX, float startY, float goalX, float goalY,
                                                                  float cellSize) {
    const Vector2 start(startX, startY);
    const Vector2 goal(goalX, goalY);
    const std::optional<Point> startCell = getCellWithErrorTolerate(startX, startY);
    if (!startCell)
        return std::nullopt;
    if (lineClear(startX, startY, goalX, goalY, cellSize))
        return Waypoints{start, goal};

    const auto cells = SearchCells(*startCell, posToCell(goalX, goalY, cellSize));
    if (!cells)
        return std::nullopt;
    Waypoints rough = RoughPath(start, *cells, goal, cellSize);
    // With a single cell no border is crossed, so the rough path is just start and goal.
    if (cells->size() == 1)
        return rough;

    m_log.addToLog("Calculating optimized waypoints...");
    const double began = Clock::Current().Elapsed();
    auto straight = calcStraightPath(std::move(rough), cellSize);
    m_straighteningSeconds += Clock::Current().Elapsed() - began;
    m_log.addToLog(Format("Time to calculate waypoints: {0} ms", Math::ToInt(m_straighteningSeconds * 1000)));
    return straight;
}

std::optional<std::vector<Point>> PathFinder::SearchCells(Point start, Point goal) const {
    m_log.addToLog("AStar Heuristic initializing...");
    auto heuristic = std::make_shared<DiagonalHeuristic>();
    m_log.addToLog("AStar initializing...");
    AStar search(m_map, std::move(heuristic));
    m_log.addToLog("Calculating shortest path with AStar...");
    return search.calcShortestPath(start.x, start.y, goal.x, goal.y);
}

/// A point just before and one just after each border that the cell path crosses.
PathFinder::Waypoints PathFinder::RoughPath(Vector2 start, const std::vector<Point>& cells, Vector2 goal,
                                            float cellSize) const {
    Waypoints points{start};
    for (std::size_t i = 1; i < cells.size(); ++i) {
        const Vector2 from = cellToPos(cells[i - 1], cellSize);
        const Vector2 to = cellToPos(cells[i], cellSize);
        // For a step from cell (0, 0) to (1, 0) of size 1, the border point is (1, 0.5) and the
        // slack 0.1, which gives points at x = 0.9 and x = 1.1.
        const Vector2 border = (from + to) / 2;
        const Vector2 slack = (to - from).Normalized() * m_map->getErrorTolerate();
        points.push_back(border - slack);
        points.push_back(border + slack);
    }
    points.push_back(goal);
    return points;
}

std::optional<PathFinder::Waypoints> PathFinder::calcStraightPath(std::optional<Waypoints> points,
                                                                  float cellSize) const {
    if (!points || points->size() <= 2)
        return points;
    const Waypoints& rough = *points;
    Waypoints straight{rough.front()};
    // The anchor is the last point kept. Once the line from it to a point is blocked, the point
    // before that one is kept and becomes the new anchor. If A sees B and C but not D, the result
    // is A, C, D.
    for (std::size_t i = 1; i < rough.size(); ++i) {
        const Vector2 anchor = straight.back();
        if (!lineClear(anchor.x, anchor.y, rough[i].x, rough[i].y, cellSize))
            straight.push_back(rough[i - 1]);
    }
    // The loop keeps only points before the last, so the goal is added here.
    straight.push_back(rough.back());
    return straight;
}

Point PathFinder::raycast(float startX, float startY, float goalX, float goalY, float cellSize) const {
    Point cell = posToCell(startX, startY, cellSize);
    if (IsBlocked(cell))
        return cell;

    const Point goalCell = posToCell(goalX, goalY, cellSize);
    const Vector2 start(startX, startY);
    const Vector2 line = Vector2(goalX, goalY) - start;
    // When start and goal coincide there is no usable direction, but then the cells are equal and
    // the loop does not run.
    const Vector2 direction = line / line.Magnitude();
    for (Vector2 position = start; cell != goalCell;) {
        position = getNextPos(position.x, position.y, direction.x, direction.y, cellSize);
        const Point next = posToCell(position.x, position.y, cellSize);
        // An unchanged cell means that no step could leave it, and the loop would repeat forever.
        // The length test ends a walk that has gone as far as the goal without meeting its cell.
        if (next == cell || (position - start).SqrMagnitude() >= line.SqrMagnitude() || !canWalkToNextCell(cell, next))
            break;
        cell = next;
    }
    return cell;
}

bool PathFinder::lineClear(float startX, float startY, float goalX, float goalY, float cellSize) const {
    return raycast(startX, startY, goalX, goalY, cellSize) == posToCell(goalX, goalY, cellSize);
}

bool PathFinder::canWalkToNextCell(Point cell, Point nextCell) const {
    if (IsBlocked(nextCell))
        return false;
    if (cell.x == nextCell.x || cell.y == nextCell.y)
        return true;
    // A diagonal step fails only when both cells beside the shared corner are blocked, as in
    // `getNeighborList`. From (2, 2) to (3, 3) those are (2, 3) and (3, 2).
    return !IsBlocked({cell.x, nextCell.y}) || !IsBlocked({nextCell.x, cell.y});
}

std::optional<Point> PathFinder::getCellWithErrorTolerate(float x, float y) const {
    const float slack = m_map->getErrorTolerate();
    // The first free cell wins, so the order matters. At (2.05, 3.5) with a slack of 0.1, cell (2,
    // 3) is tried first and (1, 3) next.
    for (const Vector2 side : {Vector2(1, 1), Vector2(-1, -1), Vector2(1, -1), Vector2(-1, 1)}) {
        const Point cell = posToCell(x + side.x * slack, y + side.y * slack, m_map->getCellSize());
        if (!IsBlocked(cell))
            return cell;
    }
    return std::nullopt;
}

Point PathFinder::posToCell(float x, float y, float cellSize) {
    return {CellAlong(x, cellSize), CellAlong(y, cellSize)};
}

Vector2 PathFinder::cellToPos(Point cell, float cellSize) {
    return Vector2(static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f) * cellSize;
}

Vector2 PathFinder::getNextPos(float x, float y, float dirX, float dirY, float cellSize) {
    Vector2 position(x, y);
    // Written as a negation so that a not-a-number size returns here too.
    if (!(cellSize > 0))
        return position;

    const Vector2 direction(dirX, dirY);
    const Point cell = posToCell(x, y, cellSize);
    const float step = std::min(StepToBorder(x, dirX, cell.x, cellSize), StepToBorder(y, dirY, cell.y, cellSize));
    // Without a direction the step is infinite, and 0 times infinity would give not-a-number.
    if (step != NEVER)
        position += direction * step;

    // The step above ends on the border, which may still count as the old cell. Going left from
    // cell 2 of size 1 it ends at x = 2, and one more 0.01 gives 1.99, in cell 1.
    for (;;) {
        const Vector2 before = position;
        position += direction * FIX_DISTANCE;
        // Ends the loop when adding the step no longer changes the position, as with coordinates
        // so large that 0.01 is rounded away.
        const bool stuck =
            (position.x == before.x && position.y == before.y) || std::isnan(position.x) || std::isnan(position.y);
        if (stuck || posToCell(position.x, position.y, cellSize) != cell)
            return position;
    }
}

Vector2 PathFinder::getNextPosBeforeNextCell(float x, float y, float dirX, float dirY, float cellSize) {
    // One step past the border is the usual result, so going back two ends one step before it:
    // 3.01 becomes 2.99.
    return getNextPos(x, y, dirX, dirY, cellSize) - Vector2(dirX, dirY) * (2 * FIX_DISTANCE);
}

}  // namespace velk::AStar::astar::core
