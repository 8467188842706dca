/*
 * Checks how a quality budget turns clamped settings, a count limit and a live overhead into a
 * minimum level and a distance bias. Budget supplies fixed constants through virtual overrides, so
 * the expected numbers can be worked out by hand. The tests set level, priority, bias and limit
 * first, then the overhead, and read the outcome from CalculateLodParams or from the Quality
 * snapshot.
 */
#include "render/quality/lod/lod_obj_mgr_base.h"

#include <gtest/gtest.h>

namespace velk::test {
namespace {

using Quarv::LodObjMgrBase;

// The constants of a typical effect sub-manager, with the live overhead set by the test.
class Budget : public LodObjMgrBase {
public:
    // The constants are virtual, and calls made from the base's constructor would not reach these
    // overrides, so the setup runs here.
    Budget() { InitQualitySetting(); }
    float overhead = 0;

    int _MaxLOD() const override { return 4; }
    int _MaxNearLOD() const override { return 2; }
    int _MaxQualityPriority() const override { return 40; }
    float _MinLodBias() const override { return 0.5f; }
    float _MaxLodBias() const override { return 1; }
    int _DefaultPriority() const override { return 15; }
    int _PriorityToMinLod() const override { return 10; }
    float _PriorityToLodBias() const override { return 15; }
    Vector4 _DefaultLodOverhead() const override { return {10, 7, 5, 3.5f}; }
    int _MaxLimit() const override { return 100; }
    int _DefaultLimit() const override { return 50; }
    float _DefaultLimitBase() const override { return 12.5f; }
    float _PriorityToOverheadInitial() const override { return 3; }
    float _OverheadToPriority() const override { return 0.25f; }
    float _OverheadAcc() const override { return overhead; }
};

constexpr Vector4 OVERHEAD{10, 7, 5, 3.5f};

TEST(LodObjMgrBase, ConstructionResetsWithoutLeavingTheSettingDirty) {
    const Budget budget;
    const auto q = budget.Quality();
    EXPECT_EQ(q.lod, 0);
    EXPECT_EQ(q.priority, 0);
    EXPECT_FLOAT_EQ(q.lodBias, 1);
    EXPECT_EQ(q.limit, 50);
    EXPECT_FALSE(q.dirty);
    EXPECT_EQ(q.updateCounter, 1);
}

TEST(LodObjMgrBase, SettersClampAndMarkTheSettingDirty) {
    Budget budget;
    budget.SetLodSetting(9, -3, 20);
    auto q = budget.Quality();
    EXPECT_EQ(q.lod, 4);
    EXPECT_EQ(q.priority, 0);
    EXPECT_FLOAT_EQ(q.lodBias, 1);
    EXPECT_TRUE(q.dirty);
    budget.ClearDirty();
    budget.SetLodSetting(-1, 99, 0.1f);
    q = budget.Quality();
    EXPECT_EQ(q.lod, 0);
    EXPECT_EQ(q.priority, 40);
    EXPECT_FLOAT_EQ(q.lodBias, 0.5f);
    budget.SetLimitCount(1000);
    EXPECT_EQ(budget.Quality().limit, 100);
    budget.SetLimitCount(-5);
    EXPECT_EQ(budget.Quality().limit, 0);
    // One update from construction, two from SetLodSetting and two from SetLimitCount; ClearDirty
    // adds none.
    EXPECT_EQ(budget.Quality().updateCounter, 5);
}

TEST(LodObjMgrBase, MoreOverheadGivesACoarserMinimumLevelAndShorterDistances) {
    Budget budget;
    budget.SetLodSetting(0, 15, 1);
    EXPECT_FLOAT_EQ(budget.OverheadToPriorityFinal(), 0.25f);
    EXPECT_FLOAT_EQ(budget.PrioToOverheadInitial(), 3);
    EXPECT_FLOAT_EQ(budget.OverheadRefInitial(), -460);

    struct Case {
        float overhead;
        int minLod;
        float bias;
    };
    // From 520 to 600 the overhead grows by 80, which at 0.25 priority per unit is 20: the step
    // from 21 to 41 in the expected bias.
    for (const Case c : {Case{0, 0, 1}, Case{520, 1, 15.0f / 21}, Case{600, 3, 15.0f / 41}}) {
        budget.overhead = c.overhead;
        const auto params = budget.CalculateLodParams(3, OVERHEAD, 15);
        EXPECT_EQ(params.minLod, c.minLod) << c.overhead;
        EXPECT_NEAR(params.lodBias, c.bias, 1e-5) << c.overhead;
    }
}

TEST(LodObjMgrBase, ASmallerCountLimitCullsSooner) {
    Budget budget;
    budget.SetLodSetting(0, 15, 1);
    budget.SetLimitCount(25);
    // Fits 0.25 * (50 + 12.5) / (25 + 12.5): halving the limit does not double the factor, because
    // the base of 12.5 is added on both sides.
    EXPECT_NEAR(budget.OverheadToPriorityFinal(), 0.41667f, 1e-4);
    EXPECT_NEAR(budget.OverheadRefInitial(), -226, 1e-3);
    budget.overhead = 300;
    EXPECT_GE(budget.CalculateLodParams(3, OVERHEAD, 15).minLod, 3);
}

TEST(LodObjMgrBase, AQualityLevelAtTheLevelCountIsReturnedUnchanged) {
    Budget budget;
    budget.SetLodSetting(3, 40, 0.7f);
    budget.overhead = 1e9f;
    // Neither start value is an expected result, so an output left unwritten fails the checks
    // below.
    int minLod = -1;
    float bias = 0;
    budget.CalculateLodParams(3, OVERHEAD, 0, minLod, bias);
    EXPECT_EQ(minLod, 3);
    EXPECT_FLOAT_EQ(bias, 0.7f);
}

}  // namespace
}  // namespace velk::test
