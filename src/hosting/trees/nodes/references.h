#pragma once

#include "hosting/trees/nodes/decorators.h"

namespace velk::BehaviorTree {

/// Runs another tree as its child. It is loading until that has arrived, which may be never.
class ReferenceNode : public Decorator {
public:
    /// A node that has asked for its sub-tree, which no constructor can do.
    static std::shared_ptr<ReferenceNode> Create(std::string subTree, std::string typeName);

    using Decorator::Decorator;

    /// Asks for `SubTree`; a cached one arrives inside the call. The node must be held by a `shared_ptr`. Throws
    /// `InvalidOperationException` when that tree is being built further up the same chain of builds.
    void CreateSubtreeRootNode();
    void Copy(BTNode& node) const override;

    std::string SubTree;
    std::string TypeName;

private:
    void OnSubTreeArrived(const std::shared_ptr<BehaviorTree>& tree);
};

enum class ETriggerType {
    /// The sub-tree runs in the node's place from then on.
    TranslateNode = 1,
    /// The same, until the sub-tree has finished.
    ReturnNode,
    /// The sub-tree is run once, inside the event.
    EventNode,
};

/// Hangs on a node and answers one event with its sub-tree, whose reports reach that node as a child's do.
class EventNode : public ReferenceNode {
public:
    static std::shared_ptr<EventNode> Create(std::string subtree, ETriggerType triggerType, bool triggerOnce,
                                             std::string typeName);
    /// The class of its attachment element.
    static constexpr std::string_view ExportClass() { return "Event"; }

    using ReferenceNode::ReferenceNode;

    /// Null until it has arrived.
    BehaviorTree* GetSubTree() const;
    bool CanTranslate() const { return !(Triggered && TriggerOnce); }
    /// Empties the sub-tree's parameters.
    void CleanUp();
    /// Gives the sub-tree each value that has a name in `ParamList`.
    void AddEventParam(const EventParams& param);

    void Run() override;
    void End() override;
    void Copy(BTNode& node) const override;

    int Event = 0;
    /// None of the three acts as `TranslateNode`.
    ETriggerType TriggerType{};
    /// Limits take-overs to one in the node's life.
    bool TriggerOnce = false;
    bool Triggered = false;
    /// An entry without a name skips a value.
    std::vector<std::optional<std::string>> ParamList;
};

}  // namespace velk::BehaviorTree
