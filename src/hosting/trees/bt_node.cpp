/*
 * Drives nodes through their life cycle. RunChild links a child to its parent, checks its start
 * guards and runs it; the child answers through OnRunning, OnSuccess or OnFail, which call back
 * into the parent. A child that is still running is resumed through RunWithGuard, which checks the
 * update guards instead. An event can put a Translation in a node's place, and StandIn leads later
 * runs to it.
 */
#include "hosting/trees/bt_node.h"

#include <algorithm>

#include "base/reflection/type.h"
#include "base/text/format.h"
#include "hosting/trees/behavior_tree.h"
#include "hosting/trees/nodes/attachments.h"
#include "hosting/trees/nodes/references.h"

namespace velk::BehaviorTree {
namespace {

// The RunChild calls still open on this thread, not the nodes run in total.
thread_local int nestedSteps = 0;

struct NestedStep {
    NestedStep() {
        // Thrown before the count goes up, since a constructor that throws gets no destructor call
        // to lower it.
        if (nestedSteps == BTNode::MAX_NESTED_STEPS)
            throw InvalidOperationException("A behavior tree runs too many nodes in one tick.");
        ++nestedSteps;
    }
    ~NestedStep() { --nestedSteps; }
};

template <class Node>
std::shared_ptr<Node> CopyOf(const Node& node) {
    return std::dynamic_pointer_cast<Node>(node.NewInstance());
}

}  // namespace

BTNode::BTNode() : Watchable(new Lifeline) {}

BTNode::~BTNode() = default;

bool BTNode::IsLoading() {
    return SubTreeSize() > 0 ||
           std::ranges::any_of(m_events, [](const auto& event) { return event.second->IsLoading(); });
}

void BTNode::SetParent(BTNode& parent) {
    Parent = &parent;
    Tree = parent.Tree;
}

void BTNode::BindTree(BehaviorTree* tree) {
    Tree = tree;
}

const Value& BTNode::GetAgent() const {
    return Tree->GetAgent();
}

Value BTNode::GetParam(std::string_view name) const {
    return Tree ? Tree->Params.GetOrDefault(name) : Value();
}

BehaviorTree* BTNode::GetRootTree() const {
    BehaviorTree* tree = Tree;
    // A tree hung in another has a Parent whose Tree is the outer one, so each turn climbs one
    // tree.
    while (tree && tree->Parent && tree->Parent->Tree)
        tree = tree->Parent->Tree;
    return tree;
}

BTNode* BTNode::GetRootNode() const {
    return Require(GetRootTree(), "Tree").GetRootNode();
}

BTNode& BTNode::OnlyChild(const BTNodePtr& child, int i) {
    if (i != 0 || !child)
        throw IndexOutOfRangeException(Format("Index can't be >= size: {0} >= {1}", i, child ? 1 : 0));
    return *child;
}

void BTNode::AddAttachment(std::shared_ptr<AttachmentNode> attachment) {
    Require(attachment, "attachment").SetNode(this);
    m_attachments.push_back(std::move(attachment));
}

void BTNode::AddEvent(int eventKey, std::shared_ptr<EventNode> eventNode) {
    Require(eventNode, "eventNode");
    if (!m_events.emplace(eventKey, std::move(eventNode)).second)
        throw ArgumentException(Format("The node has two handlers for event {0}.", eventKey), "eventKey");
}

bool BTNode::Start() {
    // Drops a request left from an earlier run, so that OnInterrupt does not act on it.
    InterruptStatus.reset();
    return Predicate(AttachmentNode::PHASE_START);
}

void BTNode::RunChild(BTNode& child) {
    const NestedStep step;
    if (child.Status == BTStatus::BT_RUNNING)
        return child.RunWithGuard();
    // Linked before the guards are asked, so that a refused child has a parent to report its
    // failure to.
    child.SetParent(*this);
    if (child.Start())
        child.RunWithOutGuard();
    else
        child.OnFail();
}

BTNode& BTNode::StandIn() {
    BTNode* node = this;
    for (; node->Translation; node = node->Translation)
        node->Translation->SetParent(*node);
    return *node;
}

void BTNode::RunWithGuard() {
    BTNode& node = StandIn();
    if (node.Predicate(AttachmentNode::PHASE_UPDATE))
        node.Run();
    else
        node.OnFail();
}

void BTNode::RunWithOutGuard() {
    StandIn().Run();
}

bool BTNode::Predicate(int phase) {
    std::optional<bool> result;
    for (std::size_t i = 0; i < m_attachments.size(); ++i) {
        AttachmentNode& guard = *m_attachments[i];
        if (!guard.CheckPhase(phase))
            continue;
        // Guards combine strictly from left to right, and the first one's op is not read: false,
        // And true, Or true gives true. And asks its guard even when the result is already false;
        // Or skips its guard once the result is true.
        if (!result)
            result = guard.PreCondition();
        else if (guard.op == AttachmentNode::Operator::And)
            result = guard.PreCondition() && *result;
        else if (guard.op == AttachmentNode::Operator::Or)
            result = *result || guard.PreCondition();
    }
    return result.value_or(true);
}

BTNode* BTNode::ParentToReportTo() {
    BTNode* parent = Parent;
    if (parent)
        ++parent->m_reportsHeard;
    return parent;
}

void BTNode::OnRunning() {
    Status = BTStatus::BT_RUNNING;
    if (BTNode* parent = ParentToReportTo())
        parent->ChildRunning(*this, *this);
    // Tree is read after the report, so a node that was reset during it is not registered.
    if (NeedEventRegister() && Tree)
        GetRootTree()->EventsRegister(*this);
}

void BTNode::OnSuccess() {
    Finish(BTStatus::BT_SUCCESS, AttachmentNode::PHASE_SUCCESS);
    if (BTNode* parent = ParentToReportTo())
        parent->ChildSuccess(*this);
}

void BTNode::OnFail() {
    Finish(BTStatus::BT_FAILURE, AttachmentNode::PHASE_FAIL);
    if (BTNode* parent = ParentToReportTo())
        parent->ChildFail(*this);
}

void BTNode::Finish(BTStatus status, int phase) {
    // Status, effects and End all come before the report, so the parent hears from a child that is
    // already finished.
    Status = status;
    for (std::size_t i = 0; i < m_attachments.size(); ++i)
        if (m_attachments[i]->CheckPhase(phase))
            m_attachments[i]->Effect();
    End();
}

void BTNode::OnInterrupt() {
    // Climbs from this node, marking each one cancelled, until one with an InterruptStatus reports
    // that result and ends the climb. If none has one, the whole chain stays BT_CANCEL.
    for (BTNode* node = this; node; node = node->Parent) {
        node->Status = BTStatus::BT_CANCEL;
        if (node->InterruptStatus == BTStatus::BT_RUNNING)
            return node->OnRunning();
        if (node->InterruptStatus == BTStatus::BT_FAILURE)
            return node->OnFail();
        if (node->InterruptStatus == BTStatus::BT_SUCCESS)
            return node->OnSuccess();
    }
}

void BTNode::OnCancel() {
    CancelRunningChildren(0);
    Status = BTStatus::BT_CANCEL;
}

void BTNode::CancelRunningChildren(int startIndex) {
    for (int i = startIndex; i < GetChildCount(); ++i)
        if (BTNode& child = GetChild(i); child.Status == BTStatus::BT_RUNNING)
            child.OnCancel();
}

void BTNode::Reset() {
    if (BehaviorTree* tree = GetRootTree())
        tree->NotifyChildReset(*this);
    Status = BTStatus::BT_FRESH;
    Tree = nullptr;
    Parent = nullptr;
}

void BTNode::ResetAllChildren() {
    for (int i = 0; i < GetChildCount(); ++i) {
        BTNode& child = GetChild(i);
        // Deepest first: resetting a nested tree clears its Parent, after which the nodes below
        // could no longer find the outer tree that lists them.
        child.ResetAllChildren();
        child.Reset();
    }
}

bool BTNode::HandleOnce(int key, const EventParams& param) {
    const auto found = m_events.find(key);
    // False must mean that nothing has run, as the tree's Handle then goes on walking its
    // listeners.
    if (found == m_events.end() || !found->second->CanTranslate())
        return false;
    EventNode& event = *found->second;
    event.CleanUp();
    event.AddEventParam(param);

    if (event.TriggerType == ETriggerType::EventNode) {
        event.SetParent(*this);
        event.Start();
        event.RunWithOutGuard();
        return true;
    }
    // This only prepares the switch: the event runs when this node is next run, through StandIn.
    ResetAllChildren();
    Translation = &event;
    event.Triggered = true;
    if (event.Status == BTStatus::BT_RUNNING)
        event.ResetAllChildren();
    return true;
}

BTNodePtr BTNode::NewInstance() const {
    if (ClazzPath)
        return nullptr;
    try {
        const auto copy = Require(Type::Find(typeid(*this)), "The node's type").Create().As<BTNodePtr>();
        Copy(Require(copy, "The copy"));
        for (const auto& attachment : m_attachments)
            copy->AddAttachment(CopyOf(*attachment));
        for (const auto& [key, event] : m_events) {
            const auto eventCopy = CopyOf(*event);
            copy->AddEvent(Require(eventCopy, "The event's copy").Event, eventCopy);
        }
        return copy;
    } catch (const std::exception&) {
        // One part that cannot be copied fails the whole copy: CopyOf gives null, the null check
        // throws, and the caller gets null.
        return nullptr;
    }
}

// Status, Parent and Tree are left out, so a copy does not take over the progress or the place of
// its source.
void BTNode::Copy(BTNode& node) const {
    node.Id = Id;
    node.ClazzPath = ClazzPath;
    node.TraceInfo = TraceInfo;
}

}  // namespace velk::BehaviorTree
