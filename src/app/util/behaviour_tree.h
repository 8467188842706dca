#pragma once

#include <memory>
#include <vector>

namespace velk::Utils {

class BehaviourTreeNode;
using BehaviourTreeNodePtr = std::shared_ptr<BehaviourTreeNode>;

/// A small tree for scripted behaviour on the client. Every tick starts afresh at the root: no node is ever "busy".
/// The hosted logic has trees of its own.
class BehaviourTree {
public:
    /// A positive `offset` puts off the first tick by so many seconds.
    explicit BehaviourTree(float offset = 0);
    virtual ~BehaviourTree() = default;

    /// While true, ticks run `OnUpdate` and nothing else.
    virtual bool Pause() const { return false; }

    /// Ticks once more than `ImpulseInterval` has passed since the last tick. `time` is `Time::Now()`.
    void Update(float time);
    /// Runs `OnUpdate` and the root now, paused or not, and keeps no time.
    void UpdateOnce();

    /// The seconds that it has run unpaused.
    float Time() const { return m_time; }
    void Reset() { m_time = 0; }

    float ImpulseInterval = 0.05f;
    BehaviourTreeNodePtr Root;

protected:
    virtual void OnUpdate() {}

private:
    float lastTime;
    float m_time = 0;
};

/// Its tree must outlive it.
class BehaviourTreeNode {
public:
    explicit BehaviourTreeNode(BehaviourTree& bt) : tree(bt) {}
    virtual ~BehaviourTreeNode() = default;

    /// True for success.
    virtual bool Execute() = 0;

    BehaviourTree& GetBehaviourTree() const { return tree; }
    float Time() const { return tree.Time(); }

private:
    BehaviourTree& tree;
};

/// Always succeeds.
class BehaviourTreeActionNode : public BehaviourTreeNode {
public:
    using BehaviourTreeNode::BehaviourTreeNode;

    bool Execute() override;
    virtual void DoAction() = 0;
};

/// When its condition holds it runs `ActionNode` and succeeds, whatever that gives.
class BehaviourTreeConditionNode : public BehaviourTreeNode {
public:
    using BehaviourTreeNode::BehaviourTreeNode;

    bool Execute() override;
    virtual bool Condition() = 0;

    bool IsNegate = false;
    BehaviourTreeNodePtr ActionNode;
};

class BehaviourTreeControlNode : public BehaviourTreeNode {
public:
    using BehaviourTreeNode::BehaviourTreeNode;

    void AddChild(BehaviourTreeNodePtr node) { children.push_back(std::move(node)); }
    void Clear() { children.clear(); }

protected:
    /// Runs the children in order until one gives `result`, and tells whether one did.
    bool RunUntil(bool result);

    std::vector<BehaviourTreeNodePtr> children;
};

/// Succeeds with the first child that does.
class BehaviourTreeSelectorNode : public BehaviourTreeControlNode {
public:
    using BehaviourTreeControlNode::BehaviourTreeControlNode;

    bool Execute() override { return RunUntil(true); }
};

/// Fails with the first child that does.
class BehaviourTreeSequenceNode : public BehaviourTreeControlNode {
public:
    using BehaviourTreeControlNode::BehaviourTreeControlNode;

    bool Execute() override { return !RunUntil(false); }
};

}  // namespace velk::Utils
