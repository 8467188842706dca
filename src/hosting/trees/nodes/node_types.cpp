/*
 * Describes the node classes and the status enum to the reflection layer while the program's
 * static objects are being initialised.
 */
#include "base/reflection/describe.h"
#include "hosting/trees/behavior_tree.h"
#include "hosting/trees/nodes/composites.h"
#include "hosting/trees/nodes/leaves.h"
#include "hosting/trees/nodes/loops.h"
#include "hosting/trees/nodes/parallel_node.h"
#include "hosting/trees/nodes/references.h"

namespace velk::BehaviorTree {
namespace {

// The fold over the comma operator handles the classes from left to right, giving each the dotted
// form of its typeid name and BTNode as its base.
template <class... Nodes>
bool RegisterNodes() {
    (TypeBuilder<Nodes>(DottedName(typeid(Nodes))).template Base<BTNode>(), ...);
    // A value is returned only so that the constant below can be initialised with the call.
    return true;
}

// `NewInstance` makes a node through its type.
[[maybe_unused]] const bool REGISTERED =
    RegisterNodes<BehaviorTree, SuccessNode, FailureNode, NoopNode, EndNode, Decorator, WeightNode, CaseNode,
                  AlwaysSuccessNode, AlwaysFailureNode, RevertNode, LogNode, LoopUntilNode, CountLimitNode, RepeatNode,
                  UntilSuccessNode, UntilFailureNode, ReferenceNode, EventNode, SequenceNode, SelectorNode,
                  RandomSequenceNode, RandomSelectorNode, ConditionOperatorNode, AndNode, OrNode, IfElseNode, TaskNode,
                  ProbabilitySelectorNode, ParallelNode>();

}  // namespace

// The texts are separate from the enumerators, so renaming an enumerator leaves its registered
// name as it was.
VELK_REGISTER_ENUM(BTStatus, "BehaviorTree.BTStatus",
                   {{"BT_FRESH", BTStatus::BT_FRESH},
                    {"BT_RUNNING", BTStatus::BT_RUNNING},
                    {"BT_FAILURE", BTStatus::BT_FAILURE},
                    {"BT_SUCCESS", BTStatus::BT_SUCCESS},
                    {"BT_CANCEL", BTStatus::BT_CANCEL}});

}  // namespace velk::BehaviorTree
