/*
 * Builds nodes from XML by recursion. `LoadElement` sends each child element to one of three
 * loaders, and `LoadNode` calls it again for its own children, so the parts exist before the node
 * that takes them. The class name picks a builder from a table; scripted classes and attachments
 * come from the `ScriptDefine` by id instead, and a null from there can drop the element with all
 * that is below it. Finished parts are attached by their dynamic type, while attachments and
 * events read their settings from property elements.
 */
#include "hosting/trees/loading/behavior_tree_loader.h"

#include <algorithm>

#include "base/text/format.h"
#include "base/text/parse.h"
#include "base/text/strings.h"
#include "hosting/trees/loading/build_chain.h"
#include "hosting/trees/nodes/attachments.h"
#include "hosting/trees/nodes/composites.h"
#include "hosting/trees/nodes/leaves.h"
#include "hosting/trees/nodes/loops.h"
#include "hosting/trees/nodes/parallel_node.h"
#include "hosting/trees/nodes/references.h"

namespace velk::BehaviorTree {
namespace {

/// A "node" element, with what its builder may need.
struct Element {
    int Integer(std::string_view name) const { return Parse<int>(xml.Attribute(name)); }
    bool Boolean(std::string_view name) const { return Parse<bool>(xml.Attribute(name)); }
    // Removes every double quote, not just an outer pair: `"Patrol"` becomes `Patrol`.
    std::string Unquoted(std::string_view name) const { return ReplaceAll(xml.Attribute(name), "\"", ""); }

    // References only, valid while `LoadNode` runs the builder; a node must not keep them.
    const XmlNode& xml;
    const ScriptDefine& script;
    const std::string& typeName;
};

// Gives each class with a default constructor a builder of the one signature that the table needs.
template <class Node>
BTNodePtr Plain(const Element&) {
    return std::make_shared<Node>();
}

template <class Node>
BTNodePtr Counted(const Element& element) {
    return std::make_shared<Node>(element.Integer("Count"));
}

// May be null. The script alone decides the C++ class, so the row's name promises nothing about
// the type.
BTNodePtr Scripted(const Element& element) {
    return element.script.GetNode(element.Integer("id"));
}

BTNodePtr Parallel(const Element& element) {
    return std::make_shared<ParallelNode>(element.xml.FindAttribute("Policy").value_or(""),
                                          element.xml.FindAttribute("Coordinator").value_or(""));
}

BTNodePtr Case(const Element& element) {
    return std::make_shared<CaseNode>(element.Unquoted("CaseValue"));
}

BTNodePtr Weight(const Element& element) {
    return std::make_shared<WeightNode>(element.Integer("Weight"));
}

BTNodePtr Repeat(const Element& element) {
    return std::make_shared<RepeatNode>(element.Integer("Count"), element.Boolean("DoneWithinFrame"));
}

BTNodePtr Reference(const Element& element) {
    return ReferenceNode::Create(element.Unquoted("ReferenceBehavior"), element.typeName);
}

BTNodePtr End(const Element& element) {
    return std::make_shared<EndNode>(element.xml.FindAttribute("EndStatus").value_or(""),
                                     element.Boolean("EndOutside"));
}

// `typeid` on the reference gives the dynamic class, so the message names what the script really
// made.
template <class Node>
Node& Cast(BTNode& node) {
    if (auto* cast = dynamic_cast<Node*>(&node))
        return *cast;
    throw InvalidCastException(
        Format("The script node {0} is no {1}.", DottedName(typeid(node)), DottedName(typeid(Node))));
}

// The type is checked at run time because a scripted node, as in the "CaseSelectorNode" row, may
// turn out to be of any class.
template <class Node>
void SetConditionOf(BTNode& node, BTNodePtr condition) {
    Cast<Node>(node).SetCondition(std::move(condition));
}

struct NodeClass {
    std::string_view name;
    BTNodePtr (*build)(const Element&);
    /// Null for a class that reads no "custom" element.
    void (*setCondition)(BTNode&, BTNodePtr) = nullptr;
};

constexpr auto BREAKS = SetConditionOf<SingleRunningBranchNode>;

// Exported class names, matched exactly, upper and lower case included. They need not resemble the
// C++ class: "Not" builds a `RevertNode`. In a row without a setter, a "custom" child is not even
// loaded.
constexpr NodeClass NODE_CLASSES[] = {
    {"Sequence", Plain<SequenceNode>, BREAKS},
    {"Selector", Plain<SelectorNode>, BREAKS},
    {"RandomSequence", Plain<RandomSequenceNode>, BREAKS},
    {"RandomSelector", Plain<RandomSelectorNode>, BREAKS},
    {"ProbabilitySelector", Plain<ProbabilitySelectorNode>, BREAKS},
    {"Parallel", Parallel},
    {"IfElse", Plain<IfElseNode>},
    {"And", Plain<AndNode>},
    {"Or", Plain<OrNode>},
    {"Task", Plain<TaskNode>},
    {"CaseSelectorNode", Scripted, BREAKS},
    {"CaseNode", Case},
    {"DecoratorWeight", Weight},
    {"Repeat", Repeat},
    {"DecoratorLoopUntil", Counted<LoopUntilNode>},
    {"DecoratorCountLimit", Counted<CountLimitNode>, SetConditionOf<CountLimitNode>},
    {"AlwaysSuccess", Plain<AlwaysSuccessNode>},
    {"AlwaysFailure", Plain<AlwaysFailureNode>},
    {"Not", Plain<RevertNode>},
    {"UntilSuccess", Plain<UntilSuccessNode>},
    {"UntilFailure", Plain<UntilFailureNode>},
    {"Log", Plain<LogNode>},
    {"ReferencedBehavior", Reference},
    {"End", End},
    {"Success", Plain<SuccessNode>},
    {"FailureNode", Plain<FailureNode>},
    {"Noop", Plain<NoopNode>},
    {"ActionNode", Scripted},
    {"AssignmentNode", Scripted},
    {"ConditionNode", Scripted},
};

const NodeClass& ClassOf(const XmlNode& xml) {
    const std::string name = xml.FindAttribute(BehaviorTreeLoader::ATTR_CLASS).value_or("");
    const NodeClass* found = std::ranges::find(NODE_CLASSES, name, &NodeClass::name);
    if (found != std::end(NODE_CLASSES))
        return *found;
    // The message is the same for every class; the name travels in `Data`.
    ArgumentOutOfRangeException error("Can't support node type.", "classType");
    error.Data.emplace_back("classType", name);
    throw error;
}

// Attachments and events are `BTNode`s too, so without these two tests they would become ordinary
// children. `AddEvent` throws for a second event with the same key, which ends the whole build.
void Attach(BTNode& node, const BTNodePtr& part) {
    if (auto attachment = std::dynamic_pointer_cast<AttachmentNode>(part))
        node.AddAttachment(std::move(attachment));
    else if (const auto event = std::dynamic_pointer_cast<EventNode>(part))
        node.AddEvent(event->Event, event);
    else
        node.AddChild(part);
}

// "Both" depends on the class: a precondition for "PreActionNode", a post effect for the others.
// An unknown name gives nothing, and the caller then keeps the phase that the attachment has.
std::optional<int> PhaseOf(std::string_view name, std::string_view attachmentClass) {
    const std::pair<std::string_view, int> phases[] = {
        {"Enter", AttachmentNode::PHASE_START},
        {"Update", AttachmentNode::PHASE_UPDATE},
        {"Success", AttachmentNode::PHASE_SUCCESS},
        {"Failure", AttachmentNode::PHASE_FAIL},
        {"Both",
         attachmentClass == "PreActionNode" ? AttachmentNode::PHASE_PRECONDITION : AttachmentNode::PHASE_POST_EFFECT},
    };
    for (const auto& [known, phase] : phases)
        if (name == known)
            return phase;
    return std::nullopt;
}

// Takes a name or a number: " Or " is trimmed and gives `Or`, "1" gives the operator with value 1,
// and other text, such as "And", gives the one with value 0.
AttachmentNode::Operator OperatorOf(std::string_view text) {
    if (Trim(text) == "Or")
        return AttachmentNode::Operator::Or;
    return static_cast<AttachmentNode::Operator>(TryParse<int>(text).value_or(0));
}

ETriggerType TriggerTypeOf(std::string_view mode) {
    if (mode == "Transfer")
        return ETriggerType::TranslateNode;
    if (mode == "Return")
        return ETriggerType::ReturnNode;
    if (mode == "Event")
        return ETriggerType::EventNode;
    throw ArgumentOutOfRangeException("不支持的 event TriggerMode 类型", "triggerMode");
}

/// What the property elements of an event say; a later one overrides an earlier one.
struct EventProperties {
    // Each attribute is looked for on its own, so one element may carry several settings, or each
    // may have its own element.
    void Read(const XmlNode& property) {
        if (const auto text = property.FindAttribute("ReferenceFilename"))
            subTree = *text;
        if (const auto text = property.FindAttribute("TriggerMode"))
            triggerType = TriggerTypeOf(*text);
        if (const auto text = property.FindAttribute("TriggeredOnce"))
            triggerOnce = Parse<bool>(*text);
        if (const auto text = property.FindAttribute("TaskId"))
            event = Parse<int>(*text);
        // A child that is no element still takes a place: element "a", a text, then element "b"
        // give a, nothing, b. A second "Params" adds to the list.
        if (property.name == "Params")
            for (const XmlNode& param : property.children)
                paramNames.push_back(param.IsElement() ? std::optional(param.Attribute("Name")) : std::nullopt);
    }

    // Has no default, so that `LoadEventNode` can tell a missing name.
    std::optional<std::string> subTree;
    ETriggerType triggerType{};
    bool triggerOnce = false;
    int event = 0;
    std::vector<std::optional<std::string>> paramNames;
};

}  // namespace

std::vector<BTNodePtr> BehaviorTreeLoader::LoadElement(const XmlNode& xmlNode, const ScriptDefine& script,
                                                       const std::string& typeName) {
    std::vector<BTNodePtr> nodes;
    for (const XmlNode& child : xmlNode.children) {
        if (child.name != "node" && child.name != "attachment")
            continue;
        // Opened before the load, so it spans the recursion below. Three siblings without children
        // reach a depth of one but count as three nodes.
        const BuildChain::NodeScope scope;
        BTNodePtr node;
        if (child.name == "node")
            node = LoadNode(child, script, typeName);
        else if (child.FindAttribute(ATTR_CLASS) == EventNode::ExportClass())
            node = LoadEventNode(child, typeName);
        else
            node = LoadAttachment(child, script, typeName);
        if (node)
            nodes.push_back(std::move(node));
    }
    return nodes;
}

BTNodePtr BehaviorTreeLoader::LoadNode(const XmlNode& xmlNode, const ScriptDefine& script,
                                       const std::string& typeName) {
    // Comes before the class lookup, so a fault deep in the tree is thrown before one in this
    // element.
    const std::vector<BTNodePtr> parts = LoadElement(xmlNode, script, typeName);
    const NodeClass& nodeClass = ClassOf(xmlNode);
    const Element element{xmlNode, script, typeName};
    const BTNodePtr node = nodeClass.build(element);
    // Frees the parts as well: a dropped node takes its subtree with it.
    if (!node)
        return nullptr;

    // `LoadElement` skips "custom" elements, so the condition is never among `parts`.
    if (nodeClass.setCondition)
        if (BTNodePtr condition = LoadCustomConnector(xmlNode, script, typeName))
            nodeClass.setCondition(*node, std::move(condition));
    // In document order, which sets the order of the children.
    for (const BTNodePtr& part : parts)
        Attach(*node, part);
    node->Id = element.Integer("id");
    // Assigned only when present, so a scripted node can keep a trace of its own. `LoadAttachment`
    // assigns always, and so clears it.
    if (auto trace = xmlNode.FindAttribute("trace"))
        node->TraceInfo = std::move(trace);
    return node;
}

std::shared_ptr<AttachmentNode> BehaviorTreeLoader::LoadAttachment(const XmlNode& xmlNode, const ScriptDefine& script,
                                                                   const std::string& /*typeName*/) {
    const std::string attachmentClass = xmlNode.Attribute(ATTR_CLASS);
    const int id = Parse<int>(xmlNode.Attribute("id"));
    const BTNodePtr node = script.GetNode(id);
    // A null node is dropped only if the element has no child elements. With settings to apply, it
    // goes on to `Require`.
    if (!node && std::ranges::none_of(xmlNode.children, &XmlNode::IsElement))
        return nullptr;

    auto& attachment = Cast<AttachmentNode>(Require(node, "The attachment's script node"));
    for (const XmlNode& property : xmlNode.children) {
        if (const auto text = property.FindAttribute("Phase"))
            attachment.SetPhase(PhaseOf(*text, attachmentClass).value_or(attachment.Phase));
        if (const auto text = property.FindAttribute("BinaryOperator"))
            attachment.op = OperatorOf(*text);
    }
    attachment.Id = id;
    attachment.TraceInfo = xmlNode.FindAttribute("trace");
    // The static cast is enough, since `Cast` has proved the type.
    return std::static_pointer_cast<AttachmentNode>(node);
}

std::shared_ptr<EventNode> BehaviorTreeLoader::LoadEventNode(const XmlNode& xmlNode, const std::string& typeName) {
    EventProperties properties;
    // Everything is read first, because `Create` needs three of the values at once and the
    // elements may come in any order.
    for (const XmlNode& property : xmlNode.children)
        properties.Read(property);
    auto node = EventNode::Create(Require(properties.subTree, "ReferenceFilename"), properties.triggerType,
                                  properties.triggerOnce, typeName);
    // Has to be set before the node is returned: `Attach` uses it as the key.
    node->Event = properties.event;
    node->ParamList = std::move(properties.paramNames);
    return node;
}

// An empty "custom" is passed over for the next one. Nodes after the first are built, and count
// towards the limits, but are then freed.
BTNodePtr BehaviorTreeLoader::LoadCustomConnector(const XmlNode& xmlNode, const ScriptDefine& script,
                                                  const std::string& typeName) {
    for (const XmlNode& child : xmlNode.children)
        if (child.name == "custom")
            if (const auto nodes = LoadElement(child, script, typeName); !nodes.empty())
                return nodes.front();
    return nullptr;
}

}  // namespace velk::BehaviorTree
