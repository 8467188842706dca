/*
 * Runs a sentry's behaviour tree on the hosting thread and tells a listener on the main thread
 * what he is doing. Start hooks an agent to the thread's events; the agent asks for the tree,
 * whose action nodes come from SentryNodes. As an activity begins, it posts its name to the main
 * thread, the only one that touches `listener`.
 */
#include "logic/sentry.h"

#include "app/main/main.h"
#include "app/support/d.h"
#include "base/reflection/describe.h"
#include "hosting/ai/ai_monster_agent.h"
#include "hosting/ai/blackboard.h"
#include "hosting/ai/blackboard_param.h"
#include "hosting/hosting_server_thread_mod.h"
#include "hosting/timers/time.h"
#include "hosting/trees/loading/behavior_tree_manager.h"
#include "hosting/trees/loading/script_define.h"
#include "hosting/trees/nodes/leaves.h"
#include "runtime/package/package.h"

namespace sample {
namespace {

using namespace velk;
using BehaviorTree::BTStatus;
using Thread = HostingServer::HostingServerThreadMod;

/// By the ids of the tree's action nodes.
constexpr const char* ACTIVITIES[] = {"Walking the wall", "Watching the road", "Drinking tea"};
constexpr int TICKS_AN_ACTIVITY = 30;

/// Main thread only.
Action<const std::string&> listener;

class Activity final : public BehaviorTree::ActionNode {
public:
    explicit Activity(std::string name) : m_name(std::move(name)) {}

    BTStatus Execute() override {
        // Reported on the first tick of an activity only. The lambda takes a copy of the name,
        // since it runs later and must not depend on this node, and it looks up the listener only
        // then.
        if (m_ticks == 0)
            Main::RunOnMainThread([name = m_name] { EventExtension::SafeInvoke(listener, name); });
        // Ticks 1 to 29 answer running; the 30th wraps the count to 0 and answers success, which
        // leaves the node ready to begin again.
        m_ticks = (m_ticks + 1) % TICKS_AN_ACTIVITY;
        return m_ticks == 0 ? BTStatus::BT_SUCCESS : BTStatus::BT_RUNNING;
    }

private:
    std::string m_name;
    int m_ticks = 0;
};

struct SentryNodes final : BehaviorTree::IHotcodeObject {
    // Ids 0 to 2 pick the activity. Each call makes a new node, because a node keeps its own tick
    // count.
    BehaviorTree::BTNodePtr GetNode(int id) override { return std::make_shared<Activity>(At(ACTIVITIES, id)); }
    BehaviorTree::BTNodePtr GetNodeByReflection(int id) override { return GetNode(id); }
};

class SentryAgent final : public AIBT::AIMonsterAgent, public std::enable_shared_from_this<SentryAgent> {
public:
    SentryAgent() : AIMonsterAgent({}) {}

    void InitBehaviorTree(const std::string& treeName) override {
        // The agent must already be owned by a shared_ptr, as in Start, for weak_from_this to lead
        // to it; its constructor could not make this call.
        HostingServer::BehaviorTreeManager::Inst()->CreateBehaviorTree(
            treeName, {weak_from_this(), &SentryAgent::BindBehaviorTree}, "Sentry");
    }

    std::int64_t GetTime() override { return HostingServer::Time::Now(); }
    AIBT::Blackboard& GetBlackboard() override { return m_blackboard; }
    void Log(const std::string& format, const std::vector<Value>& /*paramList*/) override { D::threadLog(format); }
    void LogException(const Exception& error, const std::string& /*message*/) override { D::threadException(error); }

private:
    AIBT::Blackboard m_blackboard;
};

}  // namespace

void Sentry::AddTypes(Package& package) {
    package.Add<SentryNodes>("HostingServer.Dendral.sentryDfn").Base<BehaviorTree::IHotcodeObject>();
}

void Sentry::Start(Action<const std::string&> onActivity) {
    listener = std::move(onActivity);
    const auto agent = std::make_shared<SentryAgent>();
    // Both handlers are hooked before the thread starts, so that its start event finds the first
    // one and the tree is asked for.
    Thread::OnThreadStart += [agent] { agent->InitBehaviorTree("sentry"); };
    Thread::OnThreadUpdate += {agent, &SentryAgent::Update};
    Thread::Start();
}

void Sentry::Stop() {
    // Cleared first, so that activities still queued for the main thread no longer reach the old
    // listener.
    listener = nullptr;
    Thread::Stop();
    // This empties the whole event, not just the sentry's part, so other users of the thread must
    // hook themselves again before the next start.
    Thread::OnThreadStart.Dispose();
    Thread::OnThreadUpdate.Dispose();
    // That unhooked the manager too, which would otherwise stay and never hand over another tree.
    HostingServer::BehaviorTreeManager::Inst()->Clear();
}

}  // namespace sample
