/*
 * Ticks a tree of nodes at a limited rate. An update that comes too early is ignored; otherwise
 * the hook runs, then the root, whose nodes run their children through the same null-checked call.
 */
#include "app/util/behaviour_tree.h"

#include "base/errors.h"
#include "runtime/scene/time.h"

namespace velk::Utils {
namespace {

/// Takes a copy, because a node may drop itself from the tree as it runs.
bool Run(BehaviourTreeNodePtr node) {
    return Require(node, "A behaviour tree's node").Execute();
}

}  // namespace

BehaviourTree::BehaviourTree(float offset) : lastTime(::velk::Time::Now() + offset) {}

void BehaviourTree::Update(float time) {
    const float passed = time - lastTime;
    if (passed <= ImpulseInterval)
        return;
    OnUpdate();
    if (!Pause()) {
        m_time += passed;
        Run(Root);
    }
    // Moved on while paused too, so that a pause is not added to `m_time` in one lump afterwards.
    lastTime = time;
}

void BehaviourTree::UpdateOnce() {
    OnUpdate();
    Run(Root);
}

bool BehaviourTreeActionNode::Execute() {
    DoAction();
    return true;
}

bool BehaviourTreeConditionNode::Execute() {
    const bool holds = Condition() != IsNegate;
    if (holds)
        Run(ActionNode);
    return holds;
}

bool BehaviourTreeControlNode::RunUntil(bool result) {
    // By index and with a fresh size, since a child may add siblings or clear the list as it runs.
    for (std::size_t i = 0; i < children.size(); ++i)
        if (Run(children[i]) == result)
            return true;
    return false;
}

}  // namespace velk::Utils
