/*
 * Checks the rules of Delegate: when two are equal, how long a bound object lives, how lists are
 * joined and cut, and what a running call sees when the delegate is changed under it. Results come
 * from running totals or collected text, so a handler that was skipped, repeated or called on the
 * wrong object changes the outcome.
 */
#include "base/delegate.h"

#include <gmock/gmock.h>

#include <optional>
#include <thread>

namespace velk {
namespace {

struct Counter {
    int Add(int amount) { return total += amount; }
    int Subtract(int amount) { return total -= amount; }
    int total = 0;
};

using Sum = Delegate<int(int)>;

TEST(Delegate, IsEqualByMemberAndObjectHoweverItWasBound) {
    const auto counter = std::make_shared<Counter>();
    Counter other;
    const Sum add(counter.get(), &Counter::Add);

    EXPECT_TRUE(add == Sum(counter, &Counter::Add));
    EXPECT_TRUE(add == Sum(std::weak_ptr(counter), &Counter::Add));
    EXPECT_FALSE(add == Sum(counter, &Counter::Subtract));
    EXPECT_FALSE(add == Sum(&other, &Counter::Add));

    // A lambda has no member and object to compare, so a delegate equals its own copy but not a
    // second one made from the same lambda.
    const auto lambda = [](int value) { return value; };
    const Sum first = lambda;
    EXPECT_TRUE(first == Sum(first));
    EXPECT_FALSE(first == Sum(lambda));
    static_assert(sizeof(Sum) == sizeof(void*));
}

TEST(Delegate, KeepsASharedObjectAliveAndSkipsAnExpiredOne) {
    auto counter = std::make_shared<Counter>();
    Sum strong(counter, &Counter::Add);
    const Sum weak(std::weak_ptr<Counter>{counter}, &Counter::Add);

    counter.reset();
    // The strong delegate is now the sole owner, so the weak one still reaches the counter. Once
    // it is cleared, the weak call is skipped and yields 0, whereas calling a null delegate
    // throws.
    EXPECT_EQ(weak(2), 2);
    strong = nullptr;
    EXPECT_EQ(weak(2), 0);
    EXPECT_THROW(strong(2), NullReferenceException);
}

TEST(Delegate, ToAFreedObjectIsNotTakenForOneToItsSuccessorAtThatAddress) {
    struct Watched : Watchable, Counter {
        Watched() : Watchable(new Lifeline) {}
    };
    std::optional<Watched> place;
    // The second emplace destroys the first object and builds another in the same storage, so both
    // delegates hold one address. Taking them as equal would remove the fresh handler instead, and
    // the sum would be 0.
    const Sum stale(&place.emplace(), &Watched::Add);
    const Sum fresh(&place.emplace(), &Watched::Add);

    EXPECT_FALSE(stale == fresh);
    EXPECT_EQ((stale + fresh - stale)(2), 2);
}

TEST(Delegate, RemovesTheLastContiguousRun) {
    std::string calls;
    const auto letter = [&](char name) { return Action<>([&calls, name] { calls += name; }); };
    const Action<> a = letter('a'), b = letter('b'), c = letter('c');
    const Action<> list = a + b + c + a + b + a;

    // The list is a b c a b a. Removing a + b cuts its last occurrence and leaves "abca"; a + c
    // are not neighbours in that order, so nothing is removed.
    for (const auto& [removed, expected] :
         {std::pair{a, "abcab"}, {a + b, "abca"}, {a + c, "abcaba"}, {nullptr, "abcaba"}, {b + c + a, "aba"}}) {
        calls.clear();
        (list - removed)();
        EXPECT_EQ(calls, expected);
    }
    EXPECT_FALSE(list - list);
}

TEST(Delegate, AHandlerMayDropTheDelegateThatIsCallingIt) {
    std::vector<std::string> seen;
    std::string argument = "a text too long to be stored inline";
    // The first handler drops the list and empties the caller's string while the call is running.
    // The second must still have its captured suffix and the full text, both long enough to need
    // heap memory.
    Action<std::string> action = [&](std::string) {
        action = nullptr;
        argument.clear();
    };
    action += [&seen, suffix = std::string(40, '!')](std::string text) { seen.push_back(text + suffix[39]); };

    action(argument);
    EXPECT_THAT(seen, testing::ElementsAre("a text too long to be stored inline!"));
}

TEST(Delegate, ACallSeesAWholeListWhileAnotherThreadAssigns) {
    Action<int&> action = [](int&) {};
    const std::jthread writer([&](std::stop_token stop) {
        // Each assigned list adds one and takes it away again, so a call that saw only part of a
        // list would leave the sum off zero. The thread is declared after the action and therefore
        // stops and joins before the action is destroyed.
        while (!stop.stop_requested())
            action = Action<int&>([](int& sum) { ++sum; }) + [](int& sum) { --sum; };
    });

    int sum = 0;
    for (int call = 0; call < 50'000; ++call)
        action(sum);
    EXPECT_EQ(sum, 0);
}

}  // namespace
}  // namespace velk
