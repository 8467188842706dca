/*
 * Turns a tree name, or a document already parsed, into a new `BehaviorTree` and hands it to a
 * callback. A request asks the shared repository first and, on a hit, builds and answers on the
 * calling thread. On a miss it moves to the main thread for the asset, then parses there or in
 * whichever thread drains the given queue, stores the document and answers from it. Requests share
 * documents, but each gets nodes of its own.
 */
#include "hosting/trees/loading/behavior_tree_factory.h"

#include "app/main/main.h"
#include "app/support/d.h"
#include "base/immortal.h"
#include "base/reflection/type_of.h"
#include "engine/core/zoe_root.h"
#include "hosting/trees/loading/behavior_tree_loader.h"
#include "hosting/trees/loading/build_chain.h"
#include "runtime/assets/text_asset.h"

namespace velk::BehaviorTree {
namespace {

constexpr const char* TREE_FOLDER = "Assets/ThirdParty/ILCode/Game/Mod/HostingServer/Ai/Dendral/";
constexpr float RELEASE_DELAY = 5;

// What `work` did before it threw stays done; only the rest is skipped.
void LogErrors(FunctionRef<void()> work) {
    try {
        work();
    } catch (...) {
        D::exception(*CurrentException());
    }
}

// The order decides what a failed build leaves behind: when a node throws in `LoadElement`, the
// tree has its name already but no root and no trace.
void Fill(BehaviorTree& tree, const XmlNode& document, const std::string& typeName) {
    const XmlNode* behavior = document.FindChild("behavior");
    if (!behavior)
        throw ArgumentException("The document has no <behavior> element.", "xmlFile");
    const ScriptDefine script(behavior->Attribute("agenttype"), behavior->Attribute("name"), typeName);
    tree.SetName(behavior->Attribute("name"));
    const std::vector<BTNodePtr> nodes = BehaviorTreeLoader::LoadElement(*behavior, script, typeName);
    // Only the first top-level node is used; further ones are built and then freed with `nodes`.
    tree.SetRootNode(nodes.empty() ? nullptr : nodes.front());
    tree.TraceInfo = behavior->FindAttribute("trace");
}

std::shared_ptr<BehaviorTree> BuildTree(const XmlNode& document, const std::string& requestedName,
                                        const std::string& typeName) {
    // Must outlive the `Fill` below: while the scope is open, `CheckNoCycle` throws for this name.
    const BuildChain::TreeScope scope(requestedName);
    auto tree = std::make_shared<BehaviorTree>();
    // The tree is made outside the guarded work, so a failed `Fill` still returns one that is not
    // null.
    LogErrors([&] { Fill(*tree, document, typeName); });
    return tree;
}

/// One request for a tree, on its way from thread to thread.
class Request : public std::enable_shared_from_this<Request> {
public:
    /// Without `actions`, the main thread builds.
    Request(std::shared_ptr<ActionQueue> actions, std::string treeName, TreeCallback callback, std::string typeName)
        : m_actions(std::move(actions)),
          m_treeName(std::move(treeName)),
          m_callback(std::move(callback)),
          m_typeName(std::move(typeName)) {}

    // Needs a `shared_ptr` owner. The factory keeps no reference, so past this call only the
    // delegates hold the request alive.
    void Begin() {
        if (const auto document = BehaviorTreeFactory::Repository().GetBehaviorTree(m_treeName))
            Answer(*document);
        else
            Main::RunOnMainThread({shared_from_this(), &Request::LoadAsset});
    }

private:
    void LoadAsset() {
        m_loader = ZoEngine::ZoERoot::ResMgr().LoadAssetAsync(TREE_FOLDER + m_treeName + ".xml", TypeOf<TextAsset>(),
                                                              {shared_from_this(), &Request::OnAssetLoaded},
                                                              ZoEngine::LoadPriority::Default);
    }

    void OnAssetLoaded(const std::string& name, const Ref<Object>& asset) {
        // Comes before the type check, so the loader is released for an unusable asset too. The
        // exchange leaves null behind, so it is released once.
        if (m_loader)
            std::exchange(m_loader, nullptr)->Release(RELEASE_DELAY);
        // Null for a missing asset and for one of another type; both end the request here.
        const auto* text = dynamic_cast<const TextAsset*>(asset.Get());
        if (!text)
            return D::exception(FileNotFoundException("There is no behavior tree " + name));
        // Taken now, so that the queued step reads `m_bytes` and never touches the asset.
        m_bytes = text->GetBytes();
        // The queue is let go of, or an action that nobody runs would keep its own queue alive.
        if (const auto actions = std::exchange(m_actions, nullptr))
            actions->Enqueue({shared_from_this(), &Request::ParseAndAnswer});
        else
            ParseAndAnswer();
    }

    void ParseAndAnswer() {
        LogErrors([this] {
            const auto document = std::make_shared<const XmlNode>(XmlNode::Parse(std::exchange(m_bytes, {})));
            // Stored before the answer, so a callback that asks for the same tree finds it cached.
            // If the parse throws, nothing is stored and the next request loads the asset again.
            BehaviorTreeFactory::Repository().RegisterTree(m_treeName, document);
            Answer(*document);
        });
    }

    void Answer(const XmlNode& document) {
        // The callback is moved out of the request, so it can't be called twice.
        EventExtension::SafeInvoke(std::exchange(m_callback, {}), BuildTree(document, m_treeName, m_typeName));
    }

    std::shared_ptr<ActionQueue> m_actions;
    std::string m_treeName;
    TreeCallback m_callback;
    std::string m_typeName;
    ZoEngine::IResLoader* m_loader = nullptr;
    Bytes m_bytes;
};

}  // namespace

void BehaviorTreeFactory::CreateBehaviorTree(const std::string& treeName, TreeCallback callback,
                                             const std::string& typeName) {
    std::make_shared<Request>(nullptr, treeName, std::move(callback), typeName)->Begin();
}

void BehaviorTreeFactory::AsyncCreateBehaviorTree(std::shared_ptr<ActionQueue> actions, const std::string& treeName,
                                                  TreeCallback callback, const std::string& typeName) {
    // Null has to be refused here, because `Request` takes it to mean that the main thread builds.
    Require(actions, "actions");
    std::make_shared<Request>(std::move(actions), treeName, std::move(callback), typeName)->Begin();
}

void BehaviorTreeFactory::LoadXmlFile(const XmlNode& xmlFile, const TreeCallback& callback,
                                      const std::string& typeName) {
    EventExtension::SafeInvoke(callback, BuildTree(xmlFile, "", typeName));
}

BehaviorTreeRepository& BehaviorTreeFactory::Repository() {
    static Immortal<BehaviorTreeRepository> repository;
    return *repository;
}

SharedCache<IHotcodeObject>& BehaviorTreeFactory::ScriptRepository() {
    static Immortal<SharedCache<IHotcodeObject>> repository;
    return *repository;
}

// The two caches are emptied one after the other, and a load still under way will store its
// document afterwards.
void BehaviorTreeFactory::Clear() {
    Repository().Clear();
    ScriptRepository().Clear();
}

}  // namespace velk::BehaviorTree
