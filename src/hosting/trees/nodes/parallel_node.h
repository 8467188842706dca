#pragma once

#include "hosting/trees/nodes/branches.h"

namespace velk::BehaviorTree {

/// Runs all its children in each tick, until their reports decide; then it cancels and resets them.
class ParallelNode : public BranchNode {
public:
    enum class EPolicy {
        /// Fails at the first failure; succeeds when none runs and the last has succeeded.
        SEQUENCE,
        /// The mirror image.
        SELECTOR,
    };

    enum class ECoordinator {
        /// A child that has finished starts again in the next tick.
        RESUME,
        /// It waits for the others.
        JOIN,
    };

    explicit ParallelNode(EPolicy policy = EPolicy::SEQUENCE, ECoordinator coordinator = ECoordinator::RESUME,
                          std::vector<BTNodePtr> children = {})
        : BranchNode(std::move(children)), Policy(policy), Coordinator(coordinator) {}
    /// By the exact names above; anything else throws `ArgumentOutOfRangeException`.
    ParallelNode(std::string_view policy, std::string_view coordinator);

    void Run() override;
    void ChildSuccess(BTNode&) override { m_result = PolicyOnChildSuccess(Policy); }
    void ChildFail(BTNode&) override { m_result = PolicyOnChildFail(Policy); }
    void ChildRunning(BTNode&, BTNode&) override { m_hasRunningChild = true; }
    void Copy(BTNode& node) const override;

    /// The outcome that the current child's report decides, if any.
    std::optional<bool> PolicyOnChildSuccess(EPolicy policy) const { return Decide(policy, true); }
    std::optional<bool> PolicyOnChildFail(EPolicy policy) const { return Decide(policy, false); }

    EPolicy Policy;
    ECoordinator Coordinator;

private:
    std::optional<bool> Decide(EPolicy policy, bool succeeded) const;
    bool IsLastReport(BTStatus status) const;
    void Conclude(bool succeeded);

    // The state of one pass.
    bool m_hasRunningChild = false;
    std::optional<bool> m_result;
    int m_currentChildIndex = 0;
};

}  // namespace velk::BehaviorTree
