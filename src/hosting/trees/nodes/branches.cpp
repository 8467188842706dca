/*
 * Keeps a list of children and runs them one at a time across ticks. Start resets the index and
 * the running child; Run then picks the child at the index, or resumes the node that ChildRunning
 * has recorded. Subclasses answer a child's report with RunNext, RunAt, Succeed or Fail, each of
 * which drops the running child, since Run would otherwise resume it.
 */
#include "hosting/trees/nodes/branches.h"

#include <algorithm>

#include "base/random.h"

namespace velk::BehaviorTree {

BTNode& BranchNode::GetChild(int i) const {
    if (i < 0 || i >= std::ssize(m_children))
        throw ArgumentOutOfRangeException("The node has no child " + std::to_string(i), "i");
    return Require(m_children[i], "The child");
}

int BranchNode::AddChildToNode(BTNodePtr child) {
    m_children.push_back(std::move(child));
    return GetChildCount() - 1;
}

bool BranchNode::IsLoading() {
    return BTNode::IsLoading() ||
           std::ranges::any_of(m_children, [](const BTNodePtr& child) { return child && child->IsLoading(); });
}

// Clones are appended straight to the target's list, past any AddChildToNode override, so a
// subclass that keeps data per child must copy that data itself.
void BranchNode::Copy(BTNode& node) const {
    BTNode::Copy(node);
    if (auto* target = dynamic_cast<BranchNode*>(&node))
        for (int i = 0, count = GetChildCount(); i < count; ++i)
            target->m_children.push_back(GetChild(i).NewInstance());
}

void SingleRunningBranchNode::SetCondition(BTNodePtr condition) {
    m_condition.Set(std::move(condition), "The condition class type can't support in SingleRunningBranchNode!");
}

bool SingleRunningBranchNode::CheckBreak() {
    return m_runningChild && m_runningChild->Status == BTStatus::BT_RUNNING && m_condition.Holds(*this);
}

bool SingleRunningBranchNode::Start() {
    if (!BranchNode::Start())
        return false;
    CurrentChildIndex = 0;
    m_runningChild = nullptr;
    return true;
}

bool SingleRunningBranchNode::StartShuffled() {
    // The qualified call matters: a virtual one would lead from RandomSequenceNode::Start back
    // here without end.
    if (!SingleRunningBranchNode::Start())
        return false;
    // The shuffled list outlives a restart; later runs shuffle it further in place.
    if (!m_randomChildren)
        m_randomChildren = CreateRandomChildren();
    return true;
}

void SingleRunningBranchNode::Run() {
    if (BTNode* child = m_runningChild) {
        if (CheckBreak())
            BreakRunningChild();
        else
            RunChild(*child);
    } else if (CurrentChildIndex < GetChildCount()) {
        // Set before the nested call, which then takes the first branch. That call is virtual, so
        // an override of Run is entered a second time.
        m_runningChild = &PickChild();
        Run();
    }
}

BTNode& SingleRunningBranchNode::PickChild() {
    if (!m_randomChildren)
        return GetChild(CurrentChildIndex);
    // With three children, index 0 swaps with slot 0 or 1, index 1 stays put and index 2 is not
    // drawn. Slots before the index are left alone.
    BTNodePtr& child = At(*m_randomChildren, CurrentChildIndex);
    if (const int last = GetChildCount() - 1; CurrentChildIndex < last)
        child.swap(At(*m_randomChildren, Random::Global().Range(CurrentChildIndex, last)));
    return Require(child, "The child");
}

void SingleRunningBranchNode::ChildRunning(BTNode& runningNode, BTNode&) {
    m_runningChild = &runningNode;
    OnRunning();
}

void SingleRunningBranchNode::CancelRunningChildren(int startIndex) {
    m_runningChild = nullptr;
    BranchNode::CancelRunningChildren(startIndex);
}

void SingleRunningBranchNode::Succeed() {
    m_runningChild = nullptr;
    OnSuccess();
}

void SingleRunningBranchNode::Fail() {
    m_runningChild = nullptr;
    OnFail();
}

bool SingleRunningBranchNode::RunNext() {
    m_runningChild = nullptr;
    // On false the index equals the child count, so Run does nothing until the index is set back.
    if (++CurrentChildIndex >= GetChildCount())
        return false;
    Run();
    return true;
}

void SingleRunningBranchNode::RunAt(int index) {
    m_runningChild = nullptr;
    CurrentChildIndex = index;
    Run();
}

void SingleRunningBranchNode::BreakToNext() {
    // Cancelling comes first because it needs the index that RunNext is about to move.
    CancelRunningChildren(CurrentChildIndex);
    if (!RunNext())
        OnFail();
}

void SingleRunningBranchNode::Copy(BTNode& node) const {
    BranchNode::Copy(node);
    if (auto* target = dynamic_cast<SingleRunningBranchNode*>(&node); target && m_condition.Get())
        target->SetCondition(m_condition.Get()->NewInstance());
}

}  // namespace velk::BehaviorTree
