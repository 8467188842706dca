#pragma once

#include "hosting/trees/bt_node.h"

namespace velk::BehaviorTree {

/// What a node must be to serve as a break or reset condition.
class BaseCondition {
public:
    virtual ~BaseCondition() = default;
    virtual bool Condition() = 0;
};

/// Holds a node that its owner asks and never runs.
class ConditionSlot {
public:
    /// Throws `InvalidOperationException` with `refusal` for a node that is no `BaseCondition`.
    void Set(BTNodePtr node, const char* refusal);
    const BTNodePtr& Get() const { return m_node; }
    /// False when the slot is empty. A condition that is in no tree joins that of `owner`.
    bool Holds(const BTNode& owner) const;

private:
    BTNodePtr m_node;
};

}  // namespace velk::BehaviorTree
