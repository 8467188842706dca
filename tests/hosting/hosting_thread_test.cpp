/*
 * Runs behaviour trees on the hosting thread, with scripted assets and a clock that the test
 * moves. The main thread asks for an asset in a frame step, Deliver answers, and a later tick of
 * the hosting thread goes on with the tree. Nodes note what they were asked in ScriptNodes::asked,
 * from which the first test builds its story. That test touches the agent only while the hosting
 * thread sleeps.
 */
#include <thread>

#include "app/hot_update/hotvane_helper.h"
#include "app/main/main.h"
#include "app/time/server_time_mod.h"
#include "base/reflection/describe.h"
#include "hosting/hosting_server_thread_mod.h"
#include "hosting/trees/loading/behavior_tree_manager.h"
#include "runtime/assets/text_asset.h"
#include "runtime/package/package.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/worker_pool.h"
#include "tests/support/engine/scripted_resources.h"
#include "tests/support/hosting/tree_xml.h"
#include "tests/support/kept_globals.h"
#include "tests/support/runtime_test.h"

namespace velk::HostingServer {
namespace {

using namespace test::xml;
using BehaviorTree::BehaviorTreeFactory;
using test::ScriptNodes;
using testing::ElementsAre;
using testing::HasSubstr;
using Thread = HostingServerThreadMod;

class Hosting : public test::RuntimeTest {
protected:
    Hosting() {
        SceneObject::Create()->AddComponent<Main>();
        const auto logic = std::make_shared<Package>();
        logic->Add<ScriptNodes>("HostingServer.Dendral.tDfn").Base<BehaviorTree::IHotcodeObject>();
        HotvaneHelper::Instance()->assembly = logic;
    }

    /// Lets the main thread ask for the asset, and answers.
    void Deliver(const Text& tree, const Ref<Object>& asset) {
        frames.Step(0);
        resources.Deliver("Assets/ThirdParty/ILCode/Game/Mod/HostingServer/Ai/Dendral/" + tree + ".xml", asset);
    }

    void Deliver(const Text& tree, const Text& content) { Deliver(tree, MakeRef<TextAsset>(ToBytes(content))); }

    /// Returns once the hosting thread has ticked and sleeps again.
    void Tick() {
        // The step must last as long as the thread's sleep; a shorter one would leave it asleep,
        // and the wait below would return without a tick.
        frames.clock.Advance(0.067);
        frames.clock.AwaitSleepers(1);
    }

    test::ScriptedResources resources;
    test::PlainAgent agent;
    // Declared last, so it is destroyed first, while the agent that the handlers use still exists.
    const test::KeptGlobals kept{Thread::OnThreadStart, Thread::OnThreadUpdate, Thread::OnThreadStop};
};

TEST_F(Hosting, AnAgentLoadsItsTreesReactsAndSurvivesARestart) {
    Text story;
    Thread::OnThreadStart += [&] {
        story += "[";
        // On a restart the agent still has its tree; without this return a second update handler
        // would be added, and each tick would update the agent twice.
        if (agent.GetBehaviorTree())
            return;
        BehaviorTreeManager::Inst()->CreateBehaviorTree("boss", {&agent, &test::PlainAgent::BindBehaviorTree}, "A");
        agent.AddTimer("rage", 500);
        Thread::OnThreadUpdate += [&] {
            agent.Update();
            story += std::exchange(ScriptNodes::asked, "") + ".";
        };
    };
    Thread::OnThreadStop += [&] { story += "]"; };
    Thread::Start();
    Thread::Start();
    frames.clock.AwaitSleepers(1);

    // Sent before any tree has arrived; the event is kept until the trees are there, so e(early)
    // comes before the first a.
    agent.EventFire(AIBT::BTEventId::ON_BORN, {Value("early")});
    Deliver("boss", Document(Node("Task", On(1, "react", "Return") + On(10, "react", "Return") +
                                              Node("Sequence", SubTree("patrol")))));
    Tick();
    Deliver("react", Document(Act("e:S")));
    Tick();
    EXPECT_TRUE(agent.IsLoading());
    Deliver("patrol", Document(Act("a:R")));
    Tick();
    Tick();
    // It is the server time that brings the timer of 500 due, not the clock that Tick moves.
    ServerTimeMod::Inst().UpdateServerTime(Time::Now() + 500);
    Tick();
    Tick();

    Thread::Stop();
    EXPECT_FALSE(Thread::IsRunning());
    Thread::Start();
    Tick();
    // Shutting the pool down must also end a running thread in order: the story closes with a
    // bracket though Stop is not called a second time.
    WorkerPool::Shutdown();
    EXPECT_EQ(story, "[...e(early).a.e(rage).a.][a.]");
    EXPECT_FALSE(Thread::IsRunning());
    for (const auto& load : resources.loads)
        EXPECT_EQ(load.releases, 1) << load.name;
    EXPECT_THAT(agent.logged, testing::IsEmpty());
}

TEST_F(Hosting, TheMainThreadMayHangInSubTreesWhileAnAgentIsUpdated) {
    agent.InitBehaviorTree("boss");
    std::jthread updater([&] {
        while (ScriptNodes::asked.empty())
            agent.Update();
    });
    Deliver("boss", Document(Node("Sequence", Act("a:S") + SubTree("patrol"))));
    Deliver("patrol", Document(Act("b:S")));
    // The updater works on the agent, so the agent's log may be read only once that thread has
    // joined.
    updater.join();
    EXPECT_THAT(agent.logged, testing::IsEmpty());
}

TEST_F(Hosting, FailedLoadsAreLoggedAndOnlyAFailedBuildCallsBack) {
    int answers = 0;
    const auto request = [&](const Text& name) {
        // IsLoading adds 1 only for a tree that is not finished, so the count covers failed
        // builds; a loaded tree would add 0.
        BehaviorTreeFactory::CreateBehaviorTree(
            name, [&](const auto& tree) { answers += tree->IsLoading(); }, "A");
    };
    // Well formed but nested 50,000 deep, so the depth alone can be the reason to refuse it.
    Text deep;
    for (int i = 0; i < 100'000; ++i)
        deep += i < 50'000 ? "<a>" : "</a>";
    for (const char* name : {"missing", "broken", "deep", "other", "stranger"})
        request(name);
    Deliver("missing", Ref<Object>());
    Deliver("broken", Text("<behavior"));
    Deliver("deep", deep);
    EXPECT_EQ(answers, 0);
    Deliver("other", Text("\xEF\xBB\xBF<tree/>"));
    Deliver("stranger", Document(Act("a:S"), "no/such"));
    EXPECT_EQ(answers, 2);
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("missing.xml"), HasSubstr("Bad XML"), HasSubstr("too deeply"),
                                        HasSubstr("<behavior>"), "Not Found Type:HostingServer.Dendral.no.suchDfn",
                                        HasSubstr("no node factory")));

    // Answered without a delivery, since the document is still held; after Clear the same request
    // has to wait for a load.
    request("other");
    EXPECT_EQ(answers, 3);
    BehaviorTreeFactory::Clear();
    request("other");
    EXPECT_EQ(answers, 3);
}

TEST_F(Hosting, LoadsMayOutliveTheirManagerAndTheirNode) {
    BehaviorTreeManager::Inst()->CreateBehaviorTree(
        "late", [](const auto&) { ADD_FAILURE(); }, "A");
    BehaviorTreeManager::Inst()->Clear();
    EXPECT_TRUE(BehaviorTreeManager::IsNull());
    Deliver("late", Document(Node("Noop")));
    // No hosting thread runs here, so the update handlers are called by hand to catch one left
    // behind.
    Thread::OnThreadUpdate.SafeInvoke();

    Cache("dropped", SubTree("orphan"));
    // Nobody keeps the tree, so its node is gone when orphan arrives; the document must enter the
    // repository all the same.
    BehaviorTreeFactory::CreateBehaviorTree("dropped", {}, "A");
    Deliver("orphan", Document(Node("Noop")));
    EXPECT_TRUE(BehaviorTreeFactory::Repository().Contain("orphan"));
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

}  // namespace
}  // namespace velk::HostingServer
