/*
 * Gives attachments their fixed answers as nodes without children that are never run, and lets
 * them read parameters through the node they hang on.
 */
#include "hosting/trees/nodes/attachments.h"

#include "hosting/trees/behavior_tree.h"

namespace velk::BehaviorTree {

BTNode& AttachmentNode::GetChild(int) const {
    throw IndexOutOfRangeException("A attachment can not have any child.");
}

int AttachmentNode::AddChildToNode(BTNodePtr) {
    throw InvalidOperationException("A attachment node cannot have any children.");
}

Value AttachmentNode::GetParam(std::string_view name) const {
    // Gives an empty value while the attachment hangs on no node, or on one without a tree.
    return Node && Node->Tree ? Node->Tree->GetParam(name) : Value();
}

void AttachmentNode::Run() {
    throw NotImplementedException("An attachment cannot be run.");
}

void AttachmentNode::Copy(BTNode& node) const {
    BTNode::Copy(node);
    if (auto* target = dynamic_cast<AttachmentNode*>(&node)) {
        target->Phase = Phase;
        target->op = op;
    }
}

}  // namespace velk::BehaviorTree
