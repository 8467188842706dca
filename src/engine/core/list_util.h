#pragma once

#include <list>
#include <vector>

namespace velk::ZoEngine::Implement {

/// Sorts by a `compare` that is above 0 when its first argument belongs after its second.
struct ListUtil {
    /// Stable.
    template <class T, class Compare>
    static void Sort(std::list<T>& list, Compare compare) {
        list.sort([&](const T& first, const T& second) { return compare(second, first) > 0; });
    }

    /// Splits about the middle element, whose equals go before it; so it is not stable.
    template <class T, class Compare>
    static void Sort(std::vector<T>& list, Compare compare) {
        if (list.size() < 2)
            return;
        const std::size_t middle = list.size() / 2;
        std::vector<T> lower, upper;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (i != middle)
                (compare(list[i], list[middle]) <= 0 ? lower : upper).push_back(list[i]);
        Sort(lower, compare);
        Sort(upper, compare);
        lower.push_back(list[middle]);
        lower.insert(lower.end(), upper.begin(), upper.end());
        list = std::move(lower);
    }
};

}  // namespace velk::ZoEngine::Implement
