/*
 * Runs the benchmark cases and counts heap allocations. Static initialisers fill the table through
 * Add, main picks cases from it and sets currentName, and a case's body comes back into
 * CompareRepeated. That registers both sides with the benchmark library, runs them for several
 * rounds into one BestTimes, then calls our side directly to check allocations and prints the
 * verdict.
 */
#include <fmt/core.h>

#include <cstdlib>
#include <limits>
#include <map>
#include <new>

#include "bench/support/comparison.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/system/log.h"

namespace {

// One count for each thread: the check sees what the calling thread allocates, not what workers
// do.
thread_local std::int64_t allocations = 0;

}  // namespace

// The default array form calls this one too, so it is counted as well.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size))
        return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace velk::bench {
namespace {

// The sides take turns and the best round counts, so that other work on the machine disturbs the ratio little.
constexpr int ROUNDS = 5;
constexpr double SECONDS_A_ROUND = 0.1;

using Repeated = std::function<void(std::int64_t)>;

std::string currentName;

// A local static is built on first use. Add runs from initialisers in other files, whose order is
// not fixed, so a global map might not exist yet.
std::map<std::string, void (*)()>& Cases() {
    static std::map<std::string, void (*)()> cases;
    return cases;
}

class BestTimes final : public benchmark::BenchmarkReporter {
public:
    explicit BestTimes(bool realTime) : m_realTime(realTime) {}

    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // The function name leaves out the suffixes that the library adds for minimum and real
            // time, so it still ends as registered.
            double& best = run.run_name.function_name.ends_with("/velk") ? times.velk : times.baseline;
            best = std::min(best, (m_realTime ? run.real_accumulated_time : run.cpu_accumulated_time) / run.iterations);
        }
    }

    Times times{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};

private:
    bool m_realTime;
};

void Register(const std::string& name, const Goal& goal, const Repeated& work) {
    // Holds `work` by reference, so the registration must be cleared before CompareRepeated
    // returns.
    auto* registered = benchmark::RegisterBenchmark(name.c_str(), [&work](benchmark::State& state) {
        // Asks for all iterations as one batch, so the call through std::function is paid once and
        // not for each iteration.
        while (state.KeepRunningBatch(state.max_iterations))
            work(state.max_iterations);
    });
    registered->MinTime(SECONDS_A_ROUND);
    if (goal.realTime)
        registered->UseRealTime();
}

}  // namespace

bool Add(const char* name, void (*body)()) {
    // A name already taken keeps its first body, and the result is false.
    return Cases().emplace(name, body).second;
}

void Report(const std::string& text) {
    fmt::print("    {}\n", text);
}

Times CompareRepeated(const Goal& goal, const Repeated& velk, const Repeated& baseline) {
    Register(currentName + "/velk", goal, velk);
    Register(currentName + "/baseline", goal, baseline);
    BestTimes best(goal.realTime);
    for (int round = 0; round < ROUNDS; ++round)
        benchmark::RunSpecifiedBenchmarks(&best);
    benchmark::ClearRegisteredBenchmarks();

    if (goal.beforeCheck)
        goal.beforeCheck();
    const std::int64_t before = allocations;
    // The rounds have warmed our side up by now. Without the check the count is 0, Compare's loop
    // does nothing, and the ratio alone decides.
    velk(goal.noAllocation ? 1 : 0);
    const std::int64_t made = allocations - before;

    const double ratio = best.times.velk / best.times.baseline;
    fmt::print("{:<20} {:>8.3f} {:>6}  {}{}\n", currentName, ratio, goal.target,
               ratio <= goal.target && made == 0 ? "ok" : "MISS",
               goal.noAllocation ? fmt::format("  {} allocations", made) : "");
    return best.times;
}

}  // namespace velk::bench

// With --list, names the cases. Otherwise runs the named one, or all: scripts/bench gives each its own process.
int main(int argc, char** argv) {
    using namespace velk;
    const std::string wanted = argc > 1 ? argv[1] : "";
    Log::SetConsoleEnabled(false);
    for (const auto& [name, body] : bench::Cases()) {
        if (wanted == "--list") {
            fmt::print("{}\n", name);
        } else if (wanted.empty() || wanted == name) {
            bench::currentName = name;
            body();
        }
    }
    FrameLoop::Shutdown();
}
