#pragma once

#include <map>
#include <vector>

#include "base/value.h"
#include "hosting/trees/bt_status.h"
#include "hosting/trees/node_link.h"

namespace velk::BehaviorTree {

class AttachmentNode;
class BehaviorTree;
class BTNode;
class EventNode;

using BTNodePtr = std::shared_ptr<BTNode>;
using EventParams = std::vector<Value>;

/// A node of a behaviour tree. It is run by its parent and reports by calling that parent, inside the same call, so
/// a report may reset, cancel or run again a node that is still on the stack. It owns its children, attachments and
/// event nodes. One thread at a time.
class BTNode : public Watchable, public std::enable_shared_from_this<BTNode> {
public:
    /// The child steps that may be under way at once. Each finished child of a sequence adds one until the tick
    /// ends; one more throws `InvalidOperationException` before the stack can overflow.
    static constexpr int MAX_NESTED_STEPS = 4096;

    BTNode();
    ~BTNode() override;

    /// The sub-trees that this node still waits for.
    virtual int SubTreeSize() const { return m_subTreeSize; }
    void SetSubTreeSize(int count) { m_subTreeSize = count; }

    virtual BTNode& GetChild(int i) const = 0;
    virtual int GetChildCount() const = 0;
    /// Gives the child's index.
    virtual int AddChildToNode(BTNodePtr child) = 0;
    virtual bool IsLoading();
    virtual void SetParent(BTNode& parent);
    /// What `SetAgent` gave the tree: an `AIAgent*` under an agent. Throws for a node that is in no tree.
    virtual const Value& GetAgent() const;

    virtual void Run() = 0;
    /// Prepares an activation; false when the start guards refuse it. An override calls this first.
    virtual bool Start();
    /// After a success or a failure, before the parent hears of it.
    virtual void End() {}
    virtual void ChildSuccess(BTNode& node) = 0;
    virtual void ChildFail(BTNode& node) = 0;
    virtual void ChildRunning(BTNode& runningNode, BTNode& reporter) = 0;

    /// Makes the node fresh, detaches it and ends its listening. `Translation` and `InterruptStatus` stay.
    virtual void Reset();
    /// The whole subtree, bottom up, but not this node.
    virtual void ResetAllChildren();
    /// The root of the outermost tree.
    virtual BTNode* GetRootNode() const;
    /// An unattached copy of the subtree. Null when the node has a `ClazzPath`, when its class was not registered
    /// with `Base<BTNode>()` and a default constructor, and when copying fails.
    virtual BTNodePtr NewInstance() const;
    /// Runs no effect and tells no parent.
    virtual void CancelRunningChildren(int startIndex);
    /// The tree's parameter of that name, or nothing.
    virtual Value GetParam(std::string_view name) const;
    /// Writes this node's own fields, and copies of its children, into a new node of its class.
    virtual void Copy(BTNode& node) const;

    int AddChild(BTNodePtr child) { return AddChildToNode(std::move(child)); }
    void AddAttachment(std::shared_ptr<AttachmentNode> attachment);
    /// Throws `ArgumentException` when the key has a handler already.
    void AddEvent(int eventKey, std::shared_ptr<EventNode> eventNode);
    const std::vector<std::shared_ptr<AttachmentNode>>& Attachments() const { return m_attachments; }
    const std::map<int, std::shared_ptr<EventNode>>& Events() const { return m_events; }

    /// Resumes the node, or the event node that has taken it over, if the update guards allow; else that one fails.
    void RunWithGuard();
    void RunWithOutGuard();
    /// Combines the guards of that phase from left to right; true without any.
    bool Predicate(int phase);

    void OnRunning();
    void OnSuccess();
    void OnFail();
    /// Cancels this node and those above it, up to one that was armed by `Interrupt`, which then reports.
    void OnInterrupt();
    void OnCancel();
    void ChildInterrupt(BTNode& /*node*/) { OnInterrupt(); }
    void Interrupt(BTStatus status) { InterruptStatus = status; }

    /// Offers an event to this node's own handler; true when it was taken.
    bool HandleOnce(int key, const EventParams& param);
    void NodeReturn() { Translation = nullptr; }
    bool NeedEventRegister() const { return !Register && !m_events.empty(); }

    /// The outermost tree; null for a node that is in none.
    BehaviorTree* GetRootTree() const;
    void BindTree(BehaviorTree* tree);

    /// For the game logic's own use; a node that has one is not copied.
    std::optional<std::string> ClazzPath;
    /// For diagnostics.
    std::optional<std::string> TraceInfo;
    int Id = 0;
    BTStatus Status = BTStatus::BT_FRESH;
    /// What the node reports when an interrupt climbs to it.
    std::optional<BTStatus> InterruptStatus;
    NodeLink<BehaviorTree> Tree;
    /// The node that ran this one last.
    NodeLink<BTNode> Parent;
    /// The one of its `Events` that runs in this node's place.
    EventNode* Translation = nullptr;
    /// Whether a tree lists this node as a listener.
    bool Register = false;

protected:
    /// The child step: resumes a running child, and starts any other.
    void RunChild(BTNode& child);
    /// Grows with each report of a child.
    unsigned ReportsHeard() const { return m_reportsHeard; }

    /// `GetChild` for a node that has at most one.
    static BTNode& OnlyChild(const BTNodePtr& child, int i);

private:
    BTNode& StandIn();
    void Finish(BTStatus status, int phase);
    BTNode* ParentToReportTo();

    unsigned m_reportsHeard = 0;
    std::vector<std::shared_ptr<AttachmentNode>> m_attachments;
    std::map<int, std::shared_ptr<EventNode>> m_events;
    int m_subTreeSize = 0;
};

}  // namespace velk::BehaviorTree
