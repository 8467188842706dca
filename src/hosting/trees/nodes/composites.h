#pragma once

#include "hosting/trees/nodes/branches.h"

namespace velk::BehaviorTree {

/// Runs its children in turn until one fails.
class SequenceNode : public SingleRunningBranchNode {
public:
    using SingleRunningBranchNode::SingleRunningBranchNode;

    void ChildSuccess(BTNode& node) override;
    void ChildFail(BTNode&) override { Fail(); }
    void BreakRunningChild() override { BreakToNext(); }
};

/// Runs its children in turn until one succeeds.
class SelectorNode : public SingleRunningBranchNode {
public:
    using SingleRunningBranchNode::SingleRunningBranchNode;

    void ChildSuccess(BTNode&) override { Succeed(); }
    void ChildFail(BTNode& node) override;
    void BreakRunningChild() override { BreakToNext(); }
};

class RandomSequenceNode : public SequenceNode {
public:
    using SequenceNode::SequenceNode;

    bool Start() override { return StartShuffled(); }
};

class RandomSelectorNode : public SelectorNode {
public:
    using SelectorNode::SelectorNode;

    bool Start() override { return StartShuffled(); }
};

/// Takes only conditions, and others of its kind, as children. It reports nothing by itself.
class ConditionOperatorNode : public SingleRunningBranchNode {
public:
    int AddChildToNode(BTNodePtr child) override;
};

class AndNode : public ConditionOperatorNode {
public:
    void ChildSuccess(BTNode& node) override;
    void ChildFail(BTNode&) override { Fail(); }
};

/// Unlike `AndNode`, it takes any child, and cannot be the child of one.
class OrNode : public SingleRunningBranchNode {
public:
    void ChildSuccess(BTNode&) override { Succeed(); }
    void ChildFail(BTNode& node) override;
};

/// Its children are the condition, the then-branch and the else-branch.
class IfElseNode : public SingleRunningBranchNode {
public:
    void ChildSuccess(BTNode& node) override;
    void ChildFail(BTNode& node) override;
    void BreakRunningChild() override;
};

/// Runs its first child only.
class TaskNode : public SingleRunningBranchNode {
public:
    void ChildSuccess(BTNode&) override { Succeed(); }
    void ChildFail(BTNode&) override { Fail(); }
};

/// Runs one of its `WeightNode` children, drawn by weight.
class ProbabilitySelectorNode : public SingleRunningBranchNode {
public:
    int AddChildToNode(BTNodePtr child) override;
    void Run() override;
    void ChildSuccess(BTNode&) override { Succeed(); }
    void ChildFail(BTNode&) override { Fail(); }
    void Copy(BTNode& node) const override;

    std::vector<int> Probabilities;
};

/// Runs the `CaseNode` child for the current value, and fails without one.
class CaseSelectorNode : public SingleRunningBranchNode {
public:
    /// Supplied by the game logic, and asked at every run.
    virtual std::string GetCondition() = 0;

    int AddChildToNode(BTNodePtr child) override;
    void Run() override;
    void ChildSuccess(BTNode&) override { Succeed(); }
    void ChildFail(BTNode&) override { Fail(); }
    void BreakRunningChild() override { BreakToNext(); }
    void Copy(BTNode& node) const override;

    /// From a value to the index of the last child that has it.
    std::map<std::string, int> CaseMap;
};

}  // namespace velk::BehaviorTree
