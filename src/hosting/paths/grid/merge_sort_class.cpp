/*
 * Sorts cells by halving the range, sorting each half and merging the two through a temporary
 * list.
 */
#include "hosting/paths/grid/merge_sort_class.h"

#include <algorithm>
#include <numeric>

#include "base/errors.h"

namespace velk::AStar::astar::utils {

void MergeSortClass::MergeSort(std::vector<AStarCell*>& list) {
    MergeSort(list, 0, static_cast<int>(list.size()));
}

void MergeSortClass::MergeSort(std::vector<AStarCell*>& list, int p, int r) {
    // A reversed range ends here too.
    if (std::int64_t{r} - p < 2)
        return;
    const int middle = std::midpoint(p, r);
    MergeSort(list, p, middle);
    MergeSort(list, middle, r);

    const auto cellAt = [&](int index) -> const AStarCell& { return Require(At(list, index), "cell"); };
    std::vector<AStarCell*> merged;
    for (int left = p, right = middle; left < middle || right < r;) {
        // The bounds are tested first, so cells are compared only while both halves have one left.
        const bool takeLeft = right == r || (left < middle && cellAt(left).CompareTo(cellAt(right)) <= 0);
        merged.push_back(At(list, takeLeft ? left++ : right++));
    }
    // Copied back only now, because the merge reads both halves from `list`.
    std::ranges::copy(merged, list.begin() + p);
}

}  // namespace velk::AStar::astar::utils
