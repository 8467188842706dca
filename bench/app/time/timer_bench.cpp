/*
 * Times one update of TimerMod with 500 pending timeouts against a loop that takes the frame's
 * delta off 500 plain timers.
 */
#include <memory>

#include "app/time/timer_mod.h"
#include "bench/support/comparison.h"
#include "runtime/scene/time.h"

namespace velk::bench {

VELK_BENCHMARK(TimerSweep) {
    struct PlainTimer {
        float left;
        std::function<void()> handler;
    };

    // So far off that no timer comes due. Floats near 1e9 are 64 apart, so taking off a frame's
    // delta even leaves the value unchanged.
    constexpr float NEVER = 1e9f;
    std::vector<std::unique_ptr<PlainTimer>> plain;
    for (int i = 0; i < 500; ++i) {
        TimerMod::SetTimeout([] {}, NEVER);
        plain.push_back(std::make_unique<PlainTimer>(PlainTimer{NEVER, [] {}}));
    }

    Compare(
        {.target = 3, .noAllocation = true}, [] { TimerMod::Inst().Update(); },
        [&] {
            const float delta = Time::UnscaledDeltaTime();
            for (const auto& timer : plain)
                if ((timer->left -= delta) <= 0)
                    timer->handler();
        });
    TimerMod::Inst().Dispose();
}

}  // namespace velk::bench
