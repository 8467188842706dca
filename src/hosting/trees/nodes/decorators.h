#pragma once

#include "hosting/trees/nodes/base_condition.h"

namespace velk::BehaviorTree {

/// A node with one child. Unless a subclass says otherwise, it runs the child and passes its reports on.
class Decorator : public BTNode {
public:
    Decorator() = default;
    explicit Decorator(BTNodePtr child) : m_child(std::move(child)) {}

    BTNode& GetChild(int i) const override { return OnlyChild(m_child, i); }
    int GetChildCount() const override { return m_child ? 1 : 0; }
    int AddChildToNode(BTNodePtr child) override;
    bool IsLoading() override { return BTNode::IsLoading() || (m_child && m_child->IsLoading()); }
    /// Throws `InvalidOperationException` without a child.
    void Run() override;
    void ChildSuccess(BTNode&) override { OnSuccess(); }
    void ChildFail(BTNode&) override { OnFail(); }
    void ChildRunning(BTNode&, BTNode&) override { OnRunning(); }
    void Copy(BTNode& node) const override;

    BTNode* Child() const { return m_child.get(); }

private:
    BTNodePtr m_child;
};

/// One choice of a `ProbabilitySelectorNode`.
class WeightNode : public Decorator {
public:
    explicit WeightNode(int weight = 0) : Weight(weight) {}
    WeightNode(BTNodePtr child, int weight) : Decorator(std::move(child)), Weight(weight) {}

    void Copy(BTNode& node) const override;

    int Weight;
};

/// One choice of a `CaseSelectorNode`.
class CaseNode : public Decorator {
public:
    explicit CaseNode(std::string caseValue = "") : CaseValue(std::move(caseValue)) {}
    CaseNode(BTNodePtr child, std::string caseValue) : Decorator(std::move(child)), CaseValue(std::move(caseValue)) {}

    void Copy(BTNode& node) const override;

    std::string CaseValue;
};

class AlwaysSuccessNode : public Decorator {
public:
    using Decorator::Decorator;

    void ChildFail(BTNode& node) override { ChildSuccess(node); }
};

class AlwaysFailureNode : public Decorator {
public:
    using Decorator::Decorator;

    void ChildSuccess(BTNode& node) override { ChildFail(node); }
};

class RevertNode : public Decorator {
public:
    using Decorator::Decorator;

    void ChildSuccess(BTNode&) override { OnFail(); }
    void ChildFail(BTNode&) override { OnSuccess(); }
};

/// A mark for the tree's author; this build logs nothing for it.
class LogNode : public Decorator {
public:
    using Decorator::Decorator;

    void Log() {}
    void Copy(BTNode& node) const override;

    std::string Message;
};

/// Keeps running until its child succeeds or `Count` ticks of the node's whole life are over, and then succeeds.
class LoopUntilNode : public Decorator {
public:
    explicit LoopUntilNode(int count = 0) : Count(count) {}
    LoopUntilNode(BTNodePtr child, int count) : Decorator(std::move(child)), Count(count) {}

    void Run() override;
    void ChildFail(BTNode&) override { Retry(); }
    void ChildRunning(BTNode&, BTNode&) override { Retry(); }
    void Copy(BTNode& node) const override;

    int Count;
    int CurrentCount = 0;

private:
    void Retry();
};

/// Runs its child for `CountLimit` ticks, and from then on succeeds without it. A limit of 0 or less is none.
class CountLimitNode : public Decorator {
public:
    explicit CountLimitNode(int countLimit = 0) : CountLimit(countLimit) {}
    CountLimitNode(BTNodePtr child, int countLimit) : Decorator(std::move(child)), CountLimit(countLimit) {}

    /// A start at which it holds begins the count again. Throws `InvalidOperationException` for no `BaseCondition`.
    void SetCondition(BTNodePtr condition);

    bool Start() override;
    void Run() override;
    void Copy(BTNode& node) const override;

    int CountLimit;
    int CurrentCount = 0;

private:
    ConditionSlot m_condition;
};

}  // namespace velk::BehaviorTree
