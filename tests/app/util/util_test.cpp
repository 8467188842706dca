/*
 * Checks the game's small helpers: mantissa-and-exponent numbers, the prefab pool, the routine
 * runner, component and behaviour trees, value conversions and segment geometry. Tests that need
 * scenes, frames or the captured error log run on the shared runtime fixture; the others are plain
 * tests. Routines, components and tree nodes append to one shared string, so a single comparison
 * checks both what ran and in which order. Reading that string through std::exchange empties it
 * for the next test.
 */
#include "app/util/behaviour_tree.h"
#include "app/util/collection_extensions.h"
#include "app/util/color_util.h"
#include "app/util/component_object.h"
#include "app/util/coroutiner.h"
#include "app/util/math_util.h"
#include "app/util/num.h"
#include "app/util/prefab_pool.h"
#include "app/util/sys_util.h"
#include "app/util/vector_util.h"
#include "base/text/format.h"
#include "runtime/scene/scene.h"
#include "runtime/system/screen.h"
#include "tests/support/runtime_test.h"
#include "tests/support/vector_matchers.h"

namespace velk::Utils {
namespace {

using testing::ElementsAre;
using ZoEGame::Num;
using Utilities = test::RuntimeTest;

/// What the handlers below did; each test takes it back empty.
std::string calls;

TEST(BigNumbers, StayNormalisedThroughEveryOperation) {
    // A result keeps one digit before the point: 9e5 + 6.3e5 is 15.3e5, held as 1.53e6.
    // Subtraction gives the distance between its operands, so 2e3 and 5e3 give 3e3 and not a
    // negative number. A zero result goes back to exponent 0.
    const std::pair<Num, const char*> CASES[] = {{Num(std::int64_t{123'456'789}), "1.234568e8"},
                                                 {Num(9, 5) + Num(6.3, 5), "1.53e6"},
                                                 {Num(1, 1) + Num(1, 9), "1e9"},
                                                 {Num::sub({2, 3}, {5, 3}), "3e3"},
                                                 {Num::sub({1.002, 3}, {1, 3}), "2e0"},
                                                 {Num::sub({4, 9}, {4, 9}), "0e0"},
                                                 {Num(2.5, 1) * 8, "2e2"},
                                                 {Num(2.5, 1) * -0.01, "-2.5e-1"},
                                                 {Num(2.5, 9) * 0, "0e0"}};
    for (const auto& [num, text] : CASES)
        EXPECT_EQ(Format("{0:0.######}e{1}", num.front, num.back), text);

    Num changed(2, 3);
    // Multiplying changes the number in place and returns it, hence the comparison of addresses.
    // An infinite front cannot be normalised, so the exponent stays 3.
    EXPECT_EQ(&(changed * INFINITY), &changed);
    EXPECT_EQ(std::pair(changed.front, changed.back), std::pair(double{INFINITY}, 3));
    // 100 / 4000 is 0.025, and a zero divisor gives 0 instead of infinity.
    EXPECT_EQ(Num::chu({1, 2}, {4, 3}), 0.025);
    EXPECT_EQ(Num::chu({1, 2}, {}), 0);
}

TEST_F(Utilities, PoolReusesLiveCopiesOldestFirstAndDestroysStrangers) {
    struct Marker : Component {};
    const Ref<Marker> prefab = SceneObject::CreateTemplate("Arrow")->AddComponent<Marker>();
    const std::array copies{PrefabPoolHelper::Spawn(prefab), PrefabPoolHelper::Spawn(prefab),
                            PrefabPoolHelper::Spawn(prefab)};
    // The second copy gets a parent of its own, to show that recycling detaches a copy as well as
    // switching it off.
    copies[1]->GetTransform()->SetParent(SceneObject::Create()->GetTransform());
    for (const Ref<Marker>& copy : copies)
        PrefabPoolHelper::Recycle(copy);
    EXPECT_FALSE(copies[1]->GetSceneObject()->ActiveSelf() || copies[1]->GetTransform()->Parent());

    // A copy that is already back counts as a stranger: the count drops from three to two, and the
    // second copy is now the oldest one to hand out.
    PrefabPoolHelper::Recycle(copies[0]);
    EXPECT_EQ(PrefabPoolHelper::Count(prefab), 2);
    EXPECT_EQ(PrefabPoolHelper::Spawn(prefab, {1, 2, 3}), copies[1]);
    EXPECT_TRUE(copies[1]->IsActiveAndEnabled());
    EXPECT_THAT(copies[1]->GetTransform()->Position(), test::IsNear({1, 2, 3}));

    // Single mode replaces the scene the copies were made in, yet the next spawn must still give a
    // live object.
    Scene::Load("Next", {}, SceneLoadMode::Single);
    frames.Step();
    const Ref<Marker> fresh = PrefabPoolHelper::Spawn(prefab);
    ASSERT_TRUE(fresh);
    // After Clear the pool no longer knows this copy, so recycling it destroys it, which is
    // checked once a frame has passed.
    PrefabPool::Inst().Clear();
    PrefabPoolHelper::Recycle(fresh);
    frames.Step();
    EXPECT_FALSE(fresh);
}

Routine NoteNextFrame() {
    co_await Wait::NextFrame();
    calls += "ran";
}

TEST_F(Utilities, RunnerKeepsItsRoutinesAcrossScenes) {
    // Start needs Init first. The refused routine adds nothing to the string, so the one "ran"
    // comes from the routine started before the scene change.
    EXPECT_THROW(Coroutiner::Start(NoteNextFrame()), NullReferenceException);
    Coroutiner::Init();
    Coroutiner::Start(NoteNextFrame());
    Scene::Load("Next", {}, SceneLoadMode::Single);
    frames.StepFrames(2);
    EXPECT_EQ(std::exchange(calls, {}), "ran");
}

// Each letter makes a separate type, so lookup by type tells the children apart while two with the
// same letter still match together.
template <char MARK>
struct Child : ComponentObject {
    void Update() override { calls += MARK; }
};

TEST(Composite, FindsAndRemovesOnlyTheFirstOfAKind) {
    ComponentObject parent;
    const auto first = parent.AddComponent<Child<'a'>>();
    parent.AddComponent<Child<'b'>>();
    const auto second = parent.AddComponent<Child<'a'>>();
    EXPECT_THAT(parent.GetComponents<Child<'a'>>(), ElementsAre(first, second));
    // Takes out the first 'a' child and leaves 'b' and the second 'a', which update in that order.
    // The update after Dispose adds nothing.
    parent.RemoveComponent<Child<'a'>>();
    parent.Update();
    parent.Dispose();
    parent.Update();
    EXPECT_EQ(std::exchange(calls, {}), "ba");
}

struct Mark : BehaviourTreeActionNode {
    Mark(BehaviourTree& tree, char letter) : BehaviourTreeActionNode(tree), mark(letter) {}
    void DoAction() override { calls += mark; }
    char mark;
};

struct Never : BehaviourTreeConditionNode {
    using BehaviourTreeConditionNode::BehaviourTreeConditionNode;
    bool Condition() override { return false; }
};

TEST(SimpleTree, TicksAtItsIntervalAndStopsAtTheDecidingChild) {
    struct Tree : BehaviourTree {
        bool Pause() const override { return paused; }
        void OnUpdate() override { calls += '.'; }
        bool paused = false;
    } tree;
    // One pass through the tree: the sequence marks 'a', fails at its condition and does not reach
    // 'x'. The selector then tries the negated node, whose false condition counts as true, so it
    // marks 'b'. That success ends the selector before 'y'.
    const auto failing = std::make_shared<BehaviourTreeSequenceNode>(tree);
    failing->AddChild(std::make_shared<Mark>(tree, 'a'));
    failing->AddChild(std::make_shared<Never>(tree));
    failing->AddChild(std::make_shared<Mark>(tree, 'x'));
    const auto negated = std::make_shared<Never>(tree);
    negated->IsNegate = true;
    negated->ActionNode = std::make_shared<Mark>(tree, 'b');
    const auto root = std::make_shared<BehaviourTreeSelectorNode>(tree);
    root->AddChild(failing);
    root->AddChild(negated);
    root->AddChild(std::make_shared<Mark>(tree, 'y'));
    tree.Root = root;

    // The arguments are clock readings, not steps: Time() ends at 0.16, the last reading before
    // the pause, and not at their sum. The jump to 1.01 across the pause is left out of the tree's
    // time.
    for (const float time : {0.0f, 0.03f, 0.06f, 0.10f, 0.16f})
        tree.Update(time);
    tree.paused = true;
    tree.Update(1);
    tree.paused = false;
    tree.Update(1.01f);
    EXPECT_EQ(std::exchange(calls, {}), ".ab.ab.");
    EXPECT_FLOAT_EQ(tree.Time(), 0.16f);
}

TEST_F(Utilities, ConvertsArraysAndTexts) {
    EXPECT_EQ(VectorUtil::StringToVector3("1;2;3"), Vector3(1, 2, 3));
    EXPECT_EQ(VectorUtil::StringToVector3("1;2"), Vector3());
    EXPECT_EQ(VectorUtil::StringToVector2(std::nullopt), Vector2());
    // Both failures return a zero vector and leave one logged error each; the first message ends
    // with the number of parts found.
    EXPECT_THAT(log.errors, ElementsAre("arr.Length != 3 2", "vectorUtil == null"));
    // Rounds to two places with ties going to the even digit: 0.125 becomes 0.12 but 0.375 becomes
    // 0.38.
    EXPECT_THAT(VectorUtil::Vector3ToArray({0.125f, 0.375f, 1.006f}), ElementsAre(0.12f, 0.38f, 1.01f));

    const Quaternion fallback = Quaternion::Euler({0, 45, 0});
    // A vertical direction has no heading once its height is dropped, so the fallback is returned.
    // {2, 9, 0} keeps its heading along x.
    EXPECT_EQ(VectorUtil::DirectionToRotation({0, 1, 0}, fallback), fallback);
    EXPECT_THAT(VectorUtil::RotationToDirection(VectorUtil::DirectionToRotation({2, 9, 0})), test::IsNear({1, 0, 0}));
    // Without a fourth number alpha is 1; 51 / 255 is 0.2.
    EXPECT_EQ(ColorUtil::ToColorByRGBA(std::array{255, 0, 51}), (Color{1, 0, 0.2f, 1}));
    // Pads to a multiple of the given length, so three items become four and two stay two.
    EXPECT_THAT(ZoEGame::ArrayExtensions::Pad<int>({1, 2, 3}, 2, 9), ElementsAre(1, 2, 3, 9));
    EXPECT_THAT(ZoEGame::ArrayExtensions::Pad<int>({1, 2}, 2, 9), ElementsAre(1, 2));
    EXPECT_THAT(SysUtil::CreateGUID(), testing::MatchesRegex("[0-9a-f]{12}4[0-9a-f]{19}"));
}

TEST(Segments, CrossWithinTheGamesOwnTolerance) {
    const struct {
        Vector2 p0, p1, q0, q1;
        std::optional<Vector2> crossing;
    } CASES[] = {{{0, 0}, {2, 2}, {0, 2}, {2, 0}, {{1, 1}}},
                 {{0, 0}, {1, 0}, {1.00005f, -1}, {1.00005f, 1}, {{1.00005f, 0}}},
                 {{0, 0}, {1, 0}, {1.001f, -1}, {1.001f, 1}, {}},
                 {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {}},
                 {{0, 0}, {1, 1}, {0, 0}, {2, 2}, {}},
                 {{1, 1}, {1, 1}, {0, 2}, {2, 0}, {}}};
    for (const auto& [p0, p1, q0, q1, crossing] : CASES) {
        // Starts at a value no case expects, so a miss must be seen to reset the point to zero.
        // Parallel, overlapping and zero-length segments all count as misses.
        Vector2 point(9, 9);
        EXPECT_EQ(MathUtil::CrossPoint(p0, p1, q0, q1, point), crossing.has_value()) << q0.ToString();
        EXPECT_EQ(point, crossing.value_or(Vector2()));
    }

    Vector2 point;
    // The line enters the unit square at x = 0 and leaves at x = 1; the crossing nearer its start
    // wins. A segment wholly inside crosses no edge.
    EXPECT_TRUE(MathUtil::GetNearestCrossPoint({-1, 0.5f}, {2, 0.5f}, {0, 0}, {1, 1}, point));
    EXPECT_EQ(point, Vector2(0, 0.5f));
    EXPECT_FALSE(MathUtil::GetNearestCrossPoint({0.2f, 0.2f}, {0.8f, 0.8f}, {0, 0}, {1, 1}, point));

    Screen::Height = 100;
    // The point's y is turned over: 100 - 94 = 6. It lies 3 right of the rectangle and 4 above it,
    // so the top right region (row 0, column 2) is marked and the last element holds the distance,
    // 5.
    const Matrix4 regions = MathUtil::GetPointRelativeRectMatrix({23, 94}, {10, 10, 10, 10});
    EXPECT_EQ(regions, (Matrix4{{{}, {}, {1, 0, 0, 0}, {0, 0, 0, 5}}}));
}

}  // namespace
}  // namespace velk::Utils
