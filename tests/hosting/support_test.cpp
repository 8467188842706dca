/*
 * Checks the hosting runtime's timers, loggers, bit sets and parameter bags against exact expected
 * values. The timer tests drive a TimerQueue from a clock moved by hand: callbacks append their
 * names to one string and each pulse appends a dot, so a single trace shows both the order of runs
 * and the pulse they fell in. The other tests use no fixture and compare results, exceptions and
 * captured log entries.
 */
#include <gmock/gmock.h>

#include "app/support/d.h"
#include "hosting/bit_set.h"
#include "hosting/log_server.h"
#include "hosting/param.h"
#include "hosting/timers/tick_timer.h"
#include "hosting/timers/timer_queue.h"
#include "tests/support/log_capture.h"

namespace velk::HostingServer {
namespace {

using testing::ElementsAre;
using testing::StartsWith;
using testing::ThrowsMessage;

class Timers : public testing::Test {
protected:
    TimerQueue::Callback Noting(const char* name, Action<std::int64_t> then = {}) {
        return [this, name, then](std::int64_t id, const TimerQueue::ParamPtr&) {
            story += name;
            if (then)
                then(id);
        };
    }

    std::string Pulses(int count) {
        // The clock moves after each pulse, so Pulses(2) from 1000 pulses at 1000 and 1066 and
        // leaves now at 1132.
        for (int i = 0; i < count; ++i, now += 66) {
            queue.Pulse(0);
            story += ".";
        }
        return std::exchange(story, "");
    }

    std::int64_t now = 1000;
    TimerQueue queue{[this] { return now; }};
    std::string story;
};

TEST_F(Timers, RunInOrderAndRepeatFromThePulse) {
    // Due at 1030, 1010, 1020 and 1010: the pulse at 1000 runs none, the one at 1066 runs all four
    // by due time, and a precedes b because equal times keep creation order.
    for (const auto& [name, delay] : {std::pair{"d", 30}, {"a", 10}, {"c", 20}, {"b", 10}})
        queue.CreateTimer(delay, Noting(name), nullptr);
    queue.CancelTimer(queue.CreateTimerAt(now, Noting("x"), nullptr));
    EXPECT_EQ(queue.CreateTimerAt(now - 1, Noting("x"), nullptr), -1);
    EXPECT_EQ(Pulses(2), ".abcd.");

    // The first pulse is at 1132, so r is next due at 1232 and runs at 1264, then last at 1396. A
    // count of 0 still gives o one run.
    queue.CreateTimer(0, 100, 3, Noting("r"), nullptr);
    queue.CreateTimer(0, 1, 0, Noting("o"), nullptr);
    EXPECT_EQ(Pulses(7), "ro..r..r...");
    EXPECT_TRUE(queue.IsEmpty());
    // Added to the clock, now 1594, this delay exceeds 64 bits; the timer must not wrap into the
    // past and run.
    queue.CreateTimer(INT64_MAX, Noting("x"), nullptr);
    EXPECT_EQ(Pulses(1), ".");
}

TEST_F(Timers, CallbacksMayCreateCancelClearAndFail) {
    test::LogCapture log;
    queue.CreateTimer(0, 1, Noting("c", [&](std::int64_t id) { queue.CancelTimer(id); }), nullptr);
    queue.CreateTimer(0, Noting("n", [&](std::int64_t) { queue.CreateTimer(0, Noting("m"), nullptr); }), nullptr);
    queue.CreateTimer(0, 1, Noting("f", [](std::int64_t) { throw IOException("boom"); }), nullptr);
    queue.CreateTimer(100, 1, Noting("w", [&](std::int64_t) { queue.Clear(); }), nullptr);
    // The new timer m joins the pulse that created it, and f keeps repeating although it throws.
    // At 1132 f, due at 1067, precedes w, due at 1100, which then clears the queue, itself
    // included.
    EXPECT_EQ(Pulses(4), "cnfm.f.fw..");
    D::Update();
    EXPECT_THAT(log.errors, ElementsAre(StartsWith("HSLog [EXCEPTION][GAME] TimerQueue.Timer.Execute error.\nboom\n")));
}

TEST(TickTimer, CatchesUpOrRefixes) {
    const auto periodsAt1350 = [](bool refix) {
        TickTimer timer(900, 100);
        int periods = 0;
        // Periods end at 1000, 1100, 1200 and 1300, so catching up counts 4 and leaves 50 until
        // 1400. With refix the next period starts from 1350, giving 1 and 100.
        while (timer.IsPeriod(1350, refix))
            ++periods;
        return std::pair<int, int>(periods, timer.GetTimeLeft(1350));
    };
    EXPECT_EQ(periodsAt1350(false), std::pair(4, 50));
    EXPECT_EQ(periodsAt1350(true), std::pair(1, 100));

    TickTimer timer(100, true);
    EXPECT_TRUE(timer.IsOnce(Time::Now()));
    EXPECT_FALSE(timer.IsOnce(Time::Now()));
    timer.ReStart();
    timer.ExtendTimeNext(-30);
    EXPECT_EQ(timer.GetTimeLeft(Time::Now()), 70);
}

TEST(LogServer, WritesErrorsByLevelAndEachExceptionOnce) {
    test::LogCapture log;
    LogServer::Ai.Warn("dropped");
    LogServer::Ai.Error("hp {0}", 3);
    LogServer::Ai.Error("{0} stays");
    EXPECT_FALSE(LogServer::HotAgentLogger("NOBODY", LogServer::LogLevel::OFF));
    EXPECT_TRUE(LogServer::HotAgentLogger("PET", LogServer::LogLevel::OFF));
    LogServer::Pet.Error("dropped");
    Exception error("bad {x}");
    error.Data.emplace_back("key", "fact");
    // The second turn repeats the first and adds no entry, while a new message does. Exceptions
    // are written although Pet's level is OFF.
    for (const char* message : {"", "", "again"})
        LogServer::Pet.Exception(error, message);
    D::Update();
    EXPECT_THAT(log.errors,
                ElementsAre(StartsWith("HSLog [ERROR][AI] hp 3\n"), StartsWith("HSLog [ERROR][AI] {0} stays\n"),
                            "HSLog [EXCEPTION][PET] bad {x}\n" + error.StackTrace() + "fact",
                            StartsWith("HSLog [EXCEPTION][PET] again\nbad {x}\n")));
}

TEST(BitSets, UseAllTheirBitsAndRefuseMisuse) {
    BitSet wide(40, 0);
    wide.Set(35, true);
    // Bit 3 would be set if 35 were reduced modulo 32.
    EXPECT_FALSE(wide.Get(3));
    EXPECT_EQ(wide.ToLong(), std::int64_t{1} << 35);
    EXPECT_THROW(wide.ToInt(), ArgumentException);
    EXPECT_THAT([&] { wide.Get(40); }, ThrowsMessage<ArgumentException>("Index exceed size, index = 40, size = 40"));
    EXPECT_THROW(BitSet(64, 0), ArgumentException);

    BitSetEx holds(64);
    // Each bit counts its holds up to 255 and stays set until as many clears have been made.
    for (int i = 0; i < 255; ++i)
        holds.Set(63, true);
    EXPECT_THAT([&] { holds.Set(63, true); }, ThrowsMessage<ArgumentException>("Index overflow, index = 63"));
    for (int i = 0; i < 255; ++i) {
        ASSERT_EQ(holds.ToLong(), INT64_MIN);
        holds.Set(63, false);
    }
    EXPECT_THAT([&] { holds.Set(63, false); }, ThrowsMessage<ArgumentException>("Index already cleaned, index = 63"));
}

TEST(Param, RoundTripsArraysAndConvertsNothing) {
    using Values = std::vector<Value>;
    const Values pairs{"b", 1, "a", true};
    const Param bag(pairs);
    EXPECT_TRUE(bag.ToArray() == pairs);
    EXPECT_EQ(bag.GetInt("absent"), 0);
    EXPECT_FALSE(bag.GetString("absent"));
    EXPECT_THROW(bag.GetLong("b"), InvalidCastException);
    EXPECT_THROW(bag.Get<double>("absent"), NullReferenceException);

    const Param single(Values{Value(7)});
    EXPECT_EQ(single.GetInt(), 7);
    EXPECT_EQ(single.ToArray().size(), 1u);
    // Several values must alternate names and values: here the first is no string, below the last
    // name has no value.
    EXPECT_THROW(Param(Values{1, 2}), ArgumentException);
    EXPECT_THROW(Param(Values{"a", 1, "b"}), IndexOutOfRangeException);
}

}  // namespace
}  // namespace velk::HostingServer
