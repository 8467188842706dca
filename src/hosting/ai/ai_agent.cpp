/*
 * Drives one behaviour tree for its owner. While no tree is bound, or the bound one is loading,
 * `Update` does nothing and events wait in the action queue. After that, each update drains the
 * queue, checks the timers and ticks the tree, in that order. Only the tree pointer is guarded by
 * the mutex here; timers and local values are used without a lock.
 */
#include "hosting/ai/ai_agent.h"

#include "base/text/format.h"
#include "hosting/ai/blackboard.h"

namespace velk::AIBT {

void AIAgent::BindBehaviorTree(TreePtr behaviorTree) {
    // The agent is set before the tree is published, so `Update` cannot tick a tree that does not
    // know its agent.
    Require(behaviorTree, "behaviorTree").SetAgent(this);
    const std::lock_guard lock(m_treeMutex);
    // After the swap the parameter holds the old tree. It is released after the lock, so a
    // destructor that asks for the agent's tree does not deadlock.
    m_behaviorTree.swap(behaviorTree);
}

AIAgent::TreePtr AIAgent::GetBehaviorTree() const {
    const std::lock_guard lock(m_treeMutex);
    return m_behaviorTree;
}

bool AIAgent::IsLoading() {
    const TreePtr tree = GetBehaviorTree();
    return !tree || tree->IsLoading();
}

void AIAgent::Update() {
    if (IsLoading())
        return;
    RunAsyncActions();
    RunTimers();

    // Held here, since a node may bind another tree.
    const TreePtr tree = GetBehaviorTree();
    Require(tree, "BehaviorTree");
    try {
        tree->Update();
    } catch (...) {
        LogException(*CurrentException(), "行为树 " + tree->Name() + " 执行出现异常！！！");
    }
}

void AIAgent::RunAsyncActions() {
    // Runs until the queue is empty, so an action queued by another runs in the same update. The
    // `try` is inside the loop, so one that throws does not hold up the rest.
    for (Action<> action; m_asyncActions.Dequeue(action);) {
        try {
            action();
        } catch (...) {
            LogException(*CurrentException(), "");
        }
    }
}

void AIAgent::EventFire(int eventKey, const std::vector<Value>& param) {
    if (IsLoading())
        InvokeAsync([this, eventKey, param] { HandleEvent(eventKey, param); });
    else
        HandleEvent(eventKey, param);
}

void AIAgent::HandleEvent(int eventKey, const std::vector<Value>& param) {
    // Held here, since a handler may bind another tree.
    const TreePtr tree = GetBehaviorTree();
    Require(tree, "BehaviorTree").Handle(eventKey, param);
}

void AIAgent::AddTimer(const std::string& name, std::int64_t duration) {
    m_timers[name] = std::make_shared<BehaviorTree::TickTimer>(duration);
}

// Polling can itself fire the event: the call that finds the time up raises `ON_TIMER`, removes
// the timer and answers false. The name is taken by value, since a handler may delete the entry
// that the caller's reference points into.
bool AIAgent::IsInTimer(std::string name) {
    const TimerPtr timer = m_timers.GetOrDefault(name);
    if (!timer)
        return false;
    if (!timer->IsOnce(GetTime()))
        return true;
    FireTimer(name);
    RemoveTimer(name, timer);
    return false;
}

void AIAgent::RunTimers() {
    // Works on a copy, because a handler may add or delete timers, which would disturb a walk over
    // the map itself.
    const std::vector<std::pair<std::string, TimerPtr>> copyTimer(m_timers.begin(), m_timers.end());
    for (const auto& [name, timer] : copyTimer) {
        if (!timer->IsStarted())
            RemoveTimer(name, timer);
        else if (timer->IsOnce(GetTime()))
            FireTimer(name);
    }
}

void AIAgent::FireTimer(const std::string& name) {
    EventFire(BTEventId::ON_TIMER, {Value(name)});
}

/// A handler may have added a new timer under the name meanwhile; that one stays.
void AIAgent::RemoveTimer(const std::string& name, const TimerPtr& timer) {
    if (m_timers.GetOrDefault(name) == timer)
        m_timers.erase(name);
}

void AIAgent::DebugLogIntVal(const std::string& message, int intVal) {
    Log(Format("{0}, intVal = {1}", message, intVal), {});
}

void AIAgent::DebugLogFloatVal(const std::string& message, float floatVal) {
    Log(Format("{0}, floatVal = {1}", message, floatVal), {});
}

int AIAgent::GetBlackBordIntValue(const std::string& key) {
    return GetBlackboard().GetIntValue(key, 0);
}

void AIAgent::SetBlackBordIntValue(const std::string& key, int value, int millis) {
    GetBlackboard().Set(key, value, millis);
}

float AIAgent::GetBlackBordFloatValue(const std::string& key) {
    return GetBlackboard().GetFloatValue(key, 0);
}

void AIAgent::SetBlackBordFloatValue(const std::string& key, float value, int millis) {
    GetBlackboard().Set(key, value, millis);
}

int AIAgent::AddToLocal(const std::string& key, int amount) {
    // Adds in 64 bits, since signed int overflow is undefined. The cast wraps: 2,147,483,647 plus
    // 1 is stored as -2,147,483,648. A missing key counts as 0, so a first count gives 1.
    const auto sum = static_cast<int>(std::int64_t{GetLocal<int>(key)} + amount);
    m_constantData[key] = sum;
    return sum;
}

// The first call starts the agent's one timer and answers `BT_RUNNING`, even for a duration of 0.
// While the timer runs, later calls do not look at `duration`.
BTStatus AIAgent::RunningUtil(std::int64_t duration) {
    if (m_runningTimer.IsStarted())
        return m_runningTimer.IsOnce(GetTime()) ? BTStatus::BT_SUCCESS : BTStatus::BT_RUNNING;
    m_runningTimer.Start(duration, false);
    return BTStatus::BT_RUNNING;
}

}  // namespace velk::AIBT
