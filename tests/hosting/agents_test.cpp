/*
 * Tests behaviour tree agents and their blackboard against a server clock that the tests move by
 * hand. A recording tree writes each tick and event into one string, so a single comparison checks
 * both content and order. The agent tests cover queued events, timers, failures and typed locals;
 * the blackboard tests cover when entries expire, what an expiry action may change, and number
 * conversion.
 */
#include <gmock/gmock.h>

#include "app/time/server_time_mod.h"
#include "tests/support/hosting/script_nodes.h"

namespace velk::AIBT {
namespace {

using testing::ElementsAre;

// Moves the shared server time forward and never resets it, so tests must rely on differences. The
// checks at exact milliseconds count on the clock standing still between calls.
void PassTime(int milliseconds) {
    ServerTimeMod::Inst().UpdateServerTime(HostingServer::Time::Now() + milliseconds);
}

struct RecordingTree : BehaviorTree::IBehaviorTree {
    const std::string& Name() const override { return name; }
    int SubTreeSize() const override { return 0; }
    bool IsLoading() override { return false; }
    void SetAgent(Value) override {}

    void Update() override {
        // Recorded before the throw, so a failing tick still shows as a dot.
        story += ".";
        if (failing)
            throw IOException("tick");
    }

    void Handle(int eventKey, const std::vector<Value>& param) override {
        story += std::to_string(eventKey) + (param.empty() ? "" : param[0].ToString()) + " ";
        // The action is taken out before it runs, so it serves one event even if it causes
        // another.
        if (const auto action = std::exchange(onNextEvent, {}))
            action();
    }

    std::string name = "boss";
    std::string story;
    bool failing = false;
    Action<> onNextEvent;
};

class Agent : public testing::Test {
protected:
    test::PlainAgent agent;
    const std::shared_ptr<RecordingTree> tree = std::make_shared<RecordingTree>();
};

TEST_F(Agent, DeliversEarlyEventsBeforeTimersAndLogsFailures) {
    agent.AddTimer("t", 0);
    agent.EventFire(2, {});
    agent.InvokeAsync([] { throw IOException("action"); });
    agent.EventFire(1, {});
    // No tree is bound yet: both events and the timer have to wait, while the failing action is
    // logged and does not stop the agent.
    agent.Update();
    agent.BindBehaviorTree(tree);
    agent.Update();
    EXPECT_TRUE(agent.IsInTimer("t"));
    tree->failing = true;
    agent.Update();
    EXPECT_FALSE(agent.IsInTimer("t"));
    // The early events keep their order of firing, ahead of the timer's event, which has key 10
    // and the timer's name. The two dots are the two ticks with a tree, the second of which throws
    // and is logged under the tree's name.
    EXPECT_EQ(tree->story, "2 1 10t ..");
    EXPECT_THAT(agent.logged, ElementsAre("action", "行为树 boss 执行出现异常！！！tick"));
}

TEST_F(Agent, KeepsATimerThatAHandlerHasJustAdded) {
    agent.BindBehaviorTree(tree);
    agent.AddTimer("a", 0);
    // Adds "a" again while its own event is being handled. Clearing the fired timer afterwards
    // must not take the new one with it.
    tree->onNextEvent = [&] { agent.AddTimer("a", 100); };
    EXPECT_FALSE(agent.IsInTimer("a"));
    agent.AddTimer("b", 0);
    agent.Update();

    PassTime(100);
    // A timer added during an event fires in the next Update even with no delay, so "10b" comes
    // after the dot.
    tree->onNextEvent = [&] { agent.AddTimer("b", 0); };
    agent.Update();
    agent.Update();
    EXPECT_EQ(tree->story, "10a 10b .10a .10b .");
}

TEST_F(Agent, KeepsTypedLocalsAndOneWait) {
    // An absent local counts from 0. It is then stored as an int, and reading it as a long throws
    // instead of converting; after removal the name is free for another type.
    EXPECT_EQ(agent.DecreasingAndGet("n"), -1);
    agent.CountingAndGet("n");
    EXPECT_EQ(agent.CountingAndGet("n"), 1);
    EXPECT_THROW(agent.GetLocalLong("n"), InvalidCastException);
    agent.RemoveLocal("n");
    EXPECT_EQ(agent.GetLocalFloat("n"), 0);

    std::vector<BTStatus> answers;
    // The calls come at 0, 999, 1000 and 1000 ms. The third ends the wait and forgets it, so the
    // fourth starts a new one at the same instant.
    for (const int wait : {999, 1, 0, 0}) {
        answers.push_back(agent.RunningUtil(1000));
        PassTime(wait);
    }
    EXPECT_THAT(answers,
                ElementsAre(BTStatus::BT_RUNNING, BTStatus::BT_RUNNING, BTStatus::BT_SUCCESS, BTStatus::BT_RUNNING));
}

TEST(Blackboard, EntriesLastOneUpdateOrUntilAfterTheirTime) {
    Blackboard board;
    board.Set("snap", 1);
    board.Set("timed", 5, 1000);
    board.ComputeIfPresent("timed", [](const std::string&, const Value& old) { return old.As<int>() + 1; });
    EXPECT_EQ(board.GetIntValue("snap", 0), 1);
    // At exactly 1000 ms the timed entry is still there, as it expires one millisecond later. The
    // entry without a time is gone after one Update. The changed value 5 + 1 = 6 keeps its
    // original time.
    PassTime(1000);
    board.Update();
    EXPECT_EQ(board.GetIntValue("snap", -1), -1);
    EXPECT_EQ(board.GetIntValue("timed", 0), 6);
    PassTime(1);
    board.Update();
    EXPECT_FALSE(board.Remove("timed"));
}

TEST(Blackboard, HoldsBackWhatAnExpiryActionChanges) {
    Blackboard board;
    int runs = 0;
    const auto expire = [&] {
        board.Set("own", 1, 99);
        board.Set("other", 2);
        // Values set during an expiry action stay invisible until it is over. This also holds on
        // the second run, after the first has thrown.
        EXPECT_FALSE(board.GetParam("other"));
        if (++runs == 1)
            throw IOException("first");
        EXPECT_TRUE(board.Remove("old"));
        EXPECT_FALSE(board.Remove("old"));
    };
    board.Set("old", 1, 99);
    board.SetApplyIfAbsent("own", expire, 0);
    // The name is taken, so this action must be ignored.
    board.SetApplyIfAbsent(
        "own", [] { ADD_FAILURE(); }, 0);
    PassTime(1);
    // The exception leaves Update, but the entry stays due, so the next Update runs the action
    // again. Once it succeeds, the "own" it set on itself is dropped along with the expired entry,
    // whereas "other" is kept.
    EXPECT_THROW(board.Update(), IOException);
    board.Update();
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(board.GetParam("own") || board.GetParam("old"));
    EXPECT_EQ(board.GetIntValue("other", 0), 2);

    // A time of -1 is already past, so no clock change is needed. Clear also cancels the expiry
    // still to come in the same Update, but not the value set after it.
    board.SetApplyIfAbsent(
        "wipe", [&] { board.Clear(), board.Set("new", 3); }, -1);
    board.SetApplyIfAbsent(
        "unreached", [] { ADD_FAILURE(); }, -1);
    board.Update();
    EXPECT_EQ(board.GetIntValue("new", 0), 3);
}

TEST(Blackboard, ConvertsNumbersAndNothingElse) {
    Blackboard board;
    // The comma makes the value stored before it is read, so a failed conversion leaves it on the
    // board, where the float read below finds it.
    const auto asInt = [&](Value value) { return board.Set("k", std::move(value)), board.GetIntValue("k", -1); };
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    EXPECT_EQ(asInt(2.5), 2);
    EXPECT_EQ(asInt(3.5f), 4);
    EXPECT_EQ(asInt("-12"), -12);
    // An empty value that is present counts as 0; the default -1 is not used.
    EXPECT_EQ(asInt({}), 0);
    EXPECT_THROW(asInt(std::int64_t{1} << 31), OverflowException);
    EXPECT_EQ(board.GetFloatValue("k", 0), 2147483648.0f);
    EXPECT_THROW(asInt(2147483648.0f), OverflowException);
    EXPECT_THROW(asInt("x"), FormatException);
    EXPECT_THROW(asInt(BTStatus::BT_RUNNING), InvalidCastException);
}

}  // namespace
}  // namespace velk::AIBT
