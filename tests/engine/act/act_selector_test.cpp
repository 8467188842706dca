/*
 * Checks how an act picks another act to play from conditional branches, first on the bare
 * condition data and then on a live owner. The fixture tests write a selector into act file bytes,
 * start the act by name, and hand the bytes over through the scripted resources, so a load ends
 * exactly when the test delivers it. From there the owner's Update carries the clock on. Ended
 * acts wait in a static pool, so state can pass from one play to the next, and several tests turn
 * on that.
 */
#include <gmock/gmock.h>

#include "base/text/format.h"
#include "engine/act/act_file_writer.h"
#include "engine/act/components/zoe_act_event.h"
#include "engine/act/components/zoe_act_selector.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/core/engine_delegate.h"
#include "engine/core/objects/component_object.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/zoe_actor_entity.h"
#include "runtime/assets/text_asset.h"
#include "tests/support/engine/scripted_resources.h"
#include "tests/support/runtime_test.h"

namespace velk::ZoEngine::Implement {
namespace {

using testing::HasSubstr;

ActSelectorCondition Condition(std::string table, int compare, float value) {
    ActSelectorCondition condition;
    condition.TableName = std::move(table);
    condition.TableSN = 5;
    condition.FieldName = "Damage";
    condition.CompareTypeValue = compare;
    condition.CompareValue = value;
    return condition;
}

// An empty list is not assigned, so a branch without conditions keeps whatever a new
// ActSelectorData starts with.
ActSelectorData Branch(std::string actName, std::vector<ActSelectorCondition> conditions = {}) {
    ActSelectorData branch;
    branch.ActName = std::move(actName);
    if (!conditions.empty())
        branch.Conditions = std::move(conditions);
    return branch;
}

TEST(ActSelectorConditions, CompareByTheirType) {
    struct Case {
        int compare;
        float value;
        bool holds;
    };
    // Type 1 asks for strictly greater: against 10, 12 holds and 10 does not. Type -1 asks for
    // strictly less. Type 0 is equality with a tolerance, and 7, outside that range, answers as 1
    // does.
    const Case cases[] = {{1, 12, true},         {1, 10, false},       {-1, 9, true}, {-1, 10, false},
                          {0, 100.00005f, true}, {0, 100.001f, false}, {7, 12, true}, {7, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.compare << " " << c.value);
        // Floats near 100 lie about 0.0000076 apart, so 100.00005f is a different number from 100
        // and the equality row needs the tolerance to hold.
        const float compareWith = c.compare == 0 ? 100 : 10;
        EXPECT_EQ(Condition("T", c.compare, compareWith).Holds(c.value), c.holds);
    }
}

TEST(ActSelectorConditions, BranchWithoutTableNamesHoldsWithoutAsking) {
    int asked = 0;
    const auto answer12 = [&](const std::string& table, int row, const std::string& field) {
        ++asked;
        EXPECT_EQ(table, "Skill");
        EXPECT_EQ(row, 5);
        EXPECT_EQ(field, "Damage");
        return 12.0f;
    };
    // The lookup's 12 would fail against 1000, so this holds only because an empty table name
    // skips the lookup.
    EXPECT_TRUE(Branch("a", {Condition("", 1, 1000)}).CheckValue(answer12));
    EXPECT_TRUE(Branch("b").CheckValue(answer12));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(Branch("c", {Condition("Skill", 1, 10)}).CheckValue(answer12));
    // 12 is above 10 but not below 11: one failed condition is enough to reject the branch.
    EXPECT_FALSE(Branch("d", {Condition("Skill", 1, 10), Condition("Skill", -1, 11)}).CheckValue(answer12));
    // One lookup for "c" and two for "d", as conditions on the same cell each ask again.
    EXPECT_EQ(asked, 3);
}

class ActSelector : public test::RuntimeTest {
protected:
    ActSelector() {
        ZoERoot::IsEditor = false;
        frames.Step();
        EngineDelegate::OnActEvent = [this](const std::shared_ptr<IEntity>&, const std::string&, const std::string&) {
            ++events;
        };
    }

    // The hook captures this fixture and the pool is static, so both would otherwise reach into
    // the next test.
    ~ActSelector() override {
        EngineDelegate::OnActEvent = {};
        ZoEEntityAct::ClearPool();
    }

    // Time moves first and the owner is updated by hand after it. The loop rounds up to whole
    // frames, so a run is never shorter than asked.
    void RunFor(double seconds) {
        for (double done = 0; done < seconds; done += test::FrameDriver::FRAME) {
            frames.Step();
            owner->Update();
        }
    }

    /// An act file of a selector at `time` with the branches, and an event.
    static Bytes SelectorFile(float lifeTime, float time, std::vector<ActSelectorData> branches) {
        ZoEActSelector selector;
        selector.TriggerTime = time;
        selector.m_ActSelectorData = std::move(branches);
        ZoEActEvent event;
        return ActFileWriter(lifeTime, 0).Add(selector).Add(event).Finish();
    }

    std::vector<std::shared_ptr<ZoEEntityAct>> Acts() const { return owner->GetComponents<ZoEEntityAct>(); }

    std::shared_ptr<ComponentObject> owner = std::make_shared<ComponentObject>();
    test::ScriptedResources resources;
    int events = 0;
};

// Branches are tried in order. The first has no act name and is passed over, "high" fails as 0 is
// not above 10, "low" holds as 0 is below 10, and "other" would hold too but comes too late.
TEST_F(ActSelector, PlaysTheFirstBranchThatHoldsAndPassesOnStopsAndSpeeds) {
    const auto act = ZoEEntityAct::PlayOn(*owner, "main", std::nullopt, false, 0, 1, 1);
    // The owner's query is not there, so every value reads 0.
    resources.Deliver("main",
                      MakeRef<TextAsset>(SelectorFile(-1, 0.1f,
                                                      {Branch("", {}), Branch("high", {Condition("Skill", 1, 10)}),
                                                       Branch("low", {Condition("Skill", -1, 10)}), Branch("other")})));
    RunFor(0.2);
    ASSERT_EQ(resources.loads.size(), 2u);
    EXPECT_EQ(resources.loads.back().name, "low");
    // A life of -1 and a selector without branches keep the chosen act alive and idle while the
    // calls below are passed on to it.
    resources.Deliver("low", MakeRef<TextAsset>(SelectorFile(-1, 5, {})));
    ASSERT_EQ(Acts().size(), 2u);
    const auto chosen = Acts()[1];

    act->Pause();
    EXPECT_FLOAT_EQ(chosen->ActSpeed, 0);
    act->Resume();
    EXPECT_FLOAT_EQ(chosen->ActSpeed, 1);
    act->Stop();
    EXPECT_TRUE(chosen->LifeOver);
}

TEST_F(ActSelector, SkillValuesComeFromTheActorsQuery) {
    const auto actor = std::make_shared<ZoEActorEntity>(EActorType::HERO);
    const auto act = ZoEEntityAct::GetActInstance("main");
    actor->AddComponent(act);
    ZoEActSelector selector;
    // The selector is in no act here. It reaches the actor's query through this raw pointer, so
    // `act` must stay alive and be added to the actor.
    selector.EntityAct = act.get();
    EXPECT_EQ(selector.GetModifierValue("Skill", 3, "Range"), 0) << "without a query";
    std::vector<std::string> asked;
    actor->SetOnGetSkillModifyData([&](std::string table, std::int32_t row, std::string field) {
        asked.push_back(Format("{0} {1} {2}", table, row, field));
        return 12.0f;
    });
    EXPECT_EQ(selector.GetModifierValue("Skill", 3, "Range"), 12);
    EXPECT_THAT(asked, testing::ElementsAre("Skill 3 Range"));
}

TEST_F(ActSelector, AnActThatStartsItselfWithinAFrameEndsWithOneReport) {
    ZoEEntityAct::PlayOn(*owner, "self", std::nullopt, false, 0, 1, 1);
    // The selector fires at 0 and picks its own act. The chain ends at the second play with one
    // error, not a third act.
    resources.Deliver("self", MakeRef<TextAsset>(SelectorFile(1, 0, {Branch("self")})));
    EXPECT_EQ(Acts().size(), 2u);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_THAT(log.errors[0], HasSubstr("ActSelector :"));

    // Sooner than a frame: each new play would fire in the same pass of the owner, without end.
    ZoEEntityAct::ClearPool();
    owner->OnDestroy();
    // A new owner holds no acts, so the count below belongs to this play alone. The error log is
    // not reset and runs on from 1 to 2.
    owner = std::make_shared<ComponentObject>();
    ZoEEntityAct::PlayOn(*owner, "soon", std::nullopt, false, 0, 1, 1);
    resources.Deliver("soon", MakeRef<TextAsset>(SelectorFile(1, 0.01f, {Branch("soon")})));
    RunFor(0.1);
    EXPECT_EQ(Acts().size(), 2u);
    EXPECT_EQ(log.errors.size(), 2u);

    // Later than a frame the play does not nest, and goes on.
    ZoEEntityAct::ClearPool();
    owner->OnDestroy();
    owner = std::make_shared<ComponentObject>();
    ZoEEntityAct::PlayOn(*owner, "later", std::nullopt, false, 0, 1, 1);
    resources.Deliver("later", MakeRef<TextAsset>(SelectorFile(0.5f, 0.25f, {Branch("later")})));
    // At 0.3 the first play, with a life of 0.5, is still there, and the one it started at 0.25 is
    // too young to start a third.
    RunFor(0.3);
    EXPECT_EQ(Acts().size(), 2u);
    EXPECT_EQ(log.errors.size(), 2u);
}

// The selector outlives the act it chose, whose instance may by then serve another owner. Calls on
// the old act must not reach that new play.
TEST_F(ActSelector, LeavesAPlayOfItsOldActByAnotherOwnerAlone) {
    const auto act = ZoEEntityAct::PlayOn(*owner, "main", std::nullopt, false, 0, 1, 1);
    resources.Deliver("main", MakeRef<TextAsset>(SelectorFile(-1, 0, {Branch("short")})));
    resources.Deliver("short", MakeRef<TextAsset>(SelectorFile(0.25f, 5, {})));
    ASSERT_EQ(Acts().size(), 2u);
    RunFor(0.5);
    ASSERT_EQ(Acts().size(), 1u) << "the chosen act ended by itself";

    const auto other = std::make_shared<ComponentObject>();
    const auto reused = ZoEEntityAct::PlayOn(*other, "short", std::nullopt, false, 0, 1, 1);
    act->Pause();
    act->Break();
    act->Stop();
    EXPECT_FLOAT_EQ(reused->ActSpeed, 1);
    EXPECT_FALSE(reused->LifeOver);
    EXPECT_TRUE(reused->Enable());
}

TEST_F(ActSelector, NoBranchPlaysNothingAndStaysUntilItsLife) {
    ZoEEntityAct::PlayOn(*owner, "main", std::nullopt, false, 0, 1, 1);
    // The value reads 0, which is not above 1, so the single load below is that of "main" itself.
    resources.Deliver("main", MakeRef<TextAsset>(SelectorFile(2, 0, {Branch("x", {Condition("Skill", 1, 1)})})));
    EXPECT_EQ(resources.loads.size(), 1u);
    const auto selector = std::dynamic_pointer_cast<ZoEActSelector>(Acts()[0]->GetComponent(0));
    EXPECT_TRUE(selector->Enable());
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
