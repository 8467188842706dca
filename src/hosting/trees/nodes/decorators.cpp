/*
 * Wraps a single child and turns its reports into the decorator's own. Run hands control to the
 * child, and the outcome comes back through ChildSuccess, ChildFail or ChildRunning. LoopUntilNode
 * and CountLimitNode also count their runs in CurrentCount, which their Copy methods do not carry
 * over.
 */
#include "hosting/trees/nodes/decorators.h"

namespace velk::BehaviorTree {

int Decorator::AddChildToNode(BTNodePtr child) {
    if (m_child)
        throw InvalidOperationException("A decorator node cannot have more than one child");
    m_child = std::move(child);
    return 0;
}

void Decorator::Run() {
    if (!m_child)
        throw InvalidOperationException("A decorator node has no child to run.");
    RunChild(*m_child);
}

void Decorator::Copy(BTNode& node) const {
    BTNode::Copy(node);
    // The clone is assigned directly, without the one-child check of AddChildToNode, so it
    // replaces a child the target already had.
    if (auto* target = dynamic_cast<Decorator*>(&node))
        target->m_child = Require(m_child, "Child").NewInstance();
}

void WeightNode::Copy(BTNode& node) const {
    Decorator::Copy(node);
    if (auto* target = dynamic_cast<WeightNode*>(&node))
        target->Weight = Weight;
}

void CaseNode::Copy(BTNode& node) const {
    Decorator::Copy(node);
    if (auto* target = dynamic_cast<CaseNode*>(&node))
        target->CaseValue = CaseValue;
}

void LogNode::Copy(BTNode& node) const {
    Decorator::Copy(node);
    if (auto* target = dynamic_cast<LogNode*>(&node))
        target->Message = Message;
}

void LoopUntilNode::Run() {
    Decorator::Run();
    // Counted after the child has run, so a report made during the run sees the earlier runs only.
    // With Count 2, Retry meets 0 and 1 and reports running, then meets 2 and succeeds.
    ++CurrentCount;
}

void LoopUntilNode::Retry() {
    if (CurrentCount < Count)
        OnRunning();
    else
        OnSuccess();
}

void LoopUntilNode::Copy(BTNode& node) const {
    Decorator::Copy(node);
    if (auto* target = dynamic_cast<LoopUntilNode*>(&node))
        target->Count = Count;
}

void CountLimitNode::SetCondition(BTNodePtr condition) {
    m_condition.Set(std::move(condition), "The condition class type can't support in CountLimitNode!");
}

bool CountLimitNode::Start() {
    // Unless the condition holds, the count carries over from one start to the next.
    if (m_condition.Holds(*this))
        CurrentCount = 0;
    return Decorator::Start();
}

void CountLimitNode::Run() {
    // Counted before the test: with a limit of 2 the child runs at counts 1 and 2, and at 3 the
    // node succeeds without it.
    ++CurrentCount;
    if (CountLimit > 0 && CurrentCount > CountLimit)
        OnSuccess();
    else
        Decorator::Run();
}

void CountLimitNode::Copy(BTNode& node) const {
    Decorator::Copy(node);
    if (auto* target = dynamic_cast<CountLimitNode*>(&node)) {
        target->CountLimit = CountLimit;
        if (m_condition.Get())
            target->SetCondition(m_condition.Get()->NewInstance());
    }
}

}  // namespace velk::BehaviorTree
