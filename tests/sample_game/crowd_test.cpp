/*
 * Steps a Crowd directly, with no server and no real clock, and judges it by the orders that it
 * puts in the caller's list. The long test replays those orders into its own record of who is
 * present and holds the crowd's count against it after each step.
 */
#include "server/crowd.h"

#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <set>

namespace sample {
namespace {

using testing::SizeIs;

/// The flat floor round the valley's middle, which the actors keep to.
constexpr float FLOOR_RADIUS = 30;
// A quarter is exact in binary, so the summed times carry no rounding error: 600 seconds are
// exactly 2400 steps.
constexpr float STEP = 0.25f;

std::vector<Crowd::Order> StepFor(Crowd& crowd, float seconds) {
    std::vector<Crowd::Order> orders;
    for (float time = 0; time < seconds; time += STEP)
        crowd.Step(STEP, orders);
    return orders;
}

TEST(Crowd, TheFirstStepBringsTenDifferentActorsOntoTheFloor) {
    Crowd crowd;
    std::vector<Crowd::Order> orders;
    crowd.Step(0, orders);
    ASSERT_THAT(orders, SizeIs(Crowd::SIZE));
    // A set drops duplicates, so its size matches the crowd's only if all the ids differ.
    std::set<std::int64_t> ids;
    for (const Crowd::Order& order : orders) {
        EXPECT_EQ(order.id, ACTOR_APPEAR);
        EXPECT_THAT(order.record.model, testing::EndsWith(".prefab"));
        EXPECT_LT(std::hypot(order.record.x, order.record.z), FLOOR_RADIUS);
        ids.insert(order.record.actor);
    }
    EXPECT_THAT(ids, SizeIs(Crowd::SIZE));
    EXPECT_EQ(crowd.Count(), Crowd::SIZE);
}

TEST(Crowd, ActorsWalkAtTheirPaceLeaveAndMakeRoomForNewcomersButNeverPassTen) {
    Crowd crowd;
    std::map<std::int64_t, float> present;  // when its last walk was ordered; at first, never
    std::set<std::int64_t> everyone;
    int walks = 0, acts = 0, leaves = 0;
    std::vector<Crowd::Order> orders;
    for (float time = 0; time < 600; time += STEP) {
        orders.clear();
        crowd.Step(STEP, orders);
        for (const Crowd::Order& order : orders) {
            const std::int64_t actor = order.record.actor;
            SCOPED_TRACE(actor);
            switch (order.id) {
                case ACTOR_APPEAR:
                    EXPECT_TRUE(everyone.insert(actor).second) << "an id is never used twice";
                    // Minus infinity makes the time since the last walk infinite, so a newcomer's
                    // first walk passes the rest check whenever it comes.
                    present[actor] = -INFINITY;
                    break;
                case ACTOR_MOVE:
                    ASSERT_TRUE(present.contains(actor));
                    EXPECT_LT(std::hypot(order.record.x, order.record.z), FLOOR_RADIUS);
                    EXPECT_GE(time - present[actor], Crowd::SECONDS_AT_A_PLACE) << "it had its rest";
                    present[actor] = time;
                    ++walks;
                    acts += order.record.act.empty() ? 0 : 1;
                    break;
                case ACTOR_LEAVE:
                    // Erasing gives 0 for an actor that is not present, so leaving twice, or
                    // without having appeared, fails here. The id stays in `everyone`, which
                    // catches its use again.
                    ASSERT_TRUE(present.erase(actor));
                    ++leaves;
                    break;
                default: FAIL() << order.id;
            }
        }
        // Checked after all of a step's orders, so a leave and an appearance within one step are
        // weighed together.
        ASSERT_LE(present.size(), std::size_t{Crowd::SIZE});
        ASSERT_EQ(crowd.Count(), static_cast<int>(present.size()));
    }
    EXPECT_GT(leaves, Crowd::SIZE);
    EXPECT_GT(everyone.size(), std::size_t{2 * Crowd::SIZE});
    EXPECT_GT(walks, 10 * Crowd::SIZE);
    EXPECT_GT(acts, 0);
    // Some walks must carry an act and some must not.
    EXPECT_LT(acts, walks);
    EXPECT_GE(crowd.Count(), Crowd::SIZE - 4) << "most of them are about at any time";
}

TEST(Crowd, TheSameStepsGiveTheSameOrders) {
    Crowd first, second;
    const auto a = StepFor(first, 120), b = StepFor(second, 120);
    // Must hold before the loop, which indexes both lists by the length of the first.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].id, b[i].id);
        EXPECT_EQ(a[i].record.actor, b[i].record.actor);
        // Compared exactly, with no tolerance: equal steps must repeat the same numbers, not just
        // close ones.
        EXPECT_EQ(a[i].record.x, b[i].record.x);
        EXPECT_EQ(a[i].record.act, b[i].record.act);
    }
}

}  // namespace
}  // namespace sample
