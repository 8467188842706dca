/*
 * Ticks a tree from its root, offers events to listening nodes and keeps the list of listeners.
 * Update does nothing until IsLoading turns false, which takes a registered root and no sub-tree
 * still awaited. A tree hung in another acts as a node there: it keeps itself as its Tree and
 * reaches the outer tree through Parent.
 */
#include "hosting/trees/behavior_tree.h"

#include <algorithm>

namespace velk::BehaviorTree {

BehaviorTree::BehaviorTree(BTNodePtr root, Value agent, std::string name)
    : m_rootNode(std::move(root)), m_agent(std::move(agent)), m_name(std::move(name)) {
    Tree = this;
}

std::unique_lock<std::recursive_mutex> BehaviorTree::LockLoading() {
    // Recursive, since AwaitsSubTree may ask a nested tree, whose IsLoading takes the same lock on
    // the same thread.
    static std::recursive_mutex mutex;
    return std::unique_lock(mutex);
}

bool BehaviorTree::IsLoading() {
    // Once false it stays false, so a tree that was found ready no longer takes the lock.
    if (!m_loading)
        return false;
    const auto lock = LockLoading();
    // Looked at again: another thread may have found the tree ready, and be running it.
    return m_loading = m_loading && AwaitsSubTree();
}

bool BehaviorTree::AwaitsSubTree() {
    if (BTNode::IsLoading() || !m_rootNode || m_rootNode->IsLoading() || !m_rootNode->Register)
        return true;
    for (const auto& [eventKey, nodes] : m_listeners)
        for (BTNode* node : nodes)
            if (node && node != this && node->IsLoading())
                return true;
    return false;
}

void BehaviorTree::Update() {
    if (IsLoading())
        return;
    // Held here, since a node may give the tree another root.
    const BTNodePtr root = m_rootNode;
    if (root->Status == BTStatus::BT_RUNNING)
        return root->RunWithGuard();
    root->SetParent(*this);
    // If the start guards refuse, nothing runs or reports, and the next Update tries again.
    if (root->Start())
        root->RunWithOutGuard();
}

void BehaviorTree::Handle(int eventKey, const EventParams& param) {
    const BTNodePtr root = m_rootNode;
    // A node that declines has run nothing, so the list changes only once the walk is over.
    for (BTNode* node : m_listeners[eventKey]) {
        if (!node)
            continue;
        const bool isRunning = node->Status == BTStatus::BT_RUNNING;
        // The root may take an event at any time, another node only while it is running in a tree.
        if (node != root.get() && !(isRunning && node->Tree))
            continue;
        if (!isRunning)
            node->SetParent(*this);
        if (node->HandleOnce(eventKey, param))
            return;
    }
}

void BehaviorTree::SetRootNode(BTNodePtr rootNode) {
    EventsRegister(Require(rootNode, "The tree's root node"));
    m_rootNode = std::move(rootNode);
}

int BehaviorTree::AddChildToNode(BTNodePtr child) {
    if (m_rootNode)
        throw InvalidOperationException("A behavior tree cannot have more than one root node.");
    m_rootNode = std::move(child);
    return 0;
}

void BehaviorTree::SetParent(BTNode& parent) {
    Parent = &parent;
    if (parent.Tree)
        m_agent = parent.Tree->m_agent;
}

void BehaviorTree::Reset() {
    // Comes before Parent is cleared, because GetRootTree climbs through it to the tree that holds
    // the listeners.
    Require(GetRootTree(), "Tree").NotifyChildReset(*this);
    Parent = nullptr;
    Status = BTStatus::BT_FRESH;
}

BTNodePtr BehaviorTree::NewInstance() const {
    const auto copy = std::dynamic_pointer_cast<BehaviorTree>(BTNode::NewInstance());
    // Copy leaves the listeners out, so the copy has to register the shared root itself to offer
    // it events.
    if (copy && copy->m_rootNode)
        copy->EventsRegister(*copy->m_rootNode);
    return copy;
}

void BehaviorTree::Copy(BTNode& node) const {
    BTNode::Copy(node);
    if (auto* target = dynamic_cast<BehaviorTree*>(&node)) {
        target->m_name = m_name;
        target->m_rootNode = m_rootNode;
    }
}

void BehaviorTree::EventsRegister(BTNode& node) {
    for (const auto& [eventKey, event] : node.Events())
        EventsRegister(eventKey, node);
    node.Register = true;
}

void BehaviorTree::EventsRegister(int eventKey, BTNode& node) {
    auto& nodes = m_listeners[eventKey];
    // A node that stays running may register again on each tick, and must still be offered an
    // event only once.
    if (std::ranges::find(nodes, &node, &NodeLink<BTNode>::Get) == nodes.end())
        nodes.emplace_back(&node);
}

void BehaviorTree::EventRemove(int eventKey, BTNode& node) {
    if (const auto found = m_listeners.find(eventKey); found != m_listeners.end())
        std::erase(found->second, &node);
}

void BehaviorTree::NotifyChildReset(BTNode& node) {
    for (const auto& [eventKey, event] : node.Events())
        EventRemove(eventKey, node);
    node.Register = false;
}

}  // namespace velk::BehaviorTree
