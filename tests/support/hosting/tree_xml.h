/*
 * Builds behavior tree XML from nested calls, inner nodes first, for the scripted nodes of
 * `ScriptNodes`. The ids come from its `Kind`, which its `GetNode` turns back into node types.
 * Arguments are pasted in without escaping, so a script or name must not contain quotes or angle
 * brackets.
 */
#pragma once

#include "base/text/format.h"
#include "tests/support/hosting/script_nodes.h"

namespace velk::test::xml {

using Text = std::string;

inline Text Node(const Text& nodeClass, const Text& content = "", const Text& attributes = "", int id = 0) {
    return Format("<node class='{0}' id='{1}' {2}>{3}</node>", nodeClass, id, attributes, content);
}

// The script goes into the "trace" attribute, so "a:RS" gives a node that adds "a" to
// `ScriptNodes::asked` whenever it is asked, and answers running, then success.
inline Text Act(const Text& script) {
    return Node("ActionNode", "", "trace='" + script + "'", ScriptNodes::ACTION);
}
inline Text Ask(const Text& script) {
    return Node("ConditionNode", "", "trace='" + script + "'", ScriptNodes::CONDITION);
}
inline Text Custom(const Text& node) {
    return "<custom>" + node + "</custom>";
}
inline Text SubTree(const Text& name) {
    // The name gets double quotes of its own inside the single-quoted attribute.
    return Node("ReferencedBehavior", "", "ReferenceBehavior='\"" + name + "\"'");
}

inline Text Attachment(const Text& attachmentClass, int id, const Text& script, const Text& properties) {
    return Format("<attachment class='{0}' id='{1}' trace='{2}'><property {3}/></attachment>", attachmentClass, id,
                  script, properties);
}

inline Text Guard(const Text& script, const Text& phase = "Enter", const Text& op = "And") {
    return Attachment("PreActionNode", ScriptNodes::GUARD, script,
                      Format("Phase='{0}' BinaryOperator='{1}'", phase, op));
}

inline Text Effect(const Text& script, const Text& phase) {
    return Attachment("PostActionNode", ScriptNodes::EFFECT, script, "Phase='" + phase + "'");
}

inline Text On(int event, const Text& subTree, const Text& mode, bool once = false,
               const Text& params = "<Param Name='p'/>") {
    return Format(
        "<attachment class='Event'><property ReferenceFilename='{0}' TriggerMode='{1}'/>"
        "<property TriggeredOnce='{2}' TaskId='{3}'/><Params>{4}</Params></attachment>",
        subTree, mode, once, event, params);
}

inline Text Document(const Text& root, const Text& name = "t") {
    return Format("<?xml version='1.0'?><behavior name='{0}' agenttype='Monster'><pars/>{1}</behavior>", name, root);
}

/// Makes the factory answer requests for `name` at once.
inline void Cache(const Text& name, const Text& root) {
    // `name` is only the key in the repository. The document itself keeps the default name "t",
    // the one for which `ScriptNodes::Install` registers its nodes.
    BehaviorTree::BehaviorTreeFactory::Repository().RegisterTree(
        name, std::make_shared<XmlNode>(XmlNode::Parse(AsBytes(Document(root)))));
}

}  // namespace velk::test::xml
