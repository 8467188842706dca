/*
 * Decides what a branch does when its child reports: go on, jump to another child or report a
 * result. The running itself stays in SingleRunningBranchNode, whose RunNext and RunAt run the
 * chosen child at once, within the report of the previous one. The probability and case selectors
 * instead set CurrentChildIndex before calling the base Run, from weights or values gathered as
 * children are added.
 */
#include "hosting/trees/nodes/composites.h"

#include <numeric>

#include "base/math/scalar.h"
#include "base/random.h"
#include "hosting/trees/nodes/decorators.h"
#include "hosting/trees/nodes/leaves.h"

namespace velk::BehaviorTree {
namespace {

// Positions of an IfElseNode's children, compared with CurrentChildIndex.
enum IfElseChild { CONDITION, THEN, ELSE };

}  // namespace

void SequenceNode::ChildSuccess(BTNode&) {
    if (!RunNext())
        OnSuccess();
}

void SelectorNode::ChildFail(BTNode&) {
    if (!RunNext())
        OnFail();
}

int ConditionOperatorNode::AddChildToNode(BTNodePtr child) {
    if (!dynamic_cast<ConditionNode*>(child.get()) && !dynamic_cast<ConditionOperatorNode*>(child.get()))
        throw InvalidOperationException("AndNode only have Condition Node child");
    return SingleRunningBranchNode::AddChildToNode(std::move(child));
}

void AndNode::ChildSuccess(BTNode&) {
    if (!RunNext())
        OnSuccess();
}

void OrNode::ChildFail(BTNode&) {
    if (!RunNext())
        OnFail();
}

void IfElseNode::ChildSuccess(BTNode&) {
    if (CurrentChildIndex == CONDITION)
        RunAt(THEN);
    else
        Succeed();
}

void IfElseNode::ChildFail(BTNode&) {
    if (CurrentChildIndex == CONDITION)
        RunAt(ELSE);
    else
        Fail();
}

void IfElseNode::BreakRunningChild() {
    SingleRunningBranchNode::BreakRunningChild();
    // A break ends the whole node as failed, whichever child was running.
    OnFail();
}

int ProbabilitySelectorNode::AddChildToNode(BTNodePtr child) {
    const auto* choice = dynamic_cast<WeightNode*>(child.get());
    if (!choice)
        throw InvalidOperationException("ProbabilitySelectorNode only have Decorator Weight child.");
    // The weight is read here once, so it must be set before the child is added. Entry i belongs
    // to child i.
    Probabilities.push_back(choice->Weight);
    return SingleRunningBranchNode::AddChildToNode(std::move(child));
}

void ProbabilitySelectorNode::Run() {
    if (GetChildCount() == 0)
        return;
    // Drawn at every run; a child that is running is resumed all the same.
    const double total = std::accumulate(Probabilities.begin(), Probabilities.end(), 0.0);
    // With weights 20, 30 and 50 and a draw of 35: 35 is not below 20, so 15 is left, and 15 is
    // below 30, which picks index 1.
    std::int64_t draw = Random::Global().Range(0, Math::ToInt(total));
    for (int i = 0; i < std::ssize(Probabilities); ++i) {
        if (draw < Probabilities[i]) {
            CurrentChildIndex = i;
            break;
        }
        draw -= Probabilities[i];
    }
    SingleRunningBranchNode::Run();
}

void ProbabilitySelectorNode::Copy(BTNode& node) const {
    SingleRunningBranchNode::Copy(node);
    // The base copy fills the child list without AddChildToNode, so the weights have to be copied
    // separately.
    if (auto* target = dynamic_cast<ProbabilitySelectorNode*>(&node))
        target->Probabilities = Probabilities;
}

int CaseSelectorNode::AddChildToNode(BTNodePtr child) {
    const auto* choice = dynamic_cast<CaseNode*>(child.get());
    if (!choice)
        throw InvalidOperationException("CaseSelectorNode only have Decorator Case child");
    // The right side is evaluated first; choice stays valid because the list now holds the node. A
    // repeated value maps to the later child.
    return CaseMap[choice->CaseValue] = SingleRunningBranchNode::AddChildToNode(std::move(child));
}

void CaseSelectorNode::Run() {
    const auto found = GetChildCount() > 0 ? CaseMap.find(GetCondition()) : CaseMap.end();
    if (found == CaseMap.end())
        return OnFail();
    // A child that is still running is resumed even if the value now names another case.
    CurrentChildIndex = found->second;
    SingleRunningBranchNode::Run();
}

void CaseSelectorNode::Copy(BTNode& node) const {
    SingleRunningBranchNode::Copy(node);
    if (auto* target = dynamic_cast<CaseSelectorNode*>(&node))
        target->CaseMap = CaseMap;
}

}  // namespace velk::BehaviorTree
