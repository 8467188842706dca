/*
 * Derives the class path and cache key of a tree's node factory, then fetches nodes from that
 * factory, creating and caching it when the key is not found.
 */
#include "hosting/trees/loading/script_define.h"

#include "app/hot_update/hotvane_helper.h"
#include "base/text/strings.h"
#include "hosting/trees/loading/behavior_tree_factory.h"

namespace velk::BehaviorTree {
namespace {

std::string AfterFirstBracket(const std::string& text) {
    const std::size_t bracket = text.find('[');
    return bracket == text.npos ? text : text.substr(bracket + 1);
}

}  // namespace

// ClassFullName is declared last, so it can read ClassPath and TypeName. The type name
// "Base<Hero>" becomes "Base[Hero]", and the key ends in "[Base[Hero],Hero]": the bracket that
// AfterFirstBracket leaves over closes the outer one.
ScriptDefine::ScriptDefine(std::string agentType, std::string_view clazz, std::string_view typeName)
    : ClassPath("HostingServer.Dendral." + ReplaceAll(clazz, "/", ".") + "Dfn"),
      AgentType(std::move(agentType)),
      TypeName(ReplaceAll(ReplaceAll(typeName, "<", "["), ">", "]")),
      ClassFullName(ClassPath + "[" + TypeName + "," + AfterFirstBracket(TypeName)) {}

BTNodePtr ScriptDefine::GetNode(int id) const {
    SharedCache<IHotcodeObject>& factories = BehaviorTreeFactory::ScriptRepository();
    auto factory = factories.Find(ClassFullName);
    if (!factory) {
        const auto made = HotvaneHelper::Instance()->CreateDllInstance(ClassPath).As<std::shared_ptr<IHotcodeObject>>();
        if (!made)
            throw ArgumentException("There is no node factory " + ClassPath);
        // Two threads may both miss and create a factory; both go on with the one stored first.
        factory = factories.StoreIfAbsent(ClassFullName, made);
    }
    return factory->GetNode(id);
}

}  // namespace velk::BehaviorTree
