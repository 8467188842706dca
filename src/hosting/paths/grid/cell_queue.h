#pragma once

#include <algorithm>
#include <vector>

#include "hosting/paths/grid/astar_cell.h"

namespace velk::AStar {

/// Cells in a strict order: by the `F` that they had when they were added, then by `Number`.
class CellQueue {
public:
    void Add(AStarCell& cell) {
        m_heap.push_back({cell.F(), cell.Number(), &cell});
        std::push_heap(m_heap.begin(), m_heap.end(), ComesLater{});
    }

    /// Null when the queue is empty.
    AStarCell* First() const { return m_heap.empty() ? nullptr : m_heap.front().cell; }

    void RemoveFirst() {
        if (m_heap.empty())
            return;
        std::pop_heap(m_heap.begin(), m_heap.end(), ComesLater{});
        m_heap.pop_back();
    }

    void Clear() { m_heap.clear(); }

private:
    struct Entry {
        float f;
        std::uint32_t number;
        AStarCell* cell;
    };

    struct ComesLater {
        bool operator()(const Entry& a, const Entry& b) const { return a.f != b.f ? a.f > b.f : a.number > b.number; }
    };

    std::vector<Entry> m_heap;
};

}  // namespace velk::AStar
