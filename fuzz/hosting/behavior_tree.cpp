#include <algorithm>

#include "fuzz/support/target.h"
#include "tests/support/hosting/script_nodes.h"

namespace velk::BehaviorTree {
namespace {

/// An author may ask for billions of repetitions in one tick; that is slow, but no fault of the loader's.
bool LoopsLong(const XmlNode& xml) {
    return (xml.FindAttribute("DoneWithinFrame") && xml.FindAttribute("Count").value_or("").size() > 1) ||
           std::ranges::any_of(xml.children, LoopsLong);
}

void Exercise(const std::shared_ptr<BehaviorTree>& tree) {
    for (int event = 0; event < 4; ++event) {
        tree->Update();
        tree->Handle(event, {Value(event)});
    }
    if (const BTNode* root = tree->GetRootNode())
        root->NewInstance();
    test::ScriptNodes::asked.clear();
}

}  // namespace

/// Two documents parted by a NUL, cached as the trees "a" and "b", which may refer to each other.
VELK_FUZZ_TARGET(input) {
    BehaviorTreeFactory::Clear();
    test::ScriptNodes::Install();
    const std::size_t cut = std::min(AsText(input).find('\0'), input.size());
    const auto first = std::make_shared<XmlNode>(XmlNode::Parse(input.first(cut)));
    const auto second = cut < input.size() ? std::make_shared<XmlNode>(XmlNode::Parse(input.subspan(cut + 1))) : first;
    BehaviorTreeFactory::Repository().RegisterTree("a", first);
    BehaviorTreeFactory::Repository().RegisterTree("b", second);

    std::shared_ptr<BehaviorTree> built;
    BehaviorTreeFactory::CreateBehaviorTree(
        "a", [&](const std::shared_ptr<BehaviorTree>& tree) { built = tree; }, "A");
    fuzz::Expect(built != nullptr);
    if (!LoopsLong(*first) && !LoopsLong(*second))
        Exercise(built);
}

}  // namespace velk::BehaviorTree
