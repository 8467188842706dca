#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

/// Declares a case. Its body sets things up and hands over the two sides, which do the same work:
///
///     VELK_BENCHMARK(SlotRaise) {
///         ...
///         Compare({.target = 3, .noAllocation = true}, [&] { slot.SafeInvoke(1); }, [&] { CallAll(functions); });
///     }
#define VELK_BENCHMARK(name)                                                                      \
    static void Benchmark##name();                                                                \
    [[maybe_unused]] static const bool added##name = ::velk::bench::Add(#name, &Benchmark##name); \
    static void Benchmark##name()

namespace velk::bench {

struct Goal {
    /// The most that our time may be, as a multiple of the baseline's.
    double target;
    /// Our side, once warm, must not allocate.
    bool noAllocation = false;
    /// Counts the time on the wall, not the calling thread's: for work that other threads share.
    bool realTime = false;
    /// Runs before our side's allocation check, once the baseline has had its last turn: for sides that share a
    /// world and take it over in turn, so that the check sees our side's work and not the taking over.
    std::function<void()> beforeCheck;
};

/// The best seconds for one call.
struct Times {
    double velk;
    double baseline;
};

bool Add(const char* name, void (*body)());
/// Prints a further figure under the case's line.
void Report(const std::string& text);

Times CompareRepeated(const Goal& goal, const std::function<void(std::int64_t)>& velk,
                      const std::function<void(std::int64_t)>& baseline);

/// Times the two in turns and prints the case's line.
template <class Ours, class Baseline>
Times Compare(const Goal& goal, Ours velk, Baseline baseline) {
    const auto repeated = [](auto& work) {
        return [&work](std::int64_t count) {
            for (std::int64_t i = 0; i < count; ++i) {
                work();
                benchmark::ClobberMemory();
            }
        };
    };
    return CompareRepeated(goal, repeated(velk), repeated(baseline));
}

}  // namespace velk::bench
