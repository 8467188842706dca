#pragma once

#include <mutex>

#include "base/containers/ordered_map.h"
#include "hosting/trees/behavior_tree_interface.h"
#include "hosting/trees/bt_node.h"

namespace velk::BehaviorTree {

/// One built tree. It is a node itself, so that it can hang in another tree and report like any child. It belongs to
/// the thread that ticks it; only `IsLoading` may be asked from another.
class BehaviorTree : public BTNode, public IBehaviorTree {
public:
    BehaviorTree() { Tree = this; }
    /// These two leave the root unregistered: the tree is loading until `EventsRegister` has seen it.
    BehaviorTree(BTNodePtr root, std::string name) : BehaviorTree(std::move(root), {}, std::move(name)) {}
    BehaviorTree(BTNodePtr root, Value agent, std::string name);

    /// Held while a sub-tree is hung in and while a tree looks for missing ones, which two threads may do.
    static std::unique_lock<std::recursive_mutex> LockLoading();

    const std::string& Name() const override { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int SubTreeSize() const override { return BTNode::SubTreeSize(); }
    bool IsLoading() override;
    void Update() override;
    void SetAgent(Value agent) override { m_agent = std::move(agent); }
    const Value& GetAgent() const override { return m_agent; }
    void Handle(int eventKey, const EventParams& param) override;

    /// This tree's own root; null for an empty or failed build.
    BTNode* GetRootNode() const override { return m_rootNode.get(); }
    void SetRootNode(BTNodePtr rootNode);

    BTNode& GetChild(int i) const override { return OnlyChild(m_rootNode, i); }
    int GetChildCount() const override { return m_rootNode ? 1 : 0; }
    int AddChildToNode(BTNodePtr child) override;
    /// Takes over the agent of the parent's tree.
    void SetParent(BTNode& parent) override;
    void Run() override { Update(); }
    void ChildSuccess(BTNode&) override { OnSuccess(); }
    void ChildFail(BTNode&) override { OnFail(); }
    void ChildRunning(BTNode&, BTNode&) override { OnRunning(); }
    void Reset() override;
    /// The copy shares this tree's nodes, and with them their state.
    BTNodePtr NewInstance() const override;
    void Copy(BTNode& node) const override;

    /// Makes `node` a listener for each of its events.
    void EventsRegister(BTNode& node);
    void EventsRegister(int eventKey, BTNode& node);
    void EventRemove(int eventKey, BTNode& node);
    void NotifyChildReset(BTNode& node);

    /// What nodes read through `GetParam`. An event node fills those of its sub-tree from each event.
    OrderedMap<std::string, Value> Params;

private:
    bool AwaitsSubTree();

    std::atomic<bool> m_loading = true;
    BTNodePtr m_rootNode;
    Value m_agent;
    std::string m_name;
    /// By event id, oldest first; no node stands twice.
    std::map<int, std::vector<NodeLink<BTNode>>> m_listeners;
};

}  // namespace velk::BehaviorTree
