#pragma once

#include "app/support/thread_safe_queue.h"
#include "base/delegate.h"
#include "hosting/trees/behavior_tree.h"
#include "hosting/trees/loading/behavior_tree_repository.h"
#include "hosting/trees/loading/script_define.h"

namespace velk::BehaviorTree {

using TreeCallback = Action<const std::shared_ptr<BehaviorTree>&>;
using ActionQueue = ThreadSafeQueue<Action<>>;

/// Builds a new tree for each request, from a document that is loaded and parsed once. Safe on any thread.
///
/// A cached tree is handed over inside the call. Errors are logged, never thrown: after a missing asset or bad XML
/// the callback never comes, and a failed build hands over a tree that stays loading.
struct BehaviorTreeFactory {
    /// An uncached tree is built, and handed over, on the main thread.
    static void CreateBehaviorTree(const std::string& treeName, TreeCallback callback, const std::string& typeName);
    /// An uncached tree is built, and handed over, by whoever drains `actions`.
    static void AsyncCreateBehaviorTree(std::shared_ptr<ActionQueue> actions, const std::string& treeName,
                                        TreeCallback callback, const std::string& typeName);
    /// Always calls back, once.
    static void LoadXmlFile(const XmlNode& xmlFile, const TreeCallback& callback, const std::string& typeName);

    static ScriptDefine NewScript(std::string agentType, std::string_view classPath, std::string_view typeName) {
        return {std::move(agentType), classPath, typeName};
    }

    static BehaviorTreeRepository& Repository();
    /// The node factories, by `ScriptDefine::ClassFullName`.
    static SharedCache<IHotcodeObject>& ScriptRepository();
    static void Clear();
};

}  // namespace velk::BehaviorTree
