/*
 * Times two parts of the server host: agents ticking their behaviour trees, and a timer queue. The
 * first sets the code against itself, with 5,000 agents against 500, so the ratio shows how the
 * cost grows with their number. The second puts TimerQueue and a queue on standard containers
 * through the same adds, cancels and pulses.
 */
#include <deque>

#include "base/random.h"
#include "bench/support/comparison.h"
#include "hosting/timers/timer_queue.h"
#include "tests/support/hosting/tree_xml.h"

namespace velk::bench {
namespace {

using namespace test::xml;

/// 100 nodes, of which every tick runs all: a selector over eleven sequences of nine that fail at their end.
Text HundredNodes() {
    Text branches;
    for (int i = 0; i < 11; ++i) {
        // Each branch has nine nodes, counting the sequence, the two inside the selector and the
        // failure at the end; eleven branches and the root make 100.
        const Text steps = Node("Success") + Node("Not", Node("FailureNode")) +
                           Node("Selector", Node("FailureNode") + Node("Noop")) + Node("Noop");
        // The failure at the end sends the root selector on to the next branch; a branch that
        // succeeded would end the tick early.
        branches += Node("Sequence", steps + Node("FailureNode"));
    }
    return Node("Selector", branches);
}

std::deque<test::PlainAgent> MakeAgents(int count) {
    std::deque<test::PlainAgent> agents(count);
    for (test::PlainAgent& agent : agents)
        agent.InitBehaviorTree("hundred");
    return agents;
}

void TickAll(std::deque<test::PlainAgent>& agents) {
    for (test::PlainAgent& agent : agents)
        agent.Update();
}

// Timers sorted by due time, with an index from id to position. Multimap iterators stay valid
// while other entries come and go, so the index can hold them, but the two maps must change
// together.
class PlainTimers {
public:
    std::int64_t Add(std::int64_t due, std::function<void()> action) {
        const std::int64_t id = ++m_lastId;
        m_byId.emplace(id, m_byTime.emplace(due, std::pair(id, std::move(action))));
        return id;
    }

    // The id must still be pending, since extracting an unknown one gives an empty handle with
    // nothing to read.
    void Cancel(std::int64_t id) { m_byTime.erase(m_byId.extract(id).mapped()); }

    void Pulse(std::int64_t now) {
        while (!m_byTime.empty() && m_byTime.begin()->first <= now) {
            // Taken out of both maps before it runs, so that an action may add timers meanwhile.
            // Timers due at the same time fire in the order they were added.
            const auto timer = m_byTime.extract(m_byTime.begin());
            m_byId.erase(timer.mapped().first);
            timer.mapped().second();
        }
    }

private:
    using ByTime = std::multimap<std::int64_t, std::pair<std::int64_t, std::function<void()>>>;

    std::int64_t m_lastId = 0;
    ByTime m_byTime;
    std::unordered_map<std::int64_t, ByTime::iterator> m_byId;
};

/// Adds a timer for each delay, cancels every third, and pulses until the rest have fired.
void Exercise(const std::vector<int>& delays, auto add, auto cancel, auto pulse) {
    std::vector<std::int64_t> ids;
    for (const int delay : delays)
        ids.push_back(add(delay));
    for (std::size_t i = 0; i < ids.size(); i += 3)
        cancel(ids[i]);
    // Delays stay below 60,000, so the last timers fire by the pulse at 60,060, well inside the
    // 1,000 pulses.
    for (std::int64_t now = 66; now <= 66'000; now += 66)
        pulse(now);
}

}  // namespace

VELK_BENCHMARK(AgentTick) {
    // Must come before MakeAgents, whose agents ask for the tree by this name.
    Cache("hundred", HundredNodes());
    auto many = MakeAgents(5000);
    auto few = MakeAgents(500);
    const Times times = Compare(
        {.target = 25}, [&] { TickAll(many); }, [&] { TickAll(few); });
    Report(Format("500 agents take {0:F1} % of the 66 ms tick", times.baseline / 0.066 * 100));
}

VELK_BENCHMARK(TimerQueue) {
    Random random(1);
    std::vector<int> delays(10'000);
    for (int& delay : delays)
        delay = random.Range(0, 60'000);
    int fired = 0;
    // Takes whatever arguments it is given, so one callback fits both queues.
    const auto count = [&fired](auto&&...) { ++fired; };

    Compare(
        {.target = 2},
        [&] {
            // The clock stands at 0, so time moves on only through the values given to Pulse.
            HostingServer::TimerQueue queue([] { return std::int64_t{0}; });
            Exercise(
                delays, [&](int delay) { return queue.CreateTimer(delay, count, nullptr); },
                [&](std::int64_t id) { queue.CancelTimer(id); }, [&](std::int64_t now) { queue.Pulse(now); });
        },
        [&] {
            PlainTimers queue;
            Exercise(
                delays, [&](int delay) { return queue.Add(delay, count); }, [&](std::int64_t id) { queue.Cancel(id); },
                [&](std::int64_t now) { queue.Pulse(now); });
        });
}

}  // namespace velk::bench
