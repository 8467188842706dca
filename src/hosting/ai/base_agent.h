#pragma once

#include <vector>

#include "base/delegate.h"
#include "base/value.h"
#include "hosting/trees/bt_status.h"

namespace velk::AIBT {

class Blackboard;

using BehaviorTree::BTStatus;

class IBaseAgent {
public:
    virtual ~IBaseAgent() = default;

    /// Milliseconds on the server clock, on which the agent's timers are started.
    virtual std::int64_t GetTime() = 0;
    /// True until a tree is bound and has loaded.
    virtual bool IsLoading() = 0;
    /// Unless loading: runs the queued actions, fires the timers that are due, and ticks the tree.
    virtual void Update() = 0;
    /// Queues `action` for the next update. Safe on any thread.
    virtual void InvokeAsync(Action<> action) = 0;
    /// Hands the event to the tree at once; while loading, queues it.
    virtual void EventFire(int eventKey, const std::vector<Value>& param) = 0;
};

class IBaseAgentLog {
public:
    virtual ~IBaseAgentLog() = default;

    virtual void Log(const std::string& format, const std::vector<Value>& paramList) = 0;
    virtual void LogException(const Exception& e, const std::string& message) = 0;
};

/// The state that a tree's script nodes keep in their agent. Durations are milliseconds.
class IBaseAgentVars {
public:
    virtual ~IBaseAgentVars() = default;

    /// Fires `ON_TIMER` once, with the name. It replaces a timer of that name.
    virtual void AddTimer(const std::string& name, std::int64_t duration) = 0;
    virtual void DelTimer(const std::string& name) = 0;
    /// Fires a timer that is due and answers false. Still true for one that fired in the last update.
    virtual bool IsInTimer(std::string name) = 0;

    virtual void DebugLogIntVal(const std::string& message, int intVal) = 0;
    virtual void DebugLogFloatVal(const std::string& message, float floatVal) = 0;

    virtual Blackboard& GetBlackboard() = 0;
    virtual int GetBlackBordIntValue(const std::string& key) = 0;
    virtual void SetBlackBordIntValue(const std::string& key, int value, int millis) = 0;
    virtual float GetBlackBordFloatValue(const std::string& key) = 0;
    virtual void SetBlackBordFloatValue(const std::string& key, float value, int millis) = 0;

    virtual void SetLocalInt(const std::string& key, int value) = 0;
    virtual void SetLocalFloat(const std::string& key, float value) = 0;
    /// 0 for an absent key. A value of another type throws `InvalidCastException`.
    virtual int GetLocalInt(const std::string& key) = 0;
    virtual std::int64_t GetLocalLong(const std::string& key) = 0;
    virtual float GetLocalFloat(const std::string& key) = 0;
    virtual void RemoveLocal(const std::string& key) = 0;
    /// Add 1 to a local, or take 1 away, and give the result.
    virtual int CountingAndGet(const std::string& key) = 0;
    virtual int DecreasingAndGet(const std::string& key) = 0;

    /// Running until `duration` after the first call, then success, once. All nodes share one such wait.
    virtual BTStatus RunningUtil(std::int64_t duration) = 0;
};

}  // namespace velk::AIBT
