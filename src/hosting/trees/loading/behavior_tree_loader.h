#pragma once

#include "base/xml/xml_node.h"
#include "hosting/trees/loading/script_define.h"

namespace velk::BehaviorTree {

/// Builds nodes from the elements of an exported tree. The first fault throws; there is no recovery.
struct BehaviorTreeLoader {
    static constexpr std::string_view ATTR_CLASS = "class";

    /// The nodes for the "node" and "attachment" children, without those that the script factory has dropped.
    static std::vector<BTNodePtr> LoadElement(const XmlNode& xmlNode, const ScriptDefine& script,
                                              const std::string& typeName);

    /// These two give null when the script factory does.
    static BTNodePtr LoadNode(const XmlNode& xmlNode, const ScriptDefine& script, const std::string& typeName);
    static std::shared_ptr<AttachmentNode> LoadAttachment(const XmlNode& xmlNode, const ScriptDefine& script,
                                                          const std::string& typeName);

    static std::shared_ptr<EventNode> LoadEventNode(const XmlNode& xmlNode, const std::string& typeName);
    /// The first node inside a "custom" child, or null.
    static BTNodePtr LoadCustomConnector(const XmlNode& xmlNode, const ScriptDefine& script,
                                         const std::string& typeName);
};

}  // namespace velk::BehaviorTree
