/*
 * Walks the children in index order within one call of Run and turns their reports into one
 * outcome. Reports that arrive while a child runs set m_result or m_hasRunningChild, and the loop
 * looks at m_result after each child. Without an outcome by the end of the pass the node reports
 * running.
 */
#include "hosting/trees/nodes/parallel_node.h"

namespace velk::BehaviorTree {
namespace {

[[noreturn]] void ThrowBadPolicy() {
    throw ArgumentOutOfRangeException("EPolicy can not match.", "policy");
}

}  // namespace

ParallelNode::ParallelNode(std::string_view policy, std::string_view coordinator)
    : ParallelNode(policy == "SEQUENCE" ? EPolicy::SEQUENCE : EPolicy::SELECTOR,
                   coordinator == "RESUME" ? ECoordinator::RESUME : ECoordinator::JOIN) {
    // The delegated constructor has already turned any unknown name into SELECTOR or JOIN, so the
    // raw strings are checked here; without that a misspelt policy would pass as SELECTOR.
    if (policy != "SEQUENCE" && policy != "SELECTOR")
        ThrowBadPolicy();
    if (coordinator != "RESUME" && coordinator != "JOIN")
        throw ArgumentOutOfRangeException("ECoordinator can not match.", "coordinator");
}

void ParallelNode::Run() {
    if (Coordinator != ECoordinator::RESUME && Coordinator != ECoordinator::JOIN)
        return;
    m_result.reset();
    m_hasRunningChild = false;
    for (m_currentChildIndex = 0; m_currentChildIndex < GetChildCount(); ++m_currentChildIndex) {
        BTNode& child = GetChild(m_currentChildIndex);
        const bool finished = child.Status == BTStatus::BT_SUCCESS || child.Status == BTStatus::BT_FAILURE;
        if (Coordinator == ECoordinator::RESUME || !finished)
            RunChild(child);
        if (m_result)
            return Conclude(*m_result);
    }
    OnRunning();
}

void ParallelNode::Conclude(bool succeeded) {
    // With no running report in this pass, the children up to the current one have nothing to
    // cancel: an outcome at index 1 passes 2.
    CancelRunningChildren(m_hasRunningChild ? 0 : m_currentChildIndex + 1);
    ResetAllChildren();
    if (succeeded)
        OnSuccess();
    else
        OnFail();
}

std::optional<bool> ParallelNode::Decide(EPolicy policy, bool succeeded) const {
    if (policy != EPolicy::SEQUENCE && policy != EPolicy::SELECTOR)
        ThrowBadPolicy();
    // A success under SELECTOR or a failure under SEQUENCE settles the outcome at once.
    const bool decidesAlone = succeeded == (policy == EPolicy::SELECTOR);
    if (decidesAlone || IsLastReport(succeeded ? BTStatus::BT_SUCCESS : BTStatus::BT_FAILURE))
        return succeeded;
    return std::nullopt;
}

/// Whether no child is left to wait for, and the last one has ended with `status`.
bool ParallelNode::IsLastReport(BTStatus status) const {
    const int last = GetChildCount() - 1;
    if (m_hasRunningChild || m_currentChildIndex > last)
        return false;
    if (Coordinator != ECoordinator::JOIN)
        return m_currentChildIndex == last;
    // A later child may still be running from an earlier tick without having reported in this
    // pass, so its status is asked directly.
    for (int i = m_currentChildIndex; i < last; ++i)
        if (GetChild(i).Status == BTStatus::BT_RUNNING)
            return false;
    return GetChild(last).Status == status;
}

void ParallelNode::Copy(BTNode& node) const {
    BranchNode::Copy(node);
    if (auto* target = dynamic_cast<ParallelNode*>(&node)) {
        target->Policy = Policy;
        target->Coordinator = Coordinator;
    }
}

}  // namespace velk::BehaviorTree
