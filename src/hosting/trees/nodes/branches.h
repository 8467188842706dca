#pragma once

#include "hosting/trees/nodes/base_condition.h"

namespace velk::BehaviorTree {

/// A node with a list of children.
class BranchNode : public BTNode {
public:
    BranchNode() = default;
    explicit BranchNode(std::vector<BTNodePtr> children) : m_children(std::move(children)) {}

    /// Throws `ArgumentOutOfRangeException` for a bad index.
    BTNode& GetChild(int i) const override;
    int GetChildCount() const override { return static_cast<int>(m_children.size()); }
    int AddChildToNode(BTNodePtr child) override;
    bool IsLoading() override;
    void Copy(BTNode& node) const override;

    const std::vector<BTNodePtr>& Children() const { return m_children; }

private:
    std::vector<BTNodePtr> m_children;
};

/// A branch that runs one child at a time and resumes it in later ticks. With its index past its children it does
/// nothing and reports nothing.
class SingleRunningBranchNode : public BranchNode {
public:
    using BranchNode::BranchNode;

    /// Asked before a running child is resumed; when it holds, the child is broken off. Throws
    /// `InvalidOperationException` for a node that is no `BaseCondition`.
    void SetCondition(BTNodePtr condition);
    bool CheckBreak();
    /// Cancels by position in the document, also in a random order. The index stays, so the child starts afresh.
    virtual void BreakRunningChild() { CancelRunningChildren(CurrentChildIndex); }
    std::vector<BTNodePtr> CreateRandomChildren() const { return Children(); }

    bool Start() override;
    void Run() override;
    void ChildSuccess(BTNode&) override { m_runningChild = nullptr; }
    void ChildFail(BTNode&) override { m_runningChild = nullptr; }
    void ChildRunning(BTNode& runningNode, BTNode& reporter) override;
    void CancelRunningChildren(int startIndex) override;
    void Copy(BTNode& node) const override;

    BTNode* RunningChild() const { return m_runningChild; }

    int CurrentChildIndex = 0;

protected:
    /// These drop the running child first.
    void Succeed();
    void Fail();
    /// Runs the next child; false when there is none.
    bool RunNext();
    void RunAt(int index);

    /// A break that goes on with the next child, and fails after the last.
    void BreakToNext();
    /// `Start` for a branch that shuffles its children as it goes. The last child always stays last.
    bool StartShuffled();

private:
    BTNode& PickChild();

    /// A child, or the event node that has taken this node over.
    BTNode* m_runningChild = nullptr;
    std::optional<std::vector<BTNodePtr>> m_randomChildren;
    ConditionSlot m_condition;
};

}  // namespace velk::BehaviorTree
