#pragma once

#include "hosting/trees/bt_node.h"

namespace velk::BehaviorTree {

/// A guard or an effect that hangs on a node and acts in some of its phases. It is never run.
class AttachmentNode : public BTNode {
public:
    enum class Operator { And, Or };

    static constexpr int PHASE_NONE = 0;
    static constexpr int PHASE_START = 0x1;
    static constexpr int PHASE_UPDATE = 0x10;
    static constexpr int PHASE_PRECONDITION = PHASE_START | PHASE_UPDATE;
    static constexpr int PHASE_SUCCESS = 0x100;
    static constexpr int PHASE_FAIL = 0x1000;
    static constexpr int PHASE_POST_EFFECT = PHASE_SUCCESS | PHASE_FAIL;

    virtual bool PreCondition() = 0;
    virtual void Effect() = 0;

    bool CheckPhase(int phase) const { return (phase & Phase) > 0; }
    void SetPhase(int phase) { Phase = phase; }
    void SetNode(BTNode* node) { Node = node; }

    BTNode& GetChild(int i) const override;
    int GetChildCount() const override { return 0; }
    int AddChildToNode(BTNodePtr child) override;
    const Value& GetAgent() const override { return Node->GetAgent(); }
    Value GetParam(std::string_view name) const override;
    void Run() override;
    void ChildSuccess(BTNode&) override {}
    void ChildFail(BTNode&) override {}
    void ChildRunning(BTNode&, BTNode&) override {}
    void Copy(BTNode& node) const override;

    int Phase = PHASE_NONE;
    /// The node that it hangs on.
    NodeLink<BTNode> Node;
    /// How this guard joins the result of those before it.
    Operator op = Operator::And;
};

/// A guard: the game logic supplies `PreCondition`.
class PreActionNode : public AttachmentNode {
public:
    void Effect() override {}
};

/// An effect: the game logic supplies `DoEffect`.
class PostActionNode : public AttachmentNode {
public:
    bool PreCondition() override { return true; }
    void Effect() override { DoEffect(); }
    virtual void DoEffect() = 0;
};

}  // namespace velk::BehaviorTree
