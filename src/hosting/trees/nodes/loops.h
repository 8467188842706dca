#pragma once

#include "hosting/trees/nodes/decorators.h"

namespace velk::BehaviorTree {

/// Runs its child while `Condition` holds. It reports at the end of each run even when the child's report has already
/// made it succeed, so its parent may hear twice; authored trees rely on that.
class LoopDecoratorNode : public Decorator {
public:
    virtual bool Condition() { return NeedRun; }

    void Run() override;
    void ChildRunning(BTNode& runningNode, BTNode& reporter) override;
    void Copy(BTNode& node) const override;

    bool NeedRun = false;
    /// Loops within one tick, not once a tick.
    bool Frame;

protected:
    LoopDecoratorNode(BTNodePtr child, bool frame) : Decorator(std::move(child)), Frame(frame) {}

    void EndLoop();
};

/// Runs its child `Times` times, whatever it reports; without end for a negative number.
class RepeatNode : public LoopDecoratorNode {
public:
    explicit RepeatNode(int times = 0, bool frame = false) : RepeatNode(nullptr, times, frame) {}
    /// Throws `ArgumentException` for an endless loop within one tick.
    RepeatNode(BTNodePtr child, int times, bool frame);

    bool Condition() override { return NeedRun && Count != 0; }
    bool Start() override;
    void ChildSuccess(BTNode& node) override;
    void ChildFail(BTNode& node) override { ChildSuccess(node); }
    void Copy(BTNode& node) const override;

    /// The repetitions that are left.
    int Count = 0;
    int Times;
};

class UntilSuccessNode : public LoopDecoratorNode {
public:
    explicit UntilSuccessNode(BTNodePtr child = nullptr) : LoopDecoratorNode(std::move(child), false) {}

    void ChildSuccess(BTNode&) override { EndLoop(); }
    void ChildFail(BTNode&) override { NeedRun = true; }
};

class UntilFailureNode : public LoopDecoratorNode {
public:
    explicit UntilFailureNode(BTNodePtr child = nullptr) : LoopDecoratorNode(std::move(child), false) {}

    void ChildSuccess(BTNode&) override { NeedRun = true; }
    void ChildFail(BTNode&) override { EndLoop(); }
};

}  // namespace velk::BehaviorTree
