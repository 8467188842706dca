/*
 * Exercises the preload and curve modules against a fake resource loader, then the keyed motion
 * path that CurveHolderNew plays. In the module tests a request is made first and the test itself
 * delivers the asset, so what happens before, at and after arrival can be told apart. The path
 * tests share one two-key path and change its mode or keys before sampling it. The last test turns
 * animation state lists into a dictionary and back.
 */
#include "base/serialization/json_mapper.h"
#include "config/tables/actors/conf_model.h"
#include "config/tables/actors/conf_model_part.h"
#include "engine/core/curves/animation_curve_group.h"
#include "engine/core/curves/curve_holder_new.h"
#include "engine/core/curves/zoe_curve_utility.h"
#include "engine/core/modules/animation_curve_mod.h"
#include "engine/core/modules/asset_mod.h"
#include "tests/config/config_test.h"
#include "tests/support/vector_matchers.h"

namespace velk::test {
namespace {

using namespace ZoEGame;
using testing::ElementsAre;

class ServiceModules : public ConfigTest {
protected:
    // The action captures the fixture by pointer, so it must not run after the test has ended.
    Action<> Note(std::string text) {
        return [this, text] { calls.push_back(text); };
    }

    AssetMod& preloads = AssetMod::Inst();
    std::vector<std::string> calls;
};

TEST_F(ServiceModules, PreloadsAreSharedCountedAndAnswerLateRequestsAtOnce) {
    // Kept in a variable because the removal has to be given the same action that was added.
    const Action<> withdrawn = Note("withdrawn");
    preloads.AddPreload("a", Note("first"), false);
    preloads.AddPreload("a", withdrawn, false);
    preloads.RemovePreload("a", withdrawn);
    preloads.RemovePreload("unknown", {});
    resources.Deliver("a", {});
    // The asset has already arrived, so this callback runs during the call, even though the
    // delivery held no object.
    preloads.AddPreload("a", Note("late"), false);
    EXPECT_THAT(calls, ElementsAre("first", "late"));

    ASSERT_EQ(resources.loads.size(), 1u);
    // Three adds less the withdrawn one leave a count of two. The first removal brings it to one
    // and the second to zero, which releases the single load.
    preloads.RemovePreload("a", {});
    EXPECT_EQ(resources.loads.front().releases, 0);
    preloads.RemovePreload("a", {});
    EXPECT_EQ(resources.loads.front().releases, 1);
}

TEST_F(ServiceModules, PreloadsAModelWithThePartsThatExist) {
    content.Add<ConfModel>({{.sn = 1, .asset = "body", .parts = {7, 8, 6}}})
        .Add<ConfModelPart>({{.sn = 6, .asset = "hat"}, {.sn = 7, .asset = "hair"}});
    Install();
    // The table has no model 2, so this adds no load.
    preloads.PreloadModel(2, true);
    preloads.PreloadModel(1, true);
    // With false only the body is released and the parts stay loaded. Part 8 has no row and is
    // skipped; the others load in the order of the model's list, 7 before 6, not in table order.
    preloads.RemovePreloadModel(1, false);
    for (const auto& load : resources.loads)
        calls.push_back(load.name + std::to_string(load.releases));
    EXPECT_THAT(calls, ElementsAre("body1", "hair0", "hat0"));
}

TEST_F(ServiceModules, ServesCurvesOnceTheTableHasArrived) {
    AnimationCurveMod& curves = AnimationCurveMod::Inst();
    curves.Start();
    EXPECT_FALSE(curves.GetAnimationCurve("jump", 3));

    const auto table = MakeRef<AnimationCurveGroup>();
    JsonMapper().ReadFields(
        Json::Parse(R"({"AnimationGroups": {"jump": {"AnimationCurvesGroup": {"3": {"keys": [{"value": 5}]}}}}})"),
        ObjectView::Of(table.Get()));
    resources.Deliver("AnimationCurveGroup.asset", table);
    // A second Start, an empty delivery and Clear must all leave the first table in place, or the
    // lookups below would find nothing.
    curves.Start();
    resources.Deliver("AnimationCurveGroup.asset", {});
    curves.Clear();
    ASSERT_TRUE(curves.GetAnimationCurve("jump", 3));
    EXPECT_EQ(curves.GetAnimationCurve("jump", 3)->Evaluate(0), 5);
    EXPECT_FALSE(curves.GetAnimationCurve("jump", 4));
    EXPECT_FALSE(curves.GetAnimationCurve("fall", 3));
}

class MotionPath : public RuntimeTest {
protected:
    MotionPath() {
        // Between the keys x grows by 10 per unit of time, so a sampled x shows which time on the
        // path was used.
        path->AddKey(0, {0, 0, 1}, {});
        path->AddKey(2, {20, 0, 1}, {0, 90, 0});
    }

    Ref<CurveHolderNew> path = MakeRef<CurveHolderNew>();
};

TEST_F(MotionPath, PlaysPastItsEndByItsMode) {
    using enum MotionType;
    // The path is 2 long. Loop wraps 2.5 to 0.5, hence 5, but holds a negative time at the start.
    // Pingpong mirrors 2.5 to 1.5, hence 15, and at 4.5 is 0.5 into its next round.
    const std::tuple<MotionType, float, float> cases[] = {
        {once, -1, 0},           {once, 0.5f, 5},         {once, 5, 20},       {loop, 2.5f, 5},
        {loop, -0.5f, 0},        {pingpong, 2.5f, 15},    {pingpong, 4.5f, 5}, {oncepingpong, 0.5f, 5},
        {oncepingpong, 3.5f, 5}, {oncepingpong, 4.5f, 20}};
    for (const auto& [mode, time, x] : cases) {
        path->mType = mode;
        EXPECT_THAT(path->GetPositionByType(time), IsNear({x, 0, 1})) << EnumName(mode) << " at " << time;
    }
    // The last case left the mode at oncepingpong, whose way out and back lasts 2 * 2 = 4. Exactly
    // 4 is not yet over.
    EXPECT_FALSE(path->TimeOut(4));
    EXPECT_TRUE(path->TimeOut(4.1f));
    path->mType = loop;
    EXPECT_FALSE(path->TimeOut(1e18f));
}

TEST_F(MotionPath, TurnsByItsCurvesOrAlongItsWay) {
    path->mType = MotionType::once;
    EXPECT_EQ(path->GetRotationByType(2), Quaternion::Euler({0, 90, 0}));
    EXPECT_EQ(path->GetRotationByType(4), Quaternion::Identity());
    path->rType = RotationType::tangent;
    // The path leads along x, so its tangent at the start turns forward to the right, whatever the
    // angle curves say.
    EXPECT_THAT(path->GetRotationByType(0) * Vector3::Forward(), IsNear(Vector3::Right()));
}

TEST_F(MotionPath, EditsKeysOnAllCurvesAndLeavesItsCopyAlone) {
    const auto copy = MakeRef<CurveHolderNew>(*path);
    // A key already stands at time 2, so the add is refused with -1; a successful add returns the
    // index of the new key.
    EXPECT_EQ(path->AddKeyOnlyPos(2, {9, 9, 9}), -1);
    EXPECT_EQ(path->AddKeyOnlyPos(0.504f, {7, 0, 0}), 1);
    path->ModifyKey(2, {30, 0, 0}, {0, 180, 0});
    // No key lies close enough to 0.0001 to be modified, so the start stays where it was.
    path->ModifyKey(0.0001f, {99, 0, 0}, {});
    EXPECT_THAT(path->GetStartPosition(), IsNear({0, 0, 1}));
    EXPECT_THAT(path->GetEndPosition(), IsNear({30, 0, 0}));
    EXPECT_THAT(path->GetFixedFrameTimes(), ElementsAre(0, 0.5f, 2));
    // Taking the key from anglez alone is enough to drop 0.5 from the fixed times.
    ZoECurveUtility::RemoveKey(path->anglez, 0.504f);
    EXPECT_THAT(path->GetFixedFrameTimes(), ElementsAre(0, 2));

    // With roty emptied, the end rotation can come out right only if the rotation curves are
    // rebuilt from the angles.
    path->roty.keys.clear();
    path->CoverEulerAnglesToRotation();
    EXPECT_EQ(path->GetEndRotation(), Quaternion::Euler({0, 180, 0}));
    EXPECT_THAT(copy->GetEndPosition(), IsNear({20, 0, 1}));
}

TEST_F(MotionPath, StandsStillWithoutALength) {
    // One key at time 0 is left, so the length is 0 and a later time still gives that key's
    // position.
    path->RemoveKey(2);
    EXPECT_THAT(path->GetPositionByType(3), IsNear({0, 0, 1}));
    EXPECT_EQ(path->GetRotationByType(3), Quaternion::Identity());
    path->Clear();
    EXPECT_EQ(path->MaxTime(), 0);
    EXPECT_THAT(path->GetPositionByType(3), IsNear({}));
}

TEST(AnimationStates, ReadsPairsAndWritesThemInOrder) {
    // Entries are read as time and name in pairs. The unreadable "?" becomes 0, the second "1.5"
    // replaces the name of the first, and the order is that of first insertion, not of time. An
    // odd count throws.
    const auto states = CurveHolderNew::CoverListToAnimationDict({"1.5", "run", "?", "idle", "1.5", "jump"});
    EXPECT_THAT(CurveHolderNew::CoverAnimationDictToList(states), ElementsAre("1.5", "jump", "0", "idle"));
    EXPECT_THROW(CurveHolderNew::CoverListToAnimationDict({"1", "run", "2"}), IndexOutOfRangeException);
}

}  // namespace
}  // namespace velk::test
