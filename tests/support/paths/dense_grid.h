/*
 * Scatters obstacles over a square grid and finds cheapest paths across it with A*. `Search` takes
 * cells from a heap by cost plus estimate, hands their reachable neighbours to `Relax`, and has
 * `PathTo` follow the parent links back once the goal comes out. Nodes are kept between searches
 * and told apart by a search number, so one grid can't run two searches at once.
 */
#pragma once

#include <queue>

#include "base/io/binary.h"
#include "base/random.h"
#include "hosting/paths/grid/astar_multi_tile_map.h"

namespace velk::test {

/// A square map as a flat array, with a plain binary-heap search: what the grid code is checked and timed against.
class DenseGrid {
public:
    using Point = AStar::Point;

    DenseGrid(int side, double blockedShare, Random& random)
        : m_side(side), m_blocked(side * side), m_nodes(side * side) {
        for (auto& blocked : m_blocked)
            blocked = random.NextDouble() < blockedShare;
    }

    bool IsFree(int x, int y) const {
        return x >= 0 && y >= 0 && x < m_side && y < m_side && !m_blocked[y * m_side + x];
    }
    // A diagonal step needs only one of the two cells beside it free: from (1, 1) to (2, 2),
    // either (1, 2) or (2, 1) will do.
    bool CanStep(Point from, Point to) const {
        return IsFree(to.x, to.y) && (from.x == to.x || from.y == to.y || IsFree(from.x, to.y) || IsFree(to.x, from.y));
    }

    // Loops for ever when no cell is free.
    Point FreeCell(Random& random) const {
        for (;;)
            if (const Point cell{random.Range(0, m_side), random.Range(0, m_side)}; IsFree(cell.x, cell.y))
                return cell;
    }

    /// The same cells, loaded from 2 x 2 tile files.
    std::shared_ptr<AStar::AStarMap> ToMap(float cellSize) const {
        const auto tiles = std::make_shared<AStar::astar::AStarDataMgr>();
        for (const int row : {0, 1})
            for (const int column : {0, 1})
                tiles->initData(row, column, TileFile(row, column, cellSize));
        return std::make_shared<AStar::astar::AStarMultiTileMap>(tiles, 2, 2);
    }

    /// A cheapest path; empty when there is none.
    std::vector<Point> Search(Point start, Point goal) {
        // Has to come before the first `Relax`: nodes start out with search 0, so at 0 they would
        // pass for visited at cost 0 and be refused.
        ++m_search;
        Heap open;
        Relax(open, start, 0, -1, goal);
        while (!open.empty()) {
            const int index = open.top().second;
            open.pop();
            const Point cell = PointOf(index);
            if (cell == goal)
                return PathTo(index);
            // A cell whose cost dropped is in the heap more than once; its cheapest entry comes
            // out first and the others are skipped here.
            if (std::exchange(m_nodes[index].closed, true))
                continue;
            for (const auto [dx, dy] : STEPS)
                if (const Point next{cell.x + dx, cell.y + dy}; CanStep(cell, next))
                    Relax(open, next, m_nodes[index].cost + (dx && dy ? DIAGONAL : 1), index, goal);
        }
        return {};
    }

private:
    using Heap = std::priority_queue<std::pair<float, int>, std::vector<std::pair<float, int>>, std::greater<>>;

    struct Node {
        float cost;
        int parent;
        int search;
        bool closed;
    };

    static constexpr float DIAGONAL = 1.4142135f;
    static constexpr Point STEPS[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};

    Point PointOf(int index) const { return {index % m_side, index / m_side}; }

    void Relax(Heap& open, Point cell, float cost, int parent, Point goal) {
        const int index = cell.y * m_side + cell.x;
        Node& node = m_nodes[index];
        if (node.search == m_search && (node.closed || node.cost <= cost))
            return;
        node = {cost, parent, m_search, false};
        // No path can be cheaper than this estimate, which ignores obstacles: for dx = 5 and dy =
        // 2 it is 2 * 1.414 + 3 = 5.83.
        const int dx = std::abs(cell.x - goal.x), dy = std::abs(cell.y - goal.y);
        open.emplace(cost + (static_cast<float>(std::min(dx, dy)) * DIAGONAL + static_cast<float>(std::abs(dx - dy))),
                     index);
    }

    std::vector<Point> PathTo(int index) const {
        std::vector<Point> path;
        // The start's parent of -1 ends the walk.
        for (; index >= 0; index = m_nodes[index].parent)
            path.push_back(PointOf(index));
        std::ranges::reverse(path);
        return path;
    }

    // One quarter of the grid, row by row, with a byte of 1 for each blocked cell. The side must
    // be even for the four tiles to cover everything: a side of 9 gives halves of 4 and leaves out
    // row and column 8.
    Bytes TileFile(int row, int column, float cellSize) const {
        const int half = m_side / 2;
        BinaryWriter file;
        file.Write(half);
        file.Write(half);
        file.Write(cellSize);
        for (int y = 0; y < half; ++y) {
            for (int x = 0; x < half; ++x) {
                file.Write<std::uint8_t>(!IsFree(column * half + x, row * half + y));
                file.Write(0.0f);
            }
        }
        return file.Take();
    }

    int m_side;
    Bytes m_blocked;
    std::vector<Node> m_nodes;
    int m_search = 0;
};

}  // namespace velk::test
