#pragma once

#include "hosting/trees/bt_node.h"

namespace velk::BehaviorTree {

/// Makes the game's own nodes for one tree. The package adds its class under the tree's `ScriptDefine::ClassPath`,
/// with `Base<IHotcodeObject>()`. One object serves every build of that tree, on the main and the hosting thread.
class IHotcodeObject {
public:
    virtual ~IHotcodeObject() = default;

    /// A new node each time. Null drops the element, with all that is below it.
    virtual BTNodePtr GetNode(int id) = 0;
    virtual BTNodePtr GetNodeByReflection(int id) = 0;
};

/// Binds one build to the node factory of its tree.
class ScriptDefine {
public:
    /// `clazz` is the tree's name.
    ScriptDefine(std::string agentType, std::string_view clazz, std::string_view typeName);

    /// Throws `ArgumentException` when the package has no such factory.
    BTNodePtr GetNode(int id) const;
    const std::string& SubPath() const { return ClassFullName; }

    /// "HostingServer.Dendral.monster.bossDfn" for the tree "monster/boss".
    const std::string ClassPath;
    const std::string AgentType;
    const std::string TypeName;
    /// The factory's key in the cache.
    const std::string ClassFullName;
};

}  // namespace velk::BehaviorTree
