/*
 * Raises a SafeAction with eight handlers against a plain loop over eight std::function objects
 * holding the same lambdas.
 */
#include <array>

#include "app/support/safe_slots.h"
#include "bench/support/comparison.h"

namespace velk::bench {

VELK_BENCHMARK(SlotRaise) {
    std::array<unsigned, 8> sums{};
    SafeAction<int> slot;
    std::vector<std::function<void(int)>> functions;
    for (unsigned& sum : sums) {
        // Refers to an element of sums, which must therefore outlive both lists.
        const auto add = [&sum](int amount) { sum += amount; };
        slot += add;
        functions.emplace_back(add);
    }

    Compare(
        {.target = 3, .noAllocation = true}, [&] { slot.SafeInvoke(1); },
        [&] {
            for (const auto& function : functions)
                function(1);
        });
}

}  // namespace velk::bench
