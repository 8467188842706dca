#pragma once

#include "base/containers/ordered_map.h"
#include "base/containers/ordered_set.h"
#include "base/function_ref.h"
#include "hosting/ai/blackboard_param.h"

namespace velk::AIBT {

/// An agent's short-lived facts, which expire by themselves. Its owner calls `Update`; what is written or removed
/// during one takes effect at its end, the removals last. One thread at a time.
class Blackboard {
public:
    /// For one update.
    void Set(std::string key, Value value);
    void Set(std::string key, Value value, int millis);
    /// Runs `value` after `millis`, unless the key is taken. During an update only the pending writes count.
    void SetApplyIfAbsent(std::string key, Action<> value, int millis);

    /// Empty when there is no entry.
    Value GetValue(std::string_view key) const;
    std::shared_ptr<BlackboardParam> GetParam(std::string_view key) const { return m_paramMap.GetOrDefault(key); }

    /// Any number or numeric text converts, with halves going to the even integer; an empty value is 0. Anything
    /// else throws `InvalidCastException`, `FormatException` or `OverflowException`.
    std::int32_t GetIntValue(std::string_view key, std::int32_t defaultValue) const;
    std::int64_t GetLongValue(std::string_view key, std::int64_t defaultValue) const;
    float GetFloatValue(std::string_view key, float defaultValue) const;

    /// Replaces an entry's value by `action(key, value)`. Its expiry stays.
    void ComputeIfPresent(const std::string& key, FunctionRef<Value(const std::string&, const Value&)> action);
    /// Whether this call removed an entry, or scheduled its removal.
    bool Remove(const std::string& key);
    /// Pending writes and removals stay.
    void Clear();

    /// What an expiry action throws leaves this call, and the update counts as under way until one completes.
    void Update();

private:
    using Entries = OrderedMap<std::string, std::shared_ptr<BlackboardParam>>;

    Entries& WriteTarget() { return m_isUpdating ? m_addParams : m_paramMap; }
    void TickEntries();
    void ApplyPending();

    bool m_isUpdating = false;
    /// Grows whenever entries may have gone during a walk.
    unsigned m_generation = 0;
    Entries m_paramMap;
    Entries m_addParams;
    OrderedSet<std::string> m_removeParams;
};

}  // namespace velk::AIBT
