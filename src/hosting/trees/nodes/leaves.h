#pragma once

#include "hosting/trees/nodes/base_condition.h"

namespace velk::BehaviorTree {

class LeafNode : public BTNode {
public:
    /// The status to report; `BT_CANCEL` interrupts. `BT_FRESH` makes `Run` throw `InvalidOperationException`.
    virtual BTStatus Execute() = 0;

    BTNode& GetChild(int i) const override;
    int GetChildCount() const override { return 0; }
    int AddChildToNode(BTNodePtr child) override;
    void Run() override;
    void ChildSuccess(BTNode&) override {}
    void ChildFail(BTNode&) override {}
    void ChildRunning(BTNode&, BTNode&) override {}
};

class SuccessNode : public LeafNode {
public:
    BTStatus Execute() override { return BTStatus::BT_SUCCESS; }
};

class FailureNode : public LeafNode {
public:
    BTStatus Execute() override { return BTStatus::BT_FAILURE; }
};

class NoopNode : public LeafNode {
public:
    BTStatus Execute() override { return BTStatus::BT_SUCCESS; }
};

/// Ends its tree: the nodes above it are cancelled and the root reports `EndStatus`.
class EndNode : public LeafNode {
public:
    static constexpr std::string_view SUCCESS = "Success";
    static constexpr std::string_view FAILURE = "Failure";

    explicit EndNode(BTStatus status = BTStatus::BT_FRESH) : EndStatus(status) {}
    /// Throws `ArgumentException` for any text but the two above.
    EndNode(const std::string& status, bool interruptOutSide);

    BTStatus Execute() override;
    void Copy(BTNode& node) const override;

    BTStatus EndStatus;
    /// Ends the outermost tree, not just its own.
    bool InterruptOutSide = false;
};

/// The game logic supplies `Execute`.
class ActionNode : public LeafNode {};

class AssignmentNode : public ActionNode {
public:
    virtual void Assignment() = 0;

    BTStatus Execute() override {
        Assignment();
        return BTStatus::BT_SUCCESS;
    }
};

/// The game logic supplies `Condition`.
class ConditionNode : public LeafNode, public BaseCondition {
public:
    BTStatus Execute() override { return Condition() ? BTStatus::BT_SUCCESS : BTStatus::BT_FAILURE; }
};

}  // namespace velk::BehaviorTree
