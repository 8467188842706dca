/*
 * Turns the status that a leaf's Execute returns into the matching report, and lets EndNode finish
 * a whole tree from inside it.
 */
#include "hosting/trees/nodes/leaves.h"

#include "base/text/format.h"
#include "hosting/trees/behavior_tree.h"

namespace velk::BehaviorTree {

BTNode& LeafNode::GetChild(int) const {
    throw IndexOutOfRangeException("A Leaf node can not have any child.");
}

int LeafNode::AddChildToNode(BTNodePtr) {
    throw InvalidOperationException("A Leaf node cannot have any children.");
}

void LeafNode::Run() {
    switch (const BTStatus status = Execute()) {
        case BTStatus::BT_RUNNING: return OnRunning();
        case BTStatus::BT_FAILURE: return OnFail();
        case BTStatus::BT_SUCCESS: return OnSuccess();
        case BTStatus::BT_CANCEL: return OnInterrupt();
        default:
            throw InvalidOperationException(Format("Invalid status '{0}' returned by the execute method.", status));
    }
}

EndNode::EndNode(const std::string& status, bool interruptOutSide)
    : EndStatus(status == SUCCESS ? BTStatus::BT_SUCCESS : BTStatus::BT_FAILURE), InterruptOutSide(interruptOutSide) {
    // The comparison is exact, so "success" in lower case is refused.
    if (status != SUCCESS && status != FAILURE)
        throw ArgumentException("illegal status : " + status);
}

BTStatus EndNode::Execute() {
    // The root is interrupted first, with the final status. The BT_CANCEL returned afterwards
    // makes Run call OnInterrupt, so this leaf reports neither success nor failure of its own.
    Require(InterruptOutSide ? GetRootNode() : Tree->GetRootNode(), "The root node").Interrupt(EndStatus);
    return BTStatus::BT_CANCEL;
}

void EndNode::Copy(BTNode& node) const {
    LeafNode::Copy(node);
    if (auto* target = dynamic_cast<EndNode*>(&node)) {
        target->EndStatus = EndStatus;
        target->InterruptOutSide = InterruptOutSide;
    }
}

}  // namespace velk::BehaviorTree
