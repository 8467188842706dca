/*
 * Runs a child again and again, steered by NeedRun: Run sets it, a running child clears it, and a
 * report of success or failure either sets it for another round or goes through EndLoop. Without
 * Frame, Run makes one round and reports running.
 */
#include "hosting/trees/nodes/loops.h"

namespace velk::BehaviorTree {

void LoopDecoratorNode::Run() {
    NeedRun = true;
    while (Condition()) {
        const unsigned heardBefore = ReportsHeard();
        Decorator::Run();
        if (!Frame)
            return OnRunning();
        // Only a report can end the loop. Without one it is left as it is, so that an end node's status stands.
        if (ReportsHeard() == heardBefore)
            return;
    }
    OnSuccess();
}

void LoopDecoratorNode::ChildRunning(BTNode&, BTNode&) {
    OnRunning();
    NeedRun = false;
}

void LoopDecoratorNode::EndLoop() {
    OnSuccess();
    NeedRun = false;
}

void LoopDecoratorNode::Copy(BTNode& node) const {
    Decorator::Copy(node);
    if (auto* target = dynamic_cast<LoopDecoratorNode*>(&node)) {
        target->Frame = Frame;
        target->NeedRun = NeedRun;
    }
}

RepeatNode::RepeatNode(BTNodePtr child, int times, bool frame)
    : LoopDecoratorNode(std::move(child), frame), Times(times) {
    if (frame && times < 0)
        throw ArgumentException("if choose doneWithinFrame, count need greater than 0");
}

bool RepeatNode::Start() {
    if (!LoopDecoratorNode::Start())
        return false;
    Count = Times;
    return true;
}

void RepeatNode::ChildSuccess(BTNode&) {
    // A negative count is not lowered and never reaches 0, so it repeats without end. With Times
    // at 2 the count goes from 2 to 1, then to 0, where the loop ends.
    if (Count > 0)
        --Count;
    if (Count == 0)
        EndLoop();
    else
        NeedRun = true;
}

void RepeatNode::Copy(BTNode& node) const {
    LoopDecoratorNode::Copy(node);
    if (auto* target = dynamic_cast<RepeatNode*>(&node))
        target->Times = Times;
}

}  // namespace velk::BehaviorTree
