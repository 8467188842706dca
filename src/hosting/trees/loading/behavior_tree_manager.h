#pragma once

#include "hosting/trees/loading/behavior_tree_factory.h"

namespace velk::HostingServer {

/// Loads trees for the hosting thread: the asset on the main thread, all the rest in the hosting thread's tick.
/// Safe on any thread.
class BehaviorTreeManager : public std::enable_shared_from_this<BehaviorTreeManager> {
public:
    /// Made, and hooked to the tick, on first use.
    static std::shared_ptr<BehaviorTreeManager> Inst();
    static bool IsNull();

    /// Empties the queue and hooks it to the tick.
    void Init();
    /// Unhooks it, so that loads under way never call back. The next `Inst` makes a new manager.
    void Clear();
    /// Runs the queued actions, and those that they queue. What one throws is logged.
    void OnThreadUpdate();

    /// A cached tree is handed over inside the call.
    void CreateBehaviorTree(const std::string& treeName, BehaviorTree::TreeCallback callback,
                            const std::string& typeName) {
        BehaviorTree::BehaviorTreeFactory::AsyncCreateBehaviorTree(m_actions, treeName, std::move(callback), typeName);
    }

private:
    /// Shared with the loads under way, which may outlive the manager.
    const std::shared_ptr<BehaviorTree::ActionQueue> m_actions = std::make_shared<BehaviorTree::ActionQueue>();
};

}  // namespace velk::HostingServer
