/*
 * Steps acts on a plain component owner and checks when their components fire, when an act ends,
 * and how finished acts and parsed templates are reused. Events reach the tests through a static
 * delegate hook that appends to `events`. Time moves only through Frame and RunFor, which step the
 * frame clock and then update the owner. An act is either built in code and started with Play, or
 * requested by name with PlayOn, where nothing is parsed until the test calls `resources.Deliver`.
 * Pooled acts and templates outlive a single act, so the fixture clears them after each test.
 */
#include <gmock/gmock.h>

#include "engine/act/act_file_writer.h"
#include "engine/act/components/zoe_act_event.h"
#include "engine/act/components/zoe_act_pause_effect.h"
#include "engine/act/components/zoe_act_selector.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/core/engine_delegate.h"
#include "engine/core/objects/component_object.h"
#include "engine/core/zoe_root.h"
#include "runtime/assets/text_asset.h"
#include "tests/support/engine/scripted_resources.h"
#include "tests/support/runtime_test.h"

namespace velk::ZoEngine::Implement {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// An actor stand-in: it holds acts and steps them as an entity does.
class ActPlayer : public test::RuntimeTest {
protected:
    ActPlayer() {
        ZoERoot::IsEditor = false;
        // The first frame of a run has no length.
        frames.Step();
        EngineDelegate::OnActEvent = [this](const std::shared_ptr<IEntity>&, const std::string& name,
                                            const std::string& parameter) {
            // A parameter is joined with a colon, so name "a" with parameter "b" is recorded as
            // "a:b", and without one as plain "a".
            events.push_back(name + (parameter.empty() ? "" : ":" + parameter));
        };
    }

    // The hook captures `this` and is static, so it has to be emptied before the fixture is gone.
    ~ActPlayer() override {
        EngineDelegate::OnActEvent = {};
        ZoEEntityAct::ClearPool();
    }

    /// One frame of `seconds`, then the owner's pass over its components.
    void Frame(double seconds = test::FrameDriver::FRAME) {
        frames.Step(seconds);
        owner->Update();
    }

    // Runs whole frames until at least `seconds` have passed, so it can overshoot by up to a
    // frame. The tests keep their checks clear of the exact thresholds for that reason.
    void RunFor(double seconds) {
        for (double done = 0; done < seconds; done += test::FrameDriver::FRAME)
            Frame();
    }

    static std::shared_ptr<ZoEActEvent> Event(const std::string& name, float triggerTime, bool destroyRun = false) {
        auto event = std::make_shared<ZoEActEvent>();
        event->EventName = name;
        event->TriggerTime = triggerTime;
        event->DestoryRun = destroyRun;
        return event;
    }

    /// Events fire at time 0 in a file; a selector with no branches triggers at its time and does nothing.
    static Bytes FileOf(float lifeTime, std::initializer_list<std::string> eventNames, float endOffset = 0) {
        // Only the number of names matters once the file is played: the names are not stored, so
        // two names give two events raised as "".
        ActFileWriter writer(lifeTime, endOffset);
        for (const std::string& name : eventNames) {
            ZoEActEvent event;
            event.EventName = name;
            writer.Add(event);
        }
        return writer.Finish();
    }

    std::shared_ptr<ComponentObject> owner = std::make_shared<ComponentObject>();
    std::vector<std::string> events;
    test::ScriptedResources resources;
};

TEST_F(ActPlayer, FiresComponentsAtTheirTimesInListOrder) {
    auto act = std::make_shared<ZoEEntityAct>();
    act->ActName = "built";
    act->LifeTime = 1;
    // Added out of time order on purpose, so the expected order can only come from the trigger
    // times.
    act->AddComponent(Event("late", 0.5f));
    act->AddComponent(Event("first", 0));
    act->AddComponent(Event("middle", 0.25f));
    act->AddComponent(Event("never", 2));
    owner->AddComponent(act);
    // Play itself fires what is due at time 0, before any frame has run.
    act->Play();
    EXPECT_THAT(events, ElementsAre("first"));

    RunFor(0.3);
    EXPECT_THAT(events, ElementsAre("first", "middle"));
    RunFor(0.3);
    EXPECT_THAT(events, ElementsAre("first", "middle", "late"));
    // The three runs add up to at least 1.1 s, past the life of 1 s. The act then ends and leaves
    // its owner, and the event at 2 s is not reached.
    RunFor(0.5);
    EXPECT_TRUE(act->LifeOver);
    EXPECT_THAT(owner->GetComponents<ZoEEntityAct>(), IsEmpty());
}

TEST_F(ActPlayer, ClockRunsAtActSpeedAndResumeGivesSpeedOne) {
    auto act = std::make_shared<ZoEEntityAct>();
    act->AddComponent(Event("x", 10));
    owner->AddComponent(act);
    act->Play();
    act->SetActSpeed(2);
    // The local clock advances by frame time times speed: 0.25 s at speed 2 gives 0.5.
    Frame(0.25);
    EXPECT_FLOAT_EQ(act->LocalTime, 0.5f);
    act->SetActSpeed(3);
    act->Pause();
    Frame(0.25);
    EXPECT_FLOAT_EQ(act->LocalTime, 0.5f);
    // The speed of 3 set before the pause is not restored.
    act->Resume();
    EXPECT_FLOAT_EQ(act->ActSpeed, 1);
}

// A life of -1 does not run out by itself. Stop puts the clock back to 0 and lets the act run for
// EndOffsetTime more: after 0.4 s of the 0.5 s it is still alive, after 0.6 s it is over.
TEST_F(ActPlayer, EndlessActRunsOnForItsEndOffsetAfterStop) {
    auto act = std::make_shared<ZoEEntityAct>();
    act->LifeTime = -1;
    act->EndOffsetTime = 0.5f;
    act->AddComponent(Event("fires after the restart", 0.25f));
    owner->AddComponent(act);
    act->Play();
    RunFor(2);
    EXPECT_FALSE(act->LifeOver);
    events.clear();
    act->Stop();
    EXPECT_FLOAT_EQ(act->LocalTime, 0);
    EXPECT_FALSE(act->LifeOver);
    RunFor(0.4);
    EXPECT_FALSE(act->LifeOver);
    RunFor(0.2);
    EXPECT_TRUE(act->LifeOver);

    auto again = std::make_shared<ZoEEntityAct>();
    again->LifeTime = -1;
    again->EndOffsetTime = 0.5f;
    again->AddComponent(Event("x", 9));
    owner->AddComponent(again);
    again->Play();
    again->Stop();
    // The first Stop opens the closing phase of 0.5 s; a second one during that phase ends the act
    // at once.
    again->Stop();
    EXPECT_TRUE(again->LifeOver);
}

TEST_F(ActPlayer, EventRaisedOnceWhetherItFiredOrNot) {
    auto act = std::make_shared<ZoEEntityAct>();
    act->AddComponent(Event("fired", 0, true));
    act->AddComponent(Event("ended", 5, true));
    act->AddComponent(Event("silent", 5, false));
    owner->AddComponent(act);
    act->Play();
    // Stop raises the events that were not reached if their DestoryRun is set. "fired" already
    // went off in Play and is not repeated, and "silent" has the flag off.
    act->Stop();
    EXPECT_THAT(events, ElementsAre("fired", "ended"));
}

TEST_F(ActPlayer, SecondPlayComesFromThePoolWithoutALoad) {
    const Bytes file = FileOf(0.5f, {"hit"});
    const auto first = ZoEEntityAct::PlayOn(*owner, "skill", std::nullopt, false, 0, 1, 1);
    ASSERT_EQ(resources.loads.size(), 1u);
    int loaded = 0;
    // Has to be set before Deliver, which completes the load and calls it.
    first->OnActLoaded = [&](const std::shared_ptr<IZoEEntityAct>&) { ++loaded; };
    resources.Deliver("skill", MakeRef<TextAsset>(file));
    EXPECT_EQ(loaded, 1);
    // An event's record holds nothing: read from a file it fires at once, without a name.
    EXPECT_THAT(events, ElementsAre(""));
    EXPECT_EQ(resources.loads.front().releases, 1);
    // 0.6 s outlasts the life of 0.5 s, so the act ends and goes back to the pool under its name.
    RunFor(0.6);
    EXPECT_THAT(owner->GetComponents<ZoEEntityAct>(), IsEmpty());

    const auto second = ZoEEntityAct::PlayOn(*owner, "skill", std::nullopt, false, 0, 1, 1);
    // The very same object comes back, with its components armed again. OnActLoaded is not called
    // for this play, so `loaded` stays at 1.
    EXPECT_EQ(second, first);
    EXPECT_EQ(resources.loads.size(), 1u);
    EXPECT_EQ(loaded, 1);
    EXPECT_THAT(events, ElementsAre("", ""));
}

TEST_F(ActPlayer, CachedTemplateBuildsANewActWithoutALoad) {
    const auto first = ZoEEntityAct::PlayOn(*owner, "skill", std::nullopt, false, 0, 1, 1);
    resources.Deliver("skill", MakeRef<TextAsset>(FileOf(3, {"hit"})));
    // The first act lives for 3 s and is still playing, so the pool has nothing to hand out. A
    // second act is built from the template left by the first parse.
    const auto second = ZoEEntityAct::PlayOn(*owner, "skill", std::nullopt, false, 0, 1, 1);
    EXPECT_NE(second, first);
    EXPECT_EQ(resources.loads.size(), 1u);
    EXPECT_THAT(events, ElementsAre("", ""));
}

TEST_F(ActPlayer, MissingAssetLeavesAnEmptyActThatEndsAfterThreeSeconds) {
    const auto act = ZoEEntityAct::PlayOn(*owner, "missing", std::nullopt, false, 0, 1, 1);
    resources.Deliver("missing", {});
    EXPECT_EQ(act->GetComponentCount(), 0);
    RunFor(2.9);
    EXPECT_FALSE(act->LifeOver);
    RunFor(0.2);
    EXPECT_TRUE(act->LifeOver);
    // An act without components is not pooled, so asking for the name gives a fresh act that has
    // no name yet.
    EXPECT_EQ(ZoEEntityAct::GetActInstance("missing")->GetActName(), std::nullopt);
}

TEST_F(ActPlayer, DamagedFilePlaysWhatWasReadAndIsReportedEachParse) {
    // Type 28 is an event record. The record of type 16 ends the parse, so the event after it is
    // not read and one component remains.
    Bytes file = ActFileWriter(1, 0).AddRaw(28, {}).AddRaw(16, {}).AddRaw(28, {}).Finish();
    const auto act = ZoEEntityAct::PlayOn(*owner, "broken", std::nullopt, false, 0, 1, 1);
    resources.Deliver("broken", MakeRef<TextAsset>(file));
    EXPECT_EQ(act->GetComponentCount(), 1);
    EXPECT_EQ(log.errors.size(), 1u);
    // No second delivery is needed: the damaged file is kept as a template and parsed again, which
    // logs a second error.
    ZoEEntityAct::PlayOn(*owner, "broken", std::nullopt, false, 0, 1, 1);
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST_F(ActPlayer, TypeFiltersIgnoreTheirKindsForOnePlay) {
    auto act = std::make_shared<ZoEEntityAct>();
    act->AddComponent(Event("event", 0));
    owner->AddComponent(act);
    // The list names the types to leave out, not the ones to allow.
    act->TypeFilters = std::vector<ActType>{ActType::Event};
    act->Play();
    EXPECT_THAT(events, IsEmpty());
    act->TypeFilters.reset();
    // What is ignored is decided anew by Play, so the same event fires once the filter is gone.
    act->Play();
    EXPECT_THAT(events, ElementsAre("event"));
}

TEST_F(ActPlayer, PoolKeepsAHundredActsAName) {
    for (int i = 0; i < 101; ++i) {
        auto act = std::make_shared<ZoEEntityAct>();
        // Acts need a component to be accepted by the pool, as the empty act below shows.
        act->AddComponent(Event("x", 0));
        ZoEEntityAct::FreeActInstance("many", act);
    }
    auto empty = std::make_shared<ZoEEntityAct>();
    ZoEEntityAct::FreeActInstance("none", empty);
    EXPECT_NE(ZoEEntityAct::GetActInstance("none"), empty);
    // The set compares pointers, so 101 entries prove that no act was handed out twice.
    std::set<std::shared_ptr<ZoEEntityAct>> taken;
    for (int i = 0; i < 101; ++i)
        taken.insert(ZoEEntityAct::GetActInstance("many"));
    // The 101st is a new, empty act.
    EXPECT_EQ(taken.size(), 101u);
    EXPECT_EQ(std::ranges::count_if(taken, [](const auto& act) { return act->GetComponentCount() == 1; }), 100);
}

TEST_F(ActPlayer, FullTemplatePoolEmptiesItselfAndDropsTheNewName) {
    const Bytes file = FileOf(1, {"x"});
    // The act dies with the call and is not freed to the pool, so only the template it leaves can
    // supply components later.
    const auto parse = [&](const std::string& name) {
        auto act = std::make_shared<ZoEEntityAct>();
        act->ActName = name;
        act->ParseAct(ByteView(file), false);
    };
    for (int i = 0; i < 50; ++i)
        parse("act" + std::to_string(i));
    EXPECT_EQ(ZoEEntityAct::GetActInstance("act0")->GetComponentCount(), 1);
    // Fifty names are held at most. The 51st finds the store full, empties it and is not kept
    // itself; the 52nd is stored as usual.
    parse("act50");
    EXPECT_EQ(ZoEEntityAct::GetActInstance("act0")->GetComponentCount(), 0);
    EXPECT_EQ(ZoEEntityAct::GetActInstance("act50")->GetComponentCount(), 0);
    parse("act51");
    EXPECT_EQ(ZoEEntityAct::GetActInstance("act51")->GetComponentCount(), 1);
}

TEST_F(ActPlayer, PooledActForgetsTheTargetsAndFlagsOfItsLastPlay) {
    const auto act = ZoEEntityAct::PlayOn(*owner, "skill", std::nullopt, true, 0, 1, 1);
    resources.Deliver("skill", MakeRef<TextAsset>(FileOf(-1, {"x"}, 0.5f)));
    act->IsHeroSource = true;
    act->IsHitPerformance = true;
    // In its pre-stop phase when its owner goes.
    act->Stop();
    // Destroying the owner sends the act to the pool in the middle of its closing phase.
    owner->OnDestroy();
    EXPECT_FALSE(act->isIgnoreBlock);
    EXPECT_FALSE(act->IsHeroSource);
    EXPECT_FALSE(act->IsHitPerformance);

    owner = std::make_shared<ComponentObject>();
    const auto again = ZoEEntityAct::PlayOn(*owner, "skill", std::nullopt, false, 0, 1, 1);
    ASSERT_EQ(again, act);
    // If the closing phase had survived pooling, the act would be over after 0.5 s. Staying alive
    // for 2 s shows a clean start.
    RunFor(2);
    EXPECT_FALSE(again->LifeOver) << "an endless act ended by itself";
    again->Stop();
    RunFor(0.6);
    EXPECT_TRUE(again->LifeOver) << "without its end offset";
}

TEST_F(ActPlayer, PreloadOnlyActGoesToThePoolWithoutEndingItsComponentsAsAPlay) {
    auto act = ZoEEntityAct::GetActInstance("pre");
    act->ActName = "pre";
    int preloaded = 0;
    act->OnActPreLoadLoaded = [&](const std::shared_ptr<IZoEEntityAct>&) { ++preloaded; };
    act->LoadWithNotPlay();
    ActFileWriter writer(1, 0);
    ZoEActEvent event;
    writer.Add(event);
    resources.Deliver("pre", MakeRef<TextAsset>(writer.Finish()));
    EXPECT_EQ(preloaded, 1);
    EXPECT_FALSE(act->Enable());
    // Preloading switches the act off and destroys its components, yet the event with its end flag
    // unset stays unheard and the act is ready in the pool.
    EXPECT_TRUE(act->GetComponent(0)->IsDestroyed);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_EQ(ZoEEntityAct::GetActInstance("pre"), act);
}

TEST_F(ActPlayer, EditorReadsTheTextFormByClassNames) {
    // The flag is static, so it is set back at the end to keep later tests out of editor mode.
    ZoEActComponent::IsEditorMode = true;
    auto act = std::make_shared<ZoEEntityAct>();
    act->ActName = "text";
    act->ParseAct(std::string(R"({"LifeTime": 2.5, "ListComponent": [
        {"$type": "ZoEngine.Implement.ZoEActEvent", "EventName": "cheer", "TriggerTime": 0}]})"),
                  false);
    ASSERT_EQ(act->GetComponentCount(), 1);
    EXPECT_FLOAT_EQ(act->LifeTime, 2.5f);
    // One unknown class name leaves the act empty; the component of the earlier parse is gone too.
    act->ParseAct(std::string(R"({"ListComponent": [{"$type": "ZoEngine.Implement.Nothing"}]})"));
    EXPECT_EQ(act->GetComponentCount(), 0);
    EXPECT_THAT(log.errors, testing::Contains(testing::HasSubstr("Parse ACT Error:text")));
    ZoEActComponent::IsEditorMode = false;
}

TEST_F(ActPlayer, LoadActSetsMembersByNameAndSkipsWrongValues) {
    auto act = std::make_shared<ZoEEntityAct>();
    act->LoadAct("ZoEngine.Implement.ZoEActEvent",
                 {{"EventName", Value("hello")}, {"TriggerTime", Value(0.5f)}, {"NoSuchMember", Value(3)}});
    // Values of the wrong type are passed over, and the component is still added with its other
    // members at their defaults.
    act->LoadAct("ZoEngine.Implement.ZoEActEvent", {{"EventName", Value(42)}, {"DestoryRun", Value("yes")}});
    act->LoadAct("ZoEngine.Implement.NoSuchClass", {});
    // ActType is a known name but not a component class, so like the unknown class it adds
    // nothing.
    act->LoadAct("ZoEngine.ActType", {});
    ASSERT_EQ(act->GetComponentCount(), 2);
    const auto event = std::dynamic_pointer_cast<ZoEActEvent>(act->GetComponent(0));
    EXPECT_EQ(event->EventName, "hello");
    EXPECT_FLOAT_EQ(event->TriggerTime, 0.5f);
    EXPECT_EQ(log.errors.size(), 2u);
    EXPECT_THROW(act->GetComponent(2), ArgumentOutOfRangeException);
}

TEST_F(ActPlayer, HitStopHoldsEveryActOfTheOwnerForARealTime) {
    auto other = std::make_shared<ZoEEntityAct>();
    other->AddComponent(Event("x", 10));
    owner->AddComponent(other);
    other->Play();
    other->SetActSpeed(1.5f);

    auto act = std::make_shared<ZoEEntityAct>();
    auto stop = std::make_shared<ZoEActPauseEffect>();
    stop->TimeScale = 0;
    stop->TriggerTime = 0.25f;
    stop->LocalLifeTime = 0.5f;
    act->AddComponent(stop);
    owner->AddComponent(act);
    act->Play();
    // The pause fires at 0.25 s and sets both acts to speed 0. Their own clocks then stand still,
    // so only real time can end the hold.
    RunFor(0.3);
    EXPECT_FLOAT_EQ(act->ActSpeed, 0);
    EXPECT_FLOAT_EQ(other->ActSpeed, 0);
    const float frozen = other->LocalTime;
    RunFor(0.1);
    EXPECT_FLOAT_EQ(other->LocalTime, frozen);
    // About 0.6 s have passed. Held at 0.4 s and released by now, the pause treats LocalLifeTime
    // 0.5 as an end time, not as a length from the trigger, which would hold until 0.75 s.
    RunFor(0.2);
    EXPECT_FLOAT_EQ(act->ActSpeed, 1);
    // The other act gets speed 1, not the 1.5 it had before the pause.
    EXPECT_FLOAT_EQ(other->ActSpeed, 1);
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
