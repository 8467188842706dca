/*
 * Runs small behavior trees, written as XML, tick by tick and compares a trace of what happened. A
 * script such as a:RSF names a node and the statuses it gives on successive asks, the last one
 * repeating. Build caches the XML under the name main and creates the tree, Ticks updates it and
 * drains the static trace that the script nodes append to, and ExpectRuns applies both to a table
 * of trees. Further tests send events, copy trees and provoke build errors.
 */
#include <gmock/gmock.h>

#include <set>

#include "base/random.h"
#include "base/reflection/describe.h"
#include "hosting/trees/nodes/references.h"
#include "tests/support/hosting/tree_xml.h"
#include "tests/support/log_capture.h"

namespace velk::BehaviorTree {
namespace {

using namespace test::xml;
using test::ScriptNodes;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

VELK_REGISTER_TYPE(ScriptNodes::Act, "Test.Act").Base<BTNode>();
VELK_REGISTER_TYPE(ScriptNodes::Ask, "Test.Ask").Base<BTNode>();
VELK_REGISTER_TYPE(ScriptNodes::Guard, "Test.Guard").Base<BTNode>();
VELK_REGISTER_TYPE(ScriptNodes::After, "Test.After").Base<BTNode>();
VELK_REGISTER_TYPE(ScriptNodes::Cases, "Test.Cases").Base<BTNode>();

class Trees : public testing::Test {
protected:
    Trees() {
        ScriptNodes::Install();
        Log::SetConsoleEnabled(false);
    }

    static std::shared_ptr<BehaviorTree> Build(const Text& root) {
        // The lambda writes to a local, so the callback has to run before CreateBehaviorTree
        // returns. A tree that failed to build is returned too, still loading.
        Cache("main", root);
        std::shared_ptr<BehaviorTree> built;
        BehaviorTreeFactory::CreateBehaviorTree(
            "main", [&](const std::shared_ptr<BehaviorTree>& tree) { built = tree; }, "A");
        return built;
    }

    /// For each tick: the nodes asked, "=", and the tree's status as a letter.
    static Text Ticks(BehaviorTree& tree, long count = 1) {
        for (long i = 0; i < count; ++i) {
            ScriptNodes::asked += i ? " " : "";
            tree.Update();
            ScriptNodes::asked += {'=', "-RFSC"[static_cast<int>(tree.Status)]};
        }
        return std::exchange(ScriptNodes::asked, "");
    }

    /// Each tree, and a copy of its nodes, must run as written beside it.
    void ExpectRuns(std::initializer_list<std::pair<Text, Text>> cases) {
        for (const auto& [root, expected] : cases) {
            SCOPED_TRACE(root);
            const auto tree = Build(root);
            ASSERT_THAT(log.errors, IsEmpty());
            BehaviorTree copy;
            // Copied before the first tick, so both start at the first letter of their scripts;
            // running the copy second shows any state it still shares with the original.
            copy.SetRootNode(tree->GetRootNode()->NewInstance());
            EXPECT_EQ(Ticks(*tree, std::ranges::count(expected, '=')), expected);
            EXPECT_EQ(Ticks(copy, std::ranges::count(expected, '=')), expected);
        }
    }

    test::LogCapture log;
};

Text Parallel(const Text& policy, const Text& coordinator, const Text& children) {
    return Node("Parallel", children, Format("Policy='{0}' Coordinator='{1}'", policy, coordinator));
}

Text Repeat(int count, bool frame, const Text& child) {
    return Node("Repeat", child, Format("Count='{0}' DoneWithinFrame='{1}'", count, frame));
}

Text End(const Text& status, bool outside = false) {
    return Node("End", "", Format("EndStatus='{0}' EndOutside='{1}'", status, outside));
}

Text Case(const Text& value, const Text& child) {
    return Node("CaseNode", child, "CaseValue='\"" + value + "\"'");
}

// A running child is resumed without asking those before it: in the first row tick 2 starts at b
// and tick 3 asks a again. IfElse likewise stays in its branch without asking q. A dash means no
// result, as for an empty Sequence or an IfElse without a third child.
TEST_F(Trees, CompositesFollowTheirRules) {
    // In the CaseSelectorNode row the key is read twice when a case matches and once when none
    // does, so 11223 lasts three ticks. Of the two cases for 1 the later one, c, wins.
    ExpectRuns({
        {Node("Sequence", Act("a:S") + Act("b:RSF") + Act("c:S")), "ab=R bc=S ab=F"},
        {Node("Selector", Act("a:F") + Act("b:RFS") + Act("c:F")), "ab=R bc=F ab=S"},
        {Node("And", Ask("a:S") + Node("And", Ask("b:SF"))), "ab=S ab=F"},
        {Node("Or", Ask("a:F") + Act("b:SF")), "ab=S ab=F"},
        {Node("IfElse", Ask("q:SF") + Act("a:RF") + Act("b:S")), "qa=R a=F qb=S"},
        {Node("IfElse", Ask("q:F") + Act("a:S")), "q=-"},
        {Node("Task", Act("a:SF") + Act("b:S")), "a=S a=F"},
        {Node("Sequence"), "=-"},
        {Node("CaseSelectorNode", Case("1", Act("a:S")) + Case("2", Act("b:S")) + Case("1", Act("c:F")),
              "trace='k:11223'", ScriptNodes::CASES),
         "kkc=F kkb=S k=F"},
        {Node("Sequence", Node("ActionNode", Act("x:S"), "", ScriptNodes::MISSING) + Node("Noop") + Node("Success")),
         "=S"},
    });
}

TEST_F(Trees, ABreakConditionCutsARunningChildShort) {
    // With no child running yet, the first tick does not ask q. When q succeeds, the running child
    // is dropped: the Selector takes that as a failure and moves on to b, the Sequence as a
    // success, and the ProbabilitySelector spends the tick running before it chooses again.
    ExpectRuns({
        {Node("Selector", Custom(Ask("q:FS")) + Act("a:R") + Act("b:R")), "a=R qa=R qb=R q=F"},
        {Node("Sequence", Custom(Ask("q:S")) + Act("a:R") + Act("b:S")), "a=R qb=S"},
        {Node("ProbabilitySelector",
              Custom(Ask("q:S")) + Node("DecoratorWeight", Guard("g:S") + Act("a:R"), "Weight='1'")),
         "ga=R q=R ga=R"},
    });
}

TEST_F(Trees, ParallelsDecideByPolicyAndCoordinator) {
    // RESUME asks finished children again each tick; JOIN leaves them alone until the whole node
    // is done, so b in the second row is asked in ticks 1 and 4 only. A failure under SEQUENCE
    // also resets running siblings: in the fourth row tick 2 asks b again, where a branch still
    // running would go on with c.
    ExpectRuns({
        {Parallel("SEQUENCE", "RESUME", Act("a:S") + Act("b:RS")), "ab=R ab=S"},
        {Parallel("SEQUENCE", "JOIN", Act("a:RRS") + Act("b:S")), "ab=R a=R a=S ab=S"},
        {Parallel("SEQUENCE", "RESUME", Act("a:RF") + Node("Sequence", Act("b:S") + Act("c:R"))), "abc=R a=F a=F"},
        {Parallel("SEQUENCE", "RESUME", Node("Sequence", Act("b:S") + Act("c:R")) + Act("a:F")), "bca=F bca=F"},
        {Parallel("SELECTOR", "RESUME", Act("a:F") + Act("b:RFS")), "ab=R ab=F ab=S"},
        {Parallel("SELECTOR", "JOIN", Act("a:F") + Act("b:RF")), "ab=R b=F"},
        {Parallel("SELECTOR", "JOIN", ""), "=R =R"},
    });
}

TEST_F(Trees, DecoratorsFollowTheirRules) {
    // DecoratorCountLimit counts asks, not finished runs: the R and F of one run use up its 2,
    // after which it succeeds without asking a, and a succeeding q gives the count back. Repeat
    // takes any result as a turn, even a running one. Without DoneWithinFrame it makes one turn
    // per tick and needs a further tick to report success.
    ExpectRuns({
        {Node("Not", Act("a:SFR")), "a=F a=S a=R"},
        {Node("AlwaysSuccess", Node("FailureNode")), "=S"},
        {Node("AlwaysFailure", Node("Log", Act("a:RS"))), "a=R a=F"},
        {Node("DecoratorLoopUntil", Act("a:F"), "Count='2'"), "a=R a=R a=S a=S"},
        {Node("DecoratorCountLimit", Act("a:RF"), "Count='2'"), "a=R a=F =S =S"},
        {Node("DecoratorCountLimit", Custom(Ask("q:FFS")) + Act("a:F"), "Count='1'"), "qa=F q=S qa=F"},
        {Repeat(3, true, Act("a:F")), "aaa=S"},
        {Repeat(2, true, Act("a:SRS")), "aa=S"},
        {Repeat(2, false, Act("a:S")), "a=R a=R =S"},
        {Repeat(0, false, Act("a:S")), "=S"},
        {Node("Sequence", Repeat(1, true, Act("a:S")) + Act("b:R") + Act("c:R")), "abc=R"},
        {Node("Sequence", Node("UntilSuccess", Act("a:FS")) + Act("b:S")), "a=R ab=R"},
        {Node("Sequence", Node("UntilFailure", Act("a:SF")) + Act("b:S")), "a=R ab=R"},
    });
}

TEST_F(Trees, GuardsCombineInOrderAndEffectsFollowTheOutcome) {
    const auto guarded = [](const Text& attachments, const Text& script) {
        // Log puts the guarded node below the root, where a failed guard gives F; on the root
        // itself it leaves the tree at a dash, as the last row shows.
        return Node("Task", Node("Log", attachments + Act(script)));
    };
    // Guards combine from left to right. An And guard is asked even when the outcome is already
    // false, an Or guard is skipped once it is true; in the second row 1 acts as Or and rescues
    // the failed h. An Update guard is not asked on entry but before each later run of a, which
    // its failure prevents.
    ExpectRuns({
        {guarded(Guard("g:F") + Guard("h:S", "Enter", "Or"), "a:S"), "gha=S"},
        {guarded(Guard("g:S") + Guard("h:F") + Guard("i:S", "Enter", "1"), "a:S"), "ghia=S"},
        {guarded(Guard("g:F") + Guard("h:S"), "a:S"), "gh=F"},
        {guarded(Guard("g:S") + Guard("h:F", "Enter", "Or") + Guard("i:F", "Enter", "7") + Guard("j:F", "Never"),
                 "a:S"),
         "ga=S"},
        {guarded(Guard("g:SF", "Update"), "a:R"), "a=R ga=R g=F"},
        {guarded(Guard("g:S", "Both"), "a:R"), "ga=R ga=R"},
        {guarded(Effect("s", "Success") + Effect("f", "Failure") + Effect("e", "Both"), "a:SF"), "ase=S afe=F"},
        {Node("Task", Guard("g:F") + Act("a:S")), "g=-"},
    });
}

TEST_F(Trees, AnEndNodeEndsItsOwnTreeOrTheOutermost) {
    Cache("inner", Node("Sequence", End("Failure") + Act("x:S")));
    Cache("outer", Node("Sequence", End("Success", true) + Act("x:S")));
    // The End stops only inner, whose failure sends the Selector on to b. With EndOutside the
    // success goes straight to the outermost tree, so Not does not invert it.
    EXPECT_EQ(Ticks(*Build(Node("Selector", SubTree("inner") + Act("b:R")))), "b=R");
    EXPECT_EQ(Ticks(*Build(Node("Not", SubTree("outer")))), "=S");
    ExpectRuns({
        {Node("Sequence", Act("a:C") + Act("x:S")), "a=C a=C"},
        {Node("Sequence", Repeat(2, true, End("Failure"))), "=F"},
        {Repeat(2, true, Node("Sequence")), "=-"},
    });
}

TEST_F(Trees, RandomChoicesKeepTheLastChildLastAndRespectWeights) {
    Random::Global().Seed(1);
    const auto outcomes = [](const Text& root) {
        const auto tree = Build(root);
        std::set<Text> seen;
        for (int i = 0; i < 60; ++i)
            seen.insert(Ticks(*tree));
        return seen;
    };
    const auto weighted = [](int weight, const Text& child) {
        return Node("DecoratorWeight", child, Format("Weight='{0}'", weight));
    };
    // Of the six orders of three children just two appear, because c stays last; the selector
    // therefore never reaches c, as a succeeds first. A weight of 0 is not drawn, and a failed
    // choice is not followed by another.
    EXPECT_THAT(outcomes(Node("RandomSequence", Act("a:S") + Act("b:S") + Act("c:S"))), ElementsAre("abc=S", "bac=S"));
    EXPECT_THAT(outcomes(Node("RandomSelector", Act("a:S") + Act("b:F") + Act("c:S"))), ElementsAre("a=S", "ba=S"));
    EXPECT_THAT(outcomes(Node("ProbabilitySelector",
                              weighted(0, Act("a:S")) + weighted(5, Act("b:F")) + weighted(5, Act("c:S")))),
                ElementsAre("b=F", "c=S"));
}

TEST_F(Trees, EventsTakeANodeOverAndHandItBack) {
    Cache("react", Act("e:RS"));
    const auto tree =
        Build(Node("Task", On(1, "react", "Return", true) +
                               On(2, "react", "Transfer", false, "<!-- skipped --><P Name='p'/>") + Act("a:R")));
    EXPECT_EQ(Ticks(*tree), "a=R");
    tree->Handle(9, {});
    tree->Handle(1, {Value(7), Value("extra")});
    EXPECT_EQ(Ticks(*tree, 3), "e(7)=R e(7)=S a=R");
    // The handler for 1 was added with true and has been used up by its first event.
    tree->Handle(1, {});
    EXPECT_EQ(Ticks(*tree), "a=R");
    tree->Handle(2, {Value(1), Value(2)});
    // Transfer does not hand back: after e succeeds, react keeps running in place of a.
    EXPECT_EQ(Ticks(*tree, 3), "e(2)=R e(2)=S e(2)=S");
}

TEST_F(Trees, InnerNodesListenOnlyWhileTheyRun) {
    Cache("note", Act("e:R"));
    Cache("inner", Node("Task", Node("Log", On(1, "note", "Event") + Act("a:RS"))));
    const auto tree = Build(Node("Sequence", SubTree("inner") + Act("b:R")));
    tree->SetAgent(42);
    // Log has not been entered yet, so its handler misses this event.
    tree->Handle(1, {Value("early")});
    EXPECT_EQ(Ticks(*tree), "a=R");
    EXPECT_EQ(tree->GetChild(0).GetChild(0).GetChild(0).GetChild(0).GetAgent().As<int>(), 42);
    tree->Handle(1, {Value("now")});
    // In Event mode the handler's tree runs beside the node: e stays running, yet a is asked in
    // the same tick and the Sequence goes on to b.
    EXPECT_EQ(Ticks(*tree), "e(now)ab=R");
    tree->Handle(1, {Value("late")});
    EXPECT_EQ(Ticks(*tree), "b=R");
}

TEST_F(Trees, ACopiedTreeSharesItsNodesAndOutlivesItsSource) {
    auto tree = Build(Node("Sequence", Act("a:RS") + Act("b:S")));
    EXPECT_EQ(Ticks(*tree), "a=R");
    const auto copy = std::dynamic_pointer_cast<BehaviorTree>(tree->NewInstance());
    tree.reset();
    // The copy works on the very nodes the source had advanced, so a answers S and not R, and they
    // must stay alive once the source is released.
    EXPECT_EQ(Ticks(*copy, 2), "ab=- ab=S");
    copy->ClazzPath = "Game.Own";
    EXPECT_EQ(copy->NewInstance(), nullptr);
}

TEST_F(Trees, AFailedBuildIsLoggedAndStaysLoading) {
    Cache("leaf", Node("Noop"));
    // Build stores each root as main, so this closes a loop of two trees.
    Cache("back", SubTree("main"));
    Cache("wide0", Node("Noop"));
    Text deep = Node("Noop");
    for (int i = 0; i < 200; ++i)
        deep = Node("Not", deep);
    Cache("deep", deep);
    // Each level holds the one below twice, so wide20 would expand to 2^20, over a million, copies
    // of wide0.
    for (int i = 0; i < 20; ++i)
        Cache(Format("wide{0}", i + 1),
              Node("Sequence", SubTree(Format("wide{0}", i)) + SubTree(Format("wide{0}", i))));
    Text deeper = SubTree("deep");
    // These 100 levels and the 200 in deep add up to 300, so depth has to be counted across
    // subtrees.
    for (int i = 0; i < 100; ++i)
        deeper = Node("Not", deeper);

    // Names are matched exactly: Failure is no type although FailureNode is, and sequence and
    // transfer are refused in lower case.
    const std::pair<Text, Text> cases[] = {
        {"", "root node"},
        {Node("Failure"), "Can't support node type."},
        {"<node class='Noop'/>", "lacks the attribute \"id\""},
        {Node("DecoratorWeight", "", "Weight='1.5'"), "not in a correct format"},
        {Node("Noop", Node("Noop")), "A Leaf node cannot have any children."},
        {Node("Not", Node("Noop") + Node("Noop")), "A decorator node cannot have more than one child"},
        {Node("And", Node("Or")), "AndNode only have Condition Node child"},
        {Node("ProbabilitySelector", Node("Noop")), "only have Decorator Weight child."},
        {Node("CaseSelectorNode", Node("Noop"), "", ScriptNodes::CASES), "only have Decorator Case child"},
        {Node("Sequence", Custom(Node("Noop"))), "can't support in SingleRunningBranchNode!"},
        {Parallel("sequence", "JOIN", ""), "EPolicy can not match."},
        {Parallel("SEQUENCE", "", ""), "ECoordinator can not match."},
        {Repeat(-1, true, ""), "count need greater than 0"},
        {End("Running"), "illegal status : Running"},
        {Node("Noop", On(1, "leaf", "transfer")), "不支持的 event TriggerMode 类型"},
        {Node("Noop", On(1, "leaf", "Event") + On(1, "leaf", "Event")), "two handlers"},
        {Node("Noop", Attachment("X", ScriptNodes::MISSING, "", "Phase='Enter'")), "script node is not set"},
        {Node("Noop", Attachment("X", ScriptNodes::ACTION, "", "")), "is no BehaviorTree.AttachmentNode"},
        {SubTree("main"), "main refers to itself"},
        {Node("Sequence", Node("Noop") + SubTree("back")), "main refers to itself"},
        {deeper, "nested too deeply"},
        {SubTree("wide20"), "too many nodes"},
    };
    for (const auto& [root, error] : cases) {
        SCOPED_TRACE(error);
        EXPECT_TRUE(Build(root)->IsLoading());
        EXPECT_THAT(std::exchange(log.errors, {}), testing::Contains(HasSubstr(error)));
    }
    // Using one tree twice side by side is no loop, so the check must follow the path down and not
    // every name seen.
    EXPECT_FALSE(Build(Node("Sequence", SubTree("leaf") + SubTree("leaf")))->IsLoading());
}

TEST_F(Trees, MisuseInATickThrowsAndTheNextTreeStillRuns) {
    Text many;
    for (int i = 0; i < 20'000; ++i)
        many += Node("Noop");
    for (const Text& root : {Node("Not"), Node("Sequence", many)})
        EXPECT_THROW(Build(root)->Update(), InvalidOperationException);
    EXPECT_THAT([] { Build(Act("a:?"))->Update(); }, testing::ThrowsMessage<InvalidOperationException>(
                                                         "Invalid status 'BT_FRESH' returned by the execute method."));
    // The a is left over from the tree above, which was updated directly and not through Ticks, so
    // nothing emptied the trace. Noop adds no letter, and its success becomes F.
    EXPECT_EQ(Ticks(*Build(Node("Not", Node("Noop")))), "a=F");
}

TEST(ScriptDefine, NamesTheFactoryAfterTheTree) {
    // The slash becomes a dot, angle brackets become square ones, and the type argument Pet is
    // added after the agent type.
    EXPECT_EQ(ScriptDefine("", "monster/boss", "Agent<Pet>").SubPath(),
              "HostingServer.Dendral.monster.bossDfn[Agent[Pet],Pet]");
}

}  // namespace
}  // namespace velk::BehaviorTree
