#pragma once

#include <mutex>

#include "app/support/thread_safe_queue.h"
#include "base/containers/ordered_map.h"
#include "hosting/ai/base_agent.h"
#include "hosting/ai/keys.h"
#include "hosting/timers/tick_timer.h"
#include "hosting/trees/behavior_tree_interface.h"

namespace velk::AIBT {

/// Binds a tree to the monster or pet that it controls. The game logic derives from it and supplies the clock, the
/// blackboard and the log.
///
/// It belongs to the thread that updates it. Other threads may bind its tree, call `InvokeAsync`, and fire events for
/// as long as it is loading.
class AIAgent : public IBaseAgent, public IBaseAgentLog, public IBaseAgentVars {
public:
    using TreePtr = std::shared_ptr<BehaviorTree::IBehaviorTree>;

    explicit AIAgent(Value owner) : Owner(std::move(owner)) {}

    /// Asks for the tree of that name, and binds it when it arrives.
    virtual void InitBehaviorTree(const std::string& treeName) = 0;
    /// The tree's nodes get this agent as an `AIAgent*`, so nobody may tick it once the agent is gone.
    virtual void BindBehaviorTree(TreePtr behaviorTree);
    /// Null until one is bound.
    TreePtr GetBehaviorTree() const;

    bool IsLoading() override;
    /// What an action or the tree's tick throws is logged; what a timer's event throws leaves the call.
    void Update() override;
    void InvokeAsync(Action<> action) override { m_asyncActions.Enqueue(std::move(action)); }
    void EventFire(int eventKey, const std::vector<Value>& param) override;

    void AddTimer(const std::string& name, std::int64_t duration) override;
    void DelTimer(const std::string& name) override { m_timers.erase(name); }
    bool IsInTimer(std::string name) override;

    void DebugLogIntVal(const std::string& message, int intVal) override;
    void DebugLogFloatVal(const std::string& message, float floatVal) override;

    int GetBlackBordIntValue(const std::string& key) override;
    void SetBlackBordIntValue(const std::string& key, int value, int millis) override;
    float GetBlackBordFloatValue(const std::string& key) override;
    void SetBlackBordFloatValue(const std::string& key, float value, int millis) override;

    void SetLocalInt(const std::string& key, int value) override { m_constantData[key] = value; }
    void SetLocalFloat(const std::string& key, float value) override { m_constantData[key] = value; }
    void SetLocalLong(const std::string& key, std::int64_t value) { m_constantData[key] = value; }
    int GetLocalInt(const std::string& key) override { return GetLocal<int>(key); }
    std::int64_t GetLocalLong(const std::string& key) override { return GetLocal<std::int64_t>(key); }
    float GetLocalFloat(const std::string& key) override { return GetLocal<float>(key); }
    void RemoveLocal(const std::string& key) override { m_constantData.erase(key); }
    int CountingAndGet(const std::string& key) override { return AddToLocal(key, 1); }
    int DecreasingAndGet(const std::string& key) override { return AddToLocal(key, -1); }

    BTStatus RunningUtil(std::int64_t duration) override;

    /// What the agent controls. An owner that holds its agent passes a `weak_ptr` or a plain pointer.
    Value Owner;

    /// Scratch values for script nodes.
    int TempInt1 = 0, TempInt2 = 0, TempInt3 = 0;
    std::int64_t TempLong1 = 0, TempLong2 = 0;
    float TempFloat1 = 0, TempFloat2 = 0;
    std::string TempString1, TempString2;

private:
    using TimerPtr = std::shared_ptr<BehaviorTree::TickTimer>;

    template <class T>
    T GetLocal(const std::string& key) const {
        const Value* value = m_constantData.TryGet(key);
        return value ? value->As<T>() : 0;
    }

    int AddToLocal(const std::string& key, int amount);
    void HandleEvent(int eventKey, const std::vector<Value>& param);
    void RunAsyncActions();
    void RunTimers();
    void FireTimer(const std::string& name);
    void RemoveTimer(const std::string& name, const TimerPtr& timer);

    mutable std::mutex m_treeMutex;
    TreePtr m_behaviorTree;
    ThreadSafeQueue<Action<>> m_asyncActions;
    OrderedMap<std::string, Value> m_constantData;
    OrderedMap<std::string, TimerPtr> m_timers;
    BehaviorTree::TickTimer m_runningTimer;
};

}  // namespace velk::AIBT
