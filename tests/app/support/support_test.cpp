/*
 * Exercises handler slots, logging, singles, object pools and the text-to-id cache through their
 * public calls. Logging, singles, the reference pool and the cache are reached through statics, so
 * the order of steps inside a test matters. Queued log entries and released references take effect
 * only at the matching Update call, which the tests make by hand. Work done on other threads is
 * joined before its effects are checked.
 */
#include <memory>
#include <thread>

#include "app/support/d.h"
#include "app/support/folder_hook.h"
#include "app/support/memory_pool.h"
#include "app/support/reference_pool.h"
#include "app/support/single.h"
#include "app/support/singleton.h"
#include "app/support/string_cache.h"
#include "base/reflection/describe.h"
#include "tests/support/kept_globals.h"
#include "tests/support/runtime_test.h"

namespace velk {
namespace {

using testing::ElementsAre;
using testing::SizeIs;
using testing::StartsWith;
using testing::ThrowsMessage;
class Support : public test::RuntimeTest {
protected:
    // Handlers added by the tests capture test locals or the fixture itself, so none may stay in
    // these statics after a test ends.
    const test::KeptGlobals kept{D::OpenLog, D::OpenWarn,           D::OpenError,      D::OnReportException,
                                 D::logPath, FolderHook::GetFolder, Log::MessageLogged};
};

// The second addition of a moves it behind b instead of listing it twice, so the handlers run as
// b, a, thrower. The throw ends the raise before the z handler, shows up as one logged error and
// does not reach the caller.
TEST_F(Support, ASlotHoldsAHandlerOnceAndContainsItsException) {
    std::string calls;
    SafeAction<int> slot;
    slot.SafeInvoke(1);
    const Action<int> a = [&](int) { calls += 'a'; }, b = [&](int) { calls += 'b'; };
    const Action<int> thrower = [&](int) {
        slot.Dispose();
        throw FormatException("oops");
    };
    slot = slot + a + b + a + thrower + [&](int) { calls += 'z'; };

    slot.SafeInvoke(1);
    D::Update();
    EXPECT_EQ(calls, "ba");
    EXPECT_TRUE(slot.IsNull());
    EXPECT_THAT(log.errors, ElementsAre(StartsWith("oops\n")));
}

TEST_F(Support, AQuestionGetsTheLastAnswerOrTheDefaultOrTheError) {
    SafeFunc<int, std::string> slot;
    EXPECT_EQ(slot.SafeInvoke(1), "");
    // Index 1 gives "b", which the later handler's answer replaces. Index 2 lies past the end of
    // "ab", and here the exception does reach the caller, although another handler could still
    // have answered.
    slot += [](int index) { return std::string(1, At(std::string("ab"), index)); };
    slot += [](int) { return "last"; };
    EXPECT_EQ(slot.SafeInvoke(1), "last");
    EXPECT_THROW(slot.SafeInvoke(2), IndexOutOfRangeException);
}

TEST_F(Support, ARaiseCallsTheHandlersOfItsTimeWhoeverChangedThem) {
    std::string calls;
    SafeAction<> slot;
    const Action<> a = [&] { calls += 'a'; }, b = [&] { calls += 'b'; };
    bool nested = false;
    // The raise that first meets this handler walks a and changer. Inside it the nested raise
    // walks the new list, changer and b: changer returns at once and b notes itself. The outer
    // raise keeps to its old list and does not call b, which gives "a+b".
    const Action<> changer = [&] {
        if (std::exchange(nested, true))
            return;
        slot -= a;
        slot += b;
        calls += '+';
        slot.SafeInvoke();
    };

    slot += a;
    slot.SafeInvoke();
    slot += changer;
    slot.SafeInvoke();
    slot -= changer;
    slot.SafeInvoke();
    // Joining at once puts each change made on another thread before the next raise.
    std::jthread([&] { slot -= b; }).join();
    slot.SafeInvoke();
    std::jthread([&] { slot += a; }).join();
    slot.SafeInvoke();
    std::jthread([&] { slot.SafeInvoke(); }).join();

    EXPECT_EQ(calls,
              "a"
              "a+b"
              "b"
              ""
              "a"
              "a");
}

TEST_F(Support, ASlotLetsGoOfARemovedHandlerOnceNoRaiseWalksIt) {
    SafeAction<> slot;
    auto removed = std::make_shared<int>(), removedDuringARaise = std::make_shared<int>();
    // The lambdas take over the only strong references, so an expired weak pointer proves that the
    // slot has dropped the handler.
    const std::weak_ptr<int> first = removed, second = removedDuringARaise;

    slot += [held = std::move(removed)] {};
    slot.SafeInvoke();
    slot.Dispose();
    EXPECT_TRUE(first.expired());

    slot += [held = std::move(removedDuringARaise), &slot] { slot.Dispose(); };
    slot.SafeInvoke();
    EXPECT_TRUE(second.expired());
}

TEST_F(Support, AHandlerMayDestroyItsSlotWhileItIsRaised) {
    std::string calls;
    auto owned = std::make_shared<int>();
    const std::weak_ptr<int> watch = owned;
    auto slot = std::make_unique<SafeAction<>>();
    *slot += [&calls] { calls += 'a'; };
    slot->SafeInvoke();
    *slot += [&slot, &calls] {
        calls += 'b';
        if (calls.size() < 4)
            slot->SafeInvoke();
        else
            slot.reset();
    };
    *slot += [&calls, held = std::move(owned)] { calls += 'c'; };

    // The outer raise calls a, then b, which makes the text "aab"; at three characters b raises
    // again. The inner a and b bring it to five, and b destroys the slot. Both raises still finish
    // their own lists, so c follows twice.
    slot->SafeInvoke();
    EXPECT_EQ(calls,
              "a"
              "ab"
              "ab"
              "c"
              "c");
    EXPECT_TRUE(watch.expired());
}

TEST_F(Support, OnlyALongUnformattedMessageIsCutIntoPieces) {
    // The sizes fit a limit of 3072 UTF-16 units. The emoji takes two units and would straddle the
    // first cut, so that piece ends at 3071; the second holds 2 + 3070 units and leaves "y" over.
    D::log(std::string(3071, 'x') + "😀" + std::string(3070, 'x') + "y");
    // A message built from a format and arguments stays whole at any of the lengths tried here,
    // while text without arguments keeps its braces as they are.
    D::log("{0}", std::string(7000, 'x'));
    D::error("{0} as it is");
    D::OpenWarn = false;
    D::warn("off");

    EXPECT_THAT(log.infos, ElementsAre(SizeIs(3071), StartsWith("😀"), "y", SizeIs(7000)));
    EXPECT_THAT(log.errors, ElementsAre("{0} as it is"));
    EXPECT_THAT(log.warnings, SizeIs(0));
}

TEST_F(Support, AnExceptionIsLoggedOutermostFirstAndReportedByItsCause) {
    std::string reported;
    // The log entry starts with the outer exception, but the report handler receives the innermost
    // one.
    D::OnReportException += [&](const Exception& error) { reported = error.Message(); };
    D::exception("while loading: ", IOException("outer", std::make_shared<FormatException>("inner")));

    EXPECT_THAT(log.errors,
                ElementsAre(testing::AllOf(StartsWith("while loading: outer\n"), testing::HasSubstr("\ninner\n"))));
    EXPECT_EQ(reported, "inner");
}

TEST_F(Support, QueuedEntriesArePrintedTwentyOneAFrame) {
    std::jthread([] {
        for (int i = 0; i < 50; ++i)
            D::threadLog("entry {0}", i);
    }).join();
    // Switching the log off now must not hold back entries that are already queued.
    D::OpenLog = false;

    // The first two frames print 21 entries each, and the third prints the remaining 8.
    for (const std::size_t printed : {21, 42, 50}) {
        D::Update();
        EXPECT_THAT(log.infos, SizeIs(printed));
    }
    EXPECT_EQ(log.infos.back(), "entry 49");
}

TEST_F(Support, TheLogFileTakesEveryMessageFromItsStartOn) {
    // The folder serves as a bare prefix: a path ending in "1" is followed directly by the file
    // name, hence "1log_".
    FolderHook::GetFolder = [this](int type) { return data.PathOf(ToText(type)); };
    D::log("before");
    D::InitLogCallback();
    D::warn("first");
    Log::Info("second");

    // The byte order mark stands once at the start, and an empty line follows each entry. The
    // message logged before the callback was set up is absent, while one sent straight to Log is
    // present.
    EXPECT_EQ(data.Read("1log_2024_03_04_05_06_07.log"),
              "\uFEFF2024-03-04 05:06:07 [Warning ]first\n\n2024-03-04 05:06:07 [Log ]second\n\n");
}

struct Listener : Single<Listener> {
    // Runs while the first Instance call is still under way, so the new object must already be
    // registered; otherwise asking for it here would create another.
    void OnCreate() override { seenWhileCreated = Instance(); }
    Ref<Listener> seenWhileCreated;
};

TEST_F(Support, ASingleIsMadeOnceEvenWhenItAsksForItself) {
    const Ref<Listener> first = Listener::Instance();
    // The single has to survive a load that replaces the current scene.
    Scene::Load("Other", {}, SceneLoadMode::Single);
    EXPECT_EQ(first->Name(), "Singleton_Listener");
    EXPECT_TRUE(first->seenWhileCreated == first);

    first->Destory();
    EXPECT_FALSE(Listener::Instance() == first);
}

TEST_F(Support, ASingleAdoptsALoneComponentAndReplacesSeveral) {
    struct Lone : Single<Lone> {};
    const auto lone = SceneObject::Create()->AddComponent<Lone>();
    EXPECT_TRUE(Lone::Instance() == lone);
    lone->Destory();

    // With two candidates neither is adopted: a third component is made, and both old references
    // must read as empty after the frame.
    const auto a = SceneObject::Create()->AddComponent<Lone>(), b = SceneObject::Create()->AddComponent<Lone>();
    const auto fresh = Lone::Instance();
    frames.Step();
    EXPECT_TRUE(fresh && !a && !b);
}

TEST_F(Support, APlainSingletonIsMadeAnewAfterDestroy) {
    struct Plain : Singleton<Plain> {};
    const auto first = Plain::Instance();
    EXPECT_EQ(Plain::Instance(), first);
    first->Destroy();
    EXPECT_NE(Plain::Instance(), first);
}

struct Token : IReference {
    void Clear() override { value = 0; }
    int value = 0;
};

VELK_REGISTER_TYPE(Token, "Test.Token").Base<IReference>();

TEST_F(Support, ReleasedObjectsComeBackClearedAfterUpdateLatestFirst) {
    // A release only queues the object, so the third Acquire has to create a new one. After Update
    // both are idle, and the one released last is handed out first.
    Token *a = ReferencePool::Acquire<Token>(), *b = ReferencePool::Acquire<Token>();
    a->value = 5;
    ReferencePool::Release(a);
    ReferencePool::Release(b);
    EXPECT_THAT(ReferencePool::Acquire<Token>(), testing::Not(testing::AnyOf(a, b)));

    ReferencePool::Update();
    EXPECT_EQ(ReferencePool::Acquire(&TypeOf<Token>()), b);
    ReferencePool::Remove<Token>(5);
    EXPECT_EQ(a->value, 0);
    // After the type come the counts: none idle, two in use, four acquires, two releases, three
    // created and one removed. Remove asked for five but found a single idle object.
    EXPECT_THAT(ReferencePool::GetAllReferencePoolInfos(),
                ElementsAre(testing::FieldsAre(&typeid(Token), 0, 2, 4, 2, 3, 1)));
}

TEST_F(Support, AFailedStrictReleaseDoesNotBlockThePool) {
    ReferencePool::EnableStrictCheck = true;
    Token* token = ReferencePool::Acquire<Token>();
    ReferencePool::Release(token);
    ReferencePool::Release(token);
    // The double release is noticed by Update and not by Release. The bad entry must leave the
    // queue when it throws, or the following Update would fail as well.
    EXPECT_THAT(ReferencePool::Update, ThrowsMessage<Exception>("The reference has been released."));
    EXPECT_NO_THROW(ReferencePool::Update());

    // Rejected in turn are a missing type, an abstract one and one that is not a reference type.
    const std::pair<const Type*, const char*> cases[] = {
        {nullptr, "Reference type is invalid."},
        {&TypeOf<IReference>(), "Reference type is not a non-abstract class type."},
        {&TypeOf<Vector3>(), "Reference type 'Vector3' is invalid."}};
    for (const auto& row : cases)
        EXPECT_THAT([&] { ReferencePool::Acquire(row.first); }, ThrowsMessage<Exception>(row.second));
}

TEST_F(Support, ACappedPoolKeepsItsOldest) {
    Utils::MemoryPool<int> pool(2);
    const auto oldest = std::make_shared<int>();
    EXPECT_TRUE(pool.Free(oldest) && pool.Free(std::make_shared<int>()));
    // A full pool refuses the newcomer and does not push out an older item.
    EXPECT_FALSE(pool.Free(std::make_shared<int>()));
    EXPECT_EQ(pool.Alloc(), oldest);
}

TEST_F(Support, MemoryPoolHandsOutTheOldestAcrossWrapsAndGrowth) {
    Utils::MemoryPool<int> pool(100);
    int next = 0, expected = 0;
    // The 20 rounds put in 77 numbered items, below the cap of 100, and take out 40, which leaves
    // 37 for the final drain. The numbers rise by one, so a lost, repeated or misplaced item
    // breaks the comparison.
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < round % 7 + 1; ++i)
            ASSERT_TRUE(pool.Free(std::make_shared<int>(next++)));
        for (int i = 0; i < round % 5; ++i) {
            if (const auto taken = pool.Alloc()) {
                EXPECT_EQ(*taken, expected++);
            }
        }
    }
    while (const auto taken = pool.Alloc())
        EXPECT_EQ(*taken, expected++);
    EXPECT_EQ(expected, next);
    EXPECT_EQ(pool.Count(), 0);
}

TEST_F(Support, RacingThreadsGetOneIdForOneText) {
    ThreadSafeQueue<int> ids;
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < 4; ++thread)
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i)
                ids.Enqueue(StringCache::GetOrAddId(ToText(i)));
        });
    // Destroying the threads joins them, so the queue is complete before it is read.
    threads.clear();

    // Ids count up from one above the smallest int. The 2000 requests name 500 texts, so a maximum
    // of exactly 500 above it shows that no text used up a second id.
    EXPECT_EQ(std::ranges::max(ids.CopyToArray()), -2147483648 + 500);
    EXPECT_EQ(StringCache::GetString(-2147483647), "0");
    EXPECT_EQ(StringCache::GetString(7), "");
    EXPECT_EQ(StringCache::GetId("never"), StringCache::NO_ID);
}

}  // namespace
}  // namespace velk
