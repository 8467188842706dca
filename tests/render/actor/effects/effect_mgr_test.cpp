/*
 * Exercises an effect manager through scripted controllers whose objects record what they are
 * told. A request passes the path check, the overhead budget and the prototype's cap, then gets a
 * controller from the free list or a new one under a fresh guid. Handles pair that controller with
 * its guid, so they can outlive the effect and still tell it from a later one in the same
 * controller. Each manager step books the overhead anew, applies changed quality settings and
 * frees the effects that have ended. The last test uses the game's own controllers to see that
 * their scene objects go with the manager.
 */
#include <algorithm>
#include <unordered_set>

#include "render/actor/effects/effect_ctrl_mirv.h"
#include "render/actor/effects/effect_mgr_base.h"
#include "runtime/scene/component.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/render/scripted_effects.h"
#include "tests/support/runtime_test.h"

namespace velk::Quarv {
namespace {

using test::ScriptedEffectCtrl;
using test::ScriptedEffectLodGroup;
using Flag = EffectCtrlBase::Flag;

class EffectManager : public test::RuntimeTest {
protected:
    // The defaults describe a plain player effect that is subject to the budget and the caps. A
    // life time of 0 sets no limit, so such an effect runs until it is stopped, culled or loses
    // its object.
    EffectHandle Create(const std::string& path, std::uint32_t flag = Flag::IsPlayer, int priority = 15,
                        float lifeTime = 0) {
        CreateEffectParam param;
        param.pathBase = path;
        param.flag = flag;
        param.priority = priority;
        param.lifeTime = lifeTime;
        return mgr.CreateEffectInstH(param);
    }

    // The cast holds only for controllers made by the scripted manager. It also works on the
    // handle of a dead effect, which keeps its controller, and the tests use this to read the
    // record afterwards. Once the controller is reused, the record is that of the new effect.
    static ScriptedEffectLodGroup& Lod(const EffectHandle& handle) {
        return static_cast<ScriptedEffectCtrl&>(*handle.effect).Lod();
    }

    /// One frame of `seconds`, then the manager's step.
    void Frame(double seconds = test::FrameDriver::FRAME) {
        frames.Step(seconds);
        mgr.Update();
    }

    bool Logged(std::string_view text) const {
        return std::ranges::any_of(log.errors, [&](const std::string& line) { return line.find(text) != line.npos; });
    }

    int AliveCount() const {
        int count = 0;
        // Counts by walking, so it sees just what the enumerator yields: a dead effect still
        // waiting to be freed is left out.
        for (EffectEnumerator walk = mgr.GetEffectEnumerator(); walk.MoveNext();)
            ++count;
        return count;
    }

    test::ScriptedEffectMgr mgr;
};

TEST_F(EffectManager, HandsOutGuidsFromTwoAndReusesControllersUnderNewOnes) {
    const EffectHandle first = Create("a.prefab");
    const EffectHandle second = Create("a.prefab");
    EXPECT_EQ(first.guid, 2u);
    EXPECT_EQ(second.guid, 3u);
    EXPECT_EQ(static_cast<EffectCtrlBase*>(first), first.effect.get());

    EXPECT_TRUE(mgr.StopEffect(first.guid, true));
    EXPECT_FALSE(mgr.StopEffect(first.guid, true)) << "a freed guid is no longer known";
    EXPECT_FALSE(first.IsAlive());
    // The controller now runs under guid 4 while the first handle still says 2. The handle has to
    // compare the two, as the controller by itself is alive again.
    const EffectHandle reused = Create("b.prefab");
    EXPECT_EQ(reused.effect, first.effect) << "the freed controller comes back first";
    EXPECT_EQ(reused.guid, 4u);
    EXPECT_FALSE(first.IsAlive()) << "the old handle must not reach the new effect";
    EXPECT_EQ(first.EffectSafe(), nullptr);
    EXPECT_EQ(static_cast<ScriptedEffectCtrl&>(*reused.effect).made, 1) << "its object is reused too";
    EXPECT_EQ(Lod(reused).param.pathBase, "b.prefab");

    // Four entries, of which the first handle comes twice, leave three keys. The first and the
    // reused handle share a controller and differ only in their guids, 2 and 4, so the guid has to
    // be part of the key.
    std::unordered_set<EffectHandle> kept{first, second, reused, first};
    EXPECT_EQ(kept.size(), 3u) << "handles are keys that outlive their effects";
    EXPECT_EQ(mgr.GetEffect(first.guid, false), nullptr);
    EXPECT_EQ(mgr.GetEffect(second.guid, true), second.effect);
}

TEST_F(EffectManager, RefusesEmptyPathsAndGivesTheEmptyHandle) {
    const EffectHandle refused = Create("");
    EXPECT_TRUE(refused.IsEmpty());
    EXPECT_FALSE(refused.IsAlive());
    EXPECT_EQ(mgr.FindProto(""), nullptr);
    EXPECT_FALSE(mgr.StopEffect(12345, true));
}

TEST_F(EffectManager, StopLetsAnEffectWithALiveObjectRunAndKeepsItsOverhead) {
    const EffectHandle effect = Create("a.prefab");
    // Without force, a stop is passed on to the object and the effect ends only when nothing of it
    // is left alive. Until then it keeps its guid and its cost.
    EXPECT_TRUE(mgr.StopEffect(effect.guid, false));
    EXPECT_TRUE(effect.IsAlive());
    EXPECT_EQ(Lod(effect).stops, 1);
    Frame();
    Frame();
    // One effect costs 10. After two frames the total is still 10 and not 20 or more, so each step
    // starts the sum afresh.
    EXPECT_EQ(mgr.OverheadAcc(), 10) << "booked again each frame";

    Lod(effect).endsOnStop = true;
    EXPECT_TRUE(mgr.StopEffect(effect.guid, false));
    EXPECT_FALSE(effect.IsAlive()) << "nothing left alive: released and freed at once";
    EXPECT_EQ(mgr.GetEffect(effect.guid, false), nullptr);
    EXPECT_EQ(mgr.OverheadAcc(), 0);
}

TEST_F(EffectManager, ALifeTimeEndsTheEffectBeforeItsObjectIsUpdatedThatFrame) {
    const EffectHandle effect = Create("a.prefab", Flag::IsPlayer, 15, 2);
    // Three frames of half a second reach 1.5 of the 2 seconds. The fourth reaches 2 exactly and
    // ends the effect before its object is updated, so the object has seen three updates and not
    // four.
    for (int frame = 1; frame <= 3; ++frame)
        Frame(0.5);
    EXPECT_TRUE(effect.IsAlive());
    Frame(0.5);
    EXPECT_FALSE(effect.IsAlive());
    EXPECT_EQ(Lod(effect).updates, 3);
    EXPECT_EQ(effect.effect->GetCurTime(), 2);
    EXPECT_EQ(mgr.GetEffect(effect.guid, false), nullptr) << "freed in the same step";
}

TEST_F(EffectManager, AFullBudgetFirstRaisesTheStartingLevelThenRefuses) {
    // At the default setting a priority 15 request starts at level 0 below 604 booked, at level 1 from 604, at
    // level 2 from 644, and is refused from 684. The ballast books the overhead: its prototype costs that much.
    const std::shared_ptr<EffectProtoBase> ballast = mgr.FindProto("ballast.prefab");
    const struct {
        float booked;
        // The expected starting level; 3 stands for a refused request, since the prototypes have
        // levels 0 to 2.
        int minLod;
    } rows[] = {{603, 0}, {604, 1}, {643, 1}, {644, 2}, {683, 2}, {684, 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.booked);
        // Clears the effects of the row before, and the step then brings the booked total back to
        // zero, so the ballast alone sets it.
        mgr.Release();
        Frame();
        // The same cost at every level, so the booked amount does not depend on the level the
        // ballast starts at. It is marked important so that it gets in whatever its cost.
        ballast->lodOverhead = {row.booked, row.booked, row.booked, row.booked};
        ASSERT_TRUE(Create("ballast.prefab", Flag::IsSelf | Flag::Important).IsAlive());
        ASSERT_EQ(mgr.OverheadAcc(), row.booked);

        // The order matters. The scene effect books nothing, so the probe after it still meets
        // exactly the row's total. The probe books its own cost, which is why the important
        // effect, which ignores the total, comes last.
        const EffectHandle scene = Create("probe.prefab", Flag::IsScene);
        const EffectHandle probe = Create("probe.prefab", Flag::IsPlayer);
        const EffectHandle important = Create("probe.prefab", Flag::IsPlayer | Flag::Important);
        EXPECT_TRUE(important.IsAlive()) << "an important effect passes whatever is booked";
        EXPECT_EQ(Lod(important).param.minLod, 0);
        EXPECT_EQ(Lod(important).param.lodBias, 10);
        if (row.minLod >= 3) {
            EXPECT_FALSE(probe.IsAlive());
            EXPECT_FALSE(scene.IsAlive()) << "scene effects are throttled by the others' overhead";
            continue;
        }
        ASSERT_TRUE(probe.IsAlive());
        EXPECT_EQ(Lod(probe).param.minLod, row.minLod);
        // The cast drops the fraction, which puts the steps at multiples of 4. For 604 booked, 64
        // / 4 - 15 gives an excess of 1 and a bias of 150 / 16, or 9.375. For 643 it is 25 - 15 =
        // 10 and the bias is 6. An excess of 11 moves to level 2, and 21 is refused.
        const int excess = static_cast<int>((row.booked - 540) / 4) - 15;
        EXPECT_FLOAT_EQ(Lod(probe).param.lodBias, row.minLod == 0 ? 10 : 10 * 15.0f / (15 + excess));
        EXPECT_EQ(Lod(scene).param.minLod, Lod(probe).param.minLod);
    }
}

TEST_F(EffectManager, SceneEffectsBookNoOverhead) {
    Create("a.prefab", Flag::IsScene);
    EXPECT_EQ(mgr.OverheadAcc(), 0);
    Create("a.prefab", Flag::IsNPC);
    Create("a.prefab", Flag::IsSelf | Flag::IsScene);
    // The plain scene effect adds nothing and the other two add 10 each. The step that follows
    // must book by the same rule, so the total stays at 20.
    EXPECT_EQ(mgr.OverheadAcc(), 20) << "IsSelf wins over IsScene";
    Frame();
    EXPECT_EQ(mgr.OverheadAcc(), 20);
}

TEST_F(EffectManager, ALimitedPrototypeCapsItsLiveInstances) {
    const std::shared_ptr<EffectProtoBase> proto = mgr.FindProto("capped.prefab");
    proto->limit = 2;
    // The prototype's limit is not the cap itself: the quality group turns 2 into 5 and 1 into 3.
    // A limit of -1 means none and passes through unchanged.
    EXPECT_EQ(mgr.GetSubMgr(QualityType::Others)->CalculateEffectLimit(2), 5);
    EXPECT_EQ(mgr.GetSubMgr(QualityType::Others)->CalculateEffectLimit(1), 3);
    EXPECT_EQ(mgr.GetSubMgr(QualityType::Others)->CalculateEffectLimit(-1), -1);
    std::vector<EffectHandle> live;
    for (int i = 0; i < 5; ++i)
        live.push_back(Create("capped.prefab"));
    EXPECT_FALSE(Create("capped.prefab").IsAlive());
    EXPECT_TRUE(Create("capped.prefab", Flag::IsPlayer | Flag::Important).IsAlive()) << "no cap for important ones";
    // The important effect skips the cap but is still counted, so the count can stand above the
    // cap of 5.
    EXPECT_EQ(mgr.RefCount(*proto), 6);
    // Two have to go before an ordinary request fits again: stopping one would leave 5, which is
    // the full cap, while two leave 4.
    mgr.StopEffect(live[0].guid, true);
    mgr.StopEffect(live[1].guid, true);
    EXPECT_TRUE(Create("capped.prefab").IsAlive());
    EXPECT_EQ(mgr.RefCount(*proto), 5);
    // Releasing everything has to give back each count exactly once. One too few would leave a
    // count above 0, and one too many would log the error checked below.
    mgr.Release();
    EXPECT_EQ(mgr.RefCount(*proto), 0);
    EXPECT_EQ(mgr.FindProto("capped.prefab"), proto) << "prototypes stay";
    EXPECT_FALSE(Logged("proto not referenced"));
}

TEST_F(EffectManager, ReferenceCountErrorsAreLoggedAndLeaveNoEntry) {
    const std::shared_ptr<EffectProtoBase> proto = mgr.FindProto("counted.prefab");
    proto->limit = 1;
    // Nothing has been counted yet, so this is one decrease too many. If it left a count of -1
    // behind, the matched pair that follows would end at -1 and not at 0.
    mgr.DecreaseRefCount(proto);
    EXPECT_TRUE(Logged("proto not referenced: counted.prefab"));
    mgr.IncreaseRefCount(proto);
    mgr.DecreaseRefCount(proto);
    EXPECT_EQ(mgr.RefCount(*proto), 0);

    // Callers may change a prototype while its instances live.
    const EffectHandle counted = Create("counted.prefab");
    proto->limit = -1;
    // The effect was counted when it started, so its end has to give the count back although the
    // prototype no longer has a limit. Going by the present limit would leave a stale 1.
    mgr.StopEffect(counted.guid, true);
    EXPECT_EQ(mgr.RefCount(*proto), 0) << "a lifted limit still gives the count back";
    const EffectHandle uncounted = Create("counted.prefab");
    // The reverse case: the effect started without being counted and a limit appears while it
    // lives. Its end must not take anything off the count.
    proto->limit = 1;
    mgr.StopEffect(uncounted.guid, true);
    EXPECT_EQ(mgr.RefCount(*proto), 0);
    EXPECT_TRUE(Create("counted.prefab").IsAlive()) << "the cap was not used up";
}

TEST_F(EffectManager, AQualityChangeReachesEveryLiveEffectOnceOnTheNextStep) {
    const EffectHandle self = Create("a.prefab", Flag::IsSelf);
    const EffectHandle scene = Create("a.prefab", Flag::IsScene);
    const EffectHandle important = Create("a.prefab", Flag::IsNPC | Flag::Important);
    mgr.SetQualityLodSettings(QualityType::Self, 1, 0, 5);
    mgr.SetQualityLimitCount(QualityType::Others, 10);
    // No group has the value 7, so the setting has nowhere to go and the call must leave the
    // others as they are.
    mgr.SetQualityLodSettings(static_cast<QualityType>(7), 1, 0, 5);
    EXPECT_EQ(mgr.GetSubMgr(static_cast<QualityType>(7)), nullptr);
    Frame();
    // Two groups were changed, yet each effect is updated once, even the scene effect whose group
    // was left alone. One pass serves all the changes made since the last step.
    for (const EffectHandle* effect : {&self, &scene, &important})
        EXPECT_EQ(Lod(*effect).lodUpdates, 1);
    EXPECT_EQ(Lod(self).param.minLod, 1);
    EXPECT_EQ(Lod(self).param.lodBias, 5);
    EXPECT_EQ(Lod(scene).param.minLod, 0) << "other groups keep their own setting";
    Frame();
    EXPECT_EQ(Lod(self).lodUpdates, 1) << "the marks were cleared";
    EXPECT_FALSE(mgr.GetSubMgr(QualityType::Self)->QualitySettingDirty());

    // Level 4 lies beyond the last level, 2. A new important effect would be clamped to 2 at its
    // start, but one already running takes the level as it is: the first step applies it and the
    // next one ends the effect.
    mgr.SetQualityLodSettings(QualityType::Others, 4, 0, 10);
    Frame();
    EXPECT_EQ(Lod(important).param.minLod, 4) << "re-applied quality is not clamped for important effects";
    Frame();
    EXPECT_FALSE(important.IsAlive()) << "and culls them";
}

TEST_F(EffectManager, HidingReasonsAreKeptApartAndTheObjectSeesOnlyChanges) {
    const EffectHandle effect = Create("a.prefab");
    EffectCtrlBase& ctrl = *effect.effect;
    ctrl.SetVisible(false, EffectCtrlBase::Default);
    ctrl.SetVisible(false, EffectCtrlBase::Custom1);
    // Takes back only one of the two reasons, so the effect stays hidden for the other. It shows
    // again when the last reason is gone.
    ctrl.SetVisible(true, EffectCtrlBase::Default);
    EXPECT_FALSE(Lod(effect).shown);
    EXPECT_FALSE(ctrl.IsVisible(EffectCtrlBase::All));
    EXPECT_TRUE(ctrl.IsVisible(EffectCtrlBase::Default));
    ctrl.SetVisible(true, EffectCtrlBase::Custom1);
    EXPECT_TRUE(Lod(effect).shown);
    // Four calls, but the object is told twice: once when the first reason hides it and once when
    // the last one is taken back.
    EXPECT_EQ(Lod(effect).visibleChanges, 2);

    mgr.StopEffect(effect.guid, true);
    ctrl.SetVisible(false, EffectCtrlBase::Default);
    EXPECT_EQ(Lod(effect).visibleChanges, 2) << "a dead controller only remembers";
    EXPECT_FALSE(ctrl.IsVisible(EffectCtrlBase::Default));
    // This start takes the same controller from the free list, so the reason noted while it was
    // dead must have been cleared for the new effect.
    const EffectHandle next = Create("a.prefab");
    EXPECT_TRUE(next.effect->IsVisible(EffectCtrlBase::All)) << "until its next start";
}

TEST_F(EffectManager, ADeadControllerAnswersWithNothing) {
    const EffectHandle effect = Create("a.prefab");
    mgr.StopEffect(effect.guid, true);
    const LodCommonTransformParam placement = effect.effect->GetTransformParams();
    EXPECT_FALSE(placement.parent);
    EXPECT_EQ(placement.pos, Vector3::Zero());
    EXPECT_EQ(placement.scale, Vector3::Zero());
    // The rotation is all zeros and not the identity, whose w would be 1, so a caller must not use
    // this placement as if it were a real one.
    EXPECT_EQ(placement.rotation.w, 0);
    EXPECT_EQ(effect.effect->TargetLodShow(), -1);
    EXPECT_FALSE(effect.effect->GetCurGameObject());
    // The speed does not reach the object, which keeps its 1, so the controller's next effect does
    // not inherit it.
    effect.effect->SetSpeed(3);
    EXPECT_EQ(Lod(effect).speed, 1);
}

TEST_F(EffectManager, AnEffectReleasedWhileCulledGivesBackNoOverhead) {
    const EffectHandle culled = Create("a.prefab", Flag::IsSelf);
    const EffectHandle shown = Create("a.prefab", Flag::IsSelf);
    // A target level of 3 is past the last level and means culled. Such an effect has no cost to
    // give back, so its release leaves the total at 20, while the shown one takes 10 off.
    Lod(culled).target = 3;
    culled.effect->Release();
    EXPECT_EQ(mgr.OverheadAcc(), 20);
    shown.effect->Release();
    EXPECT_EQ(mgr.OverheadAcc(), 10);
    shown.effect->Release();
    EXPECT_EQ(mgr.OverheadAcc(), 10) << "a second release changes nothing";
}

TEST_F(EffectManager, AnObjectDestroyedElsewhereEndsItsEffectAndIsMadeAgain) {
    const EffectHandle effect = Create("a.prefab");
    // Destroys the object behind the manager's back. The controller finds out in the next step,
    // ends its effect and returns to the free list without an object, so its next start has to
    // make a second one.
    DestroyNow(Ref<Object>(&Lod(effect)));
    Frame();
    EXPECT_FALSE(effect.IsAlive());
    EXPECT_EQ(AliveCount(), 0);
    const EffectHandle next = Create("a.prefab");
    EXPECT_EQ(next.effect, effect.effect);
    EXPECT_EQ(static_cast<ScriptedEffectCtrl&>(*next.effect).made, 2);
    EXPECT_TRUE(next.IsAlive());
}

TEST_F(EffectManager, EffectsEndedAndStartedDuringTheStepAreFreedOnce) {
    // The first dies in its step; the second's step then frees it again by guid and starts a new effect, which
    // takes its controller. The step must not free that controller a second time.
    const EffectHandle dying = Create("a.prefab");
    const EffectHandle busy = Create("a.prefab");
    // Marks the first effect as culled, so it dies in its own part of the step, before the second
    // effect's update runs.
    Lod(dying).target = 3;
    EffectHandle started;
    Lod(busy).onUpdate = [&] {
        Lod(busy).onUpdate = nullptr;
        mgr.StopEffect(dying.guid, true);
        started = Create("b.prefab");
    };
    Frame();
    ASSERT_TRUE(started.IsAlive());
    EXPECT_EQ(started.effect, dying.effect);
    EXPECT_EQ(mgr.GetEffect(started.guid, true), started.effect);
    // Two more requests are needed to expose a duplicate on the free list: the first would receive
    // the controller of the started effect if it were still listed, and the second would share one
    // with the first.
    const EffectHandle other = Create("c.prefab");
    const EffectHandle another = Create("c.prefab");
    EXPECT_NE(other.effect, started.effect);
    EXPECT_NE(another.effect, other.effect) << "no controller is on the free list twice";
    // The busy effect, the one it started and the two just made; the dying one is gone.
    EXPECT_EQ(AliveCount(), 4);
}

TEST_F(EffectManager, TheEnumeratorSkipsTheDeadAndReleaseEmptiesTheMap) {
    std::vector<EffectHandle> live;
    for (int i = 0; i < 4; ++i)
        live.push_back(Create("a.prefab", i % 2 ? Flag::IsSelf : Flag::IsScene));
    // Releases the controller directly and runs no manager step, so the enumerator has to pass
    // over a dead effect by itself.
    live[1].effect->Release();
    EXPECT_EQ(AliveCount(), 3);
    EffectEnumerator walk = mgr.GetEffectEnumerator();
    // Starting a walk over is not supported: the call logs an error, and a second walk needs a new
    // enumerator.
    walk.Reset();
    EXPECT_TRUE(Logged("Not Implement"));

    mgr.Release();
    EXPECT_EQ(AliveCount(), 0);
    for (const EffectHandle& handle : live) {
        EXPECT_FALSE(handle.IsAlive());
        EXPECT_EQ(mgr.GetEffect(handle.guid, false), nullptr);
    }
    EXPECT_EQ(mgr.OverheadAcc(), 0);
    EXPECT_TRUE(Create("a.prefab").IsAlive()) << "a released manager stays usable";
}

TEST_F(EffectManager, ImportantEffectsStartAtTheGroupsLevelWithinTheirLevels) {
    mgr.SetQualityLodSettings(QualityType::Others, 4, 0, 1);
    const EffectHandle important = Create("a.prefab", Flag::IsPlayer | Flag::Important);
    ASSERT_TRUE(important.IsAlive());
    // The group asks for level 4, but the prototype ends at level 2. Starting at 4 would cull the
    // effect at once, so the start clamps the level, unlike a later change of the quality.
    EXPECT_EQ(Lod(important).param.minLod, 2) << "clamped to the last level";
    EXPECT_EQ(Lod(important).param.lodDistance, EffectMgrBase::DefaultLodNoDistance);
    // With no levels at all there is nothing to clamp to, so even an important request is refused.
    mgr.FindProto("empty.prefab")->lodCount = 0;
    EXPECT_FALSE(Create("empty.prefab", Flag::IsPlayer | Flag::Important).IsAlive());
    // A negative approximate time marks a prototype that loops, and the effect's flags receive
    // this at its start.
    mgr.FindProto("loop.prefab")->approximateTime = -1;
    const EffectHandle loop = Create("loop.prefab", Flag::IsPlayer | Flag::Important);
    EXPECT_TRUE(loop.effect->GetFlag() & Flag::IsLoop) << "looping prototypes mark their effects";
    EXPECT_EQ(Lod(Create("far.prefab", Flag::IsScene | Flag::IgnoreDistance)).param.lodDistance,
              EffectMgrBase::DefaultLodNoDistance);
}

TEST_F(EffectManager, AManagerThatGoesTakesItsEffectsObjectsWithIt) {
    // The game's controllers, each with an object of its own in the scene.
    struct Owner final : EffectMgrBase {
        std::shared_ptr<EffectCtrlBase> CreateEffectCtrl() override { return std::make_shared<EffectCtrlMirv>(this); }
    };
    std::vector<Ref<SceneObject>> objects;
    {
        Owner owner;
        const EffectHandle running =
            owner.CreateEffectInstH({.pathBase = "a.prefab", .flag = Flag::IsPlayer, .priority = 15});
        const EffectHandle spare =
            owner.CreateEffectInstH({.pathBase = "b.prefab", .flag = Flag::IsPlayer, .priority = 15});
        ASSERT_TRUE(running.effect && spare.effect);
        // Takes the scene objects while both effects are alive. The cast to a reference throws if
        // an effect object is no component, so a wrong type fails here and not later.
        for (const EffectHandle& handle : {running, spare})
            objects.push_back(dynamic_cast<Component&>(*handle.effect->Effect()).GetSceneObject());
        // Puts the second controller on the free list, so the manager goes with one running and
        // one spare controller and has to clean up both.
        owner.StopEffect(spare.guid, true);
    }
    // The handles left their scope before the manager did, so the test holds no controller any
    // more. The step then completes the destruction of the scene objects.
    frames.Step();
    EXPECT_FALSE(objects[0]) << "the running effect's object";
    EXPECT_FALSE(objects[1]) << "the spare effect's object";
}

}  // namespace
}  // namespace velk::Quarv
