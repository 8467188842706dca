#pragma once

#include <vector>

#include "hosting/paths/grid/astar_cell.h"

namespace velk::AStar::astar::utils {

/// Sorts by `AStarCell::CompareTo`, which the standard sorts may not be given: it is not transitive.
struct MergeSortClass {
    static void MergeSort(std::vector<AStarCell*>& list);
    /// Only the range [p, r). Throws `IndexOutOfRangeException` when that leaves the list.
    static void MergeSort(std::vector<AStarCell*>& list, int p, int r);
};

}  // namespace velk::AStar::astar::utils
