#pragma once

#include <string>

namespace velk::BehaviorTree {

/// The builds that are nested on this thread: a cached sub-tree is built inside the build that refers to it. The
/// chain refuses cycles, and trees that would exhaust the stack or the memory, with `InvalidOperationException`.
struct BuildChain {
    /// Both count through all the nested builds.
    static constexpr int MAX_DEPTH = 256;
    static constexpr int MAX_NODES = 100'000;

    /// Lives while a tree is being built.
    class TreeScope {
    public:
        explicit TreeScope(std::string treeName);
        ~TreeScope();
        TreeScope(const TreeScope&) = delete;
        TreeScope& operator=(const TreeScope&) = delete;
    };

    /// Lives while a node and what is below it are being built.
    class NodeScope {
    public:
        NodeScope();
        ~NodeScope();
        NodeScope(const NodeScope&) = delete;
        NodeScope& operator=(const NodeScope&) = delete;
    };

    static void CheckNoCycle(const std::string& subTreeName);
};

}  // namespace velk::BehaviorTree
