#include "hosting/trees/nodes/base_condition.h"

#include "hosting/trees/behavior_tree.h"

namespace velk::BehaviorTree {

void ConditionSlot::Set(BTNodePtr node, const char* refusal) {
    // A null node is refused too. The check comes before the move, so a refusal leaves the slot as
    // it was.
    if (!dynamic_cast<BaseCondition*>(node.get()))
        throw InvalidOperationException(refusal);
    m_node = std::move(node);
}

bool ConditionSlot::Holds(const BTNode& owner) const {
    if (!m_node)
        return false;
    if (!m_node->Tree)
        m_node->BindTree(owner.Tree);
    // Set has checked the type, so this cast cannot fail.
    return dynamic_cast<BaseCondition&>(*m_node).Condition();
}

}  // namespace velk::BehaviorTree
