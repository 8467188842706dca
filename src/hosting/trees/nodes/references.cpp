/*
 * Lets a whole tree stand as the child of one node. The node asks for its sub-tree, counts it as
 * loading, and adds it as a child when the callback delivers it, possibly inside the request.
 * EventNode builds on this: it hands event values to the sub-tree's parameters and, depending on
 * its trigger type, repeats the sub-tree's outcome to itself or tells its parent to return.
 */
#include "hosting/trees/nodes/references.h"

#include "app/main/main.h"
#include "hosting/trees/loading/behavior_tree_manager.h"
#include "hosting/trees/loading/build_chain.h"

namespace velk::BehaviorTree {
namespace {

template <class Node>
std::shared_ptr<Node> Requesting(std::string subTree, std::string typeName) {
    auto node = std::make_shared<Node>();
    node->SubTree = std::move(subTree);
    node->TypeName = std::move(typeName);
    node->CreateSubtreeRootNode();
    return node;
}

}  // namespace

std::shared_ptr<ReferenceNode> ReferenceNode::Create(std::string subTree, std::string typeName) {
    return Requesting<ReferenceNode>(std::move(subTree), std::move(typeName));
}

void ReferenceNode::CreateSubtreeRootNode() {
    using HostingServer::BehaviorTreeManager;

    // Comes before the count is raised, so that an exception here does not leave the node loading.
    BuildChain::CheckNoCycle(SubTree);
    // Raised before the request, because a cached tree arrives inside the call and lowers it; the
    // other order would take a count of 0 to -1 first.
    SetSubTreeSize(SubTreeSize() + 1);
    const std::weak_ptr self = std::static_pointer_cast<ReferenceNode>(shared_from_this());
    const TreeCallback arrived(self, &ReferenceNode::OnSubTreeArrived);
    if (Main::IsMainThread() || BehaviorTreeManager::IsNull())
        BehaviorTreeFactory::CreateBehaviorTree(SubTree, arrived, TypeName);
    else
        BehaviorTreeManager::Inst()->CreateBehaviorTree(SubTree, arrived, TypeName);
}

void ReferenceNode::OnSubTreeArrived(const std::shared_ptr<BehaviorTree>& tree) {
    // Held over both steps, so that other holders of this lock do not see the new child with the
    // old count.
    const auto lock = BehaviorTree::LockLoading();
    AddChild(tree);
    SetSubTreeSize(SubTreeSize() - 1);
}

void ReferenceNode::Copy(BTNode& node) const {
    Decorator::Copy(node);
    if (auto* target = dynamic_cast<ReferenceNode*>(&node))
        target->SubTree = SubTree;
}

std::shared_ptr<EventNode> EventNode::Create(std::string subtree, ETriggerType triggerType, bool triggerOnce,
                                             std::string typeName) {
    auto node = Requesting<EventNode>(std::move(subtree), std::move(typeName));
    node->TriggerType = triggerType;
    node->TriggerOnce = triggerOnce;
    return node;
}

BehaviorTree* EventNode::GetSubTree() const {
    return dynamic_cast<BehaviorTree*>(Child());
}

void EventNode::CleanUp() {
    if (BehaviorTree* tree = GetSubTree())
        tree->Params.clear();
}

void EventNode::AddEventParam(const EventParams& param) {
    // The shorter list sets the bound: of three values with two entries the third is dropped. The
    // sub-tree is required only when a named value turns up.
    for (std::size_t i = 0; i < std::min(param.size(), ParamList.size()); ++i)
        if (ParamList[i])
            Require(GetSubTree(), "The event's sub-tree").Params[*ParamList[i]] = param[i];
}

void EventNode::Run() {
    ReferenceNode::Run();
    if (TriggerType == ETriggerType::EventNode)
        return;
    // The sub-tree has usually reported already, so the parent hears twice; authored trees rely on that.
    BTNode& tree = *Child();
    if (tree.Status == BTStatus::BT_FAILURE)
        ChildFail(tree);
    else if (tree.Status == BTStatus::BT_SUCCESS)
        ChildSuccess(tree);
}

void EventNode::End() {
    ReferenceNode::End();
    if (TriggerType == ETriggerType::ReturnNode)
        Parent->NodeReturn();
}

void EventNode::Copy(BTNode& node) const {
    ReferenceNode::Copy(node);
    if (auto* target = dynamic_cast<EventNode*>(&node)) {
        // Triggered is not copied, so a fresh copy may still take over once even if its source
        // already has.
        target->Event = Event;
        target->TriggerType = TriggerType;
        target->TriggerOnce = TriggerOnce;
        target->ParamList.insert(target->ParamList.end(), ParamList.begin(), ParamList.end());
    }
}

}  // namespace velk::BehaviorTree
