/*
 * Drives Main frame by frame and checks the order of its loop and what an exception in it costs.
 * Modules, queued actions and looper callbacks append words to one string, which Frame takes out
 * after a step, so an expected string gives the exact order of calls. Device and clock are
 * scripted, and time passes as the frames are stepped, 1/32 second each. The module manager is
 * shared between tests, so the fixture takes its own modules out again.
 */
#include "app/main/main.h"

#include <thread>

#include "app/events/common.h"
#include "app/events/hero.h"
#include "app/main/game_looper.h"
#include "app/modules/game_state.h"
#include "app/modules/main_hero_mod.h"
#include "app/modules/module_mgr.h"
#include "platform/platform_sdk.h"
#include "runtime/android/permissions.h"
#include "runtime/input/input.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/kept_globals.h"
#include "tests/support/recording_java.h"
#include "tests/support/runtime_test.h"
#include "tests/support/scripted_device.h"

namespace velk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::string calls;

// Only the pointer is captured, so the text must outlive the action, as a literal does.
Action<> Noting(const char* text) {
    return [text] { calls += text; };
}

struct Module : ZoEModule {
    explicit Module(std::string moduleName) : name(std::move(moduleName)) {}

    void Note(const char* hook) {
        calls += name + hook;
        // The action is taken out before it runs, so it runs once even if it throws.
        if (const Action<> action = std::exchange(next, {}))
            action();
    }

    void Start() override { Note(".start "); }
    void Update() override { Note(".update "); }
    void Clear() override { Note(".clear "); }
    void Dispose() override { Note(".dispose "); }

    std::string name;
    /// Runs inside the next hook.
    Action<> next;
};

class MainLoop : public test::RuntimeTest {
protected:
    MainLoop() { main->modMgr = &modules; }
    // The manager holds the modules by address, so they must leave it before the members are
    // destroyed. Words noted by their disposal are cleared last, so the next test starts with
    // none.
    ~MainLoop() override {
        modules.RemoveModule(a);
        modules.RemoveModule(b);
        calls.clear();
    }

    std::string Frame() {
        frames.Step();
        return std::exchange(calls, {});
    }

    // Modules are updated in the NORMAL state and when enabled, so both are set up here.
    void Run(std::initializer_list<Module*> added) {
        GameState::CurrentState = States::NORMAL;
        for (Module* module : added) {
            module->SetEnable(true);
            modules.AddModule(*module);
        }
    }

    test::ScriptedDevice device;
    ModuleMgr& modules = ModuleMgr::Inst();
    Module a{"a"}, b{"b"};
    Ref<Main> main = SceneObject::Create()->AddComponent<Main>();
    const test::KeptGlobals kept{GameState::CurrentState, Functions::Common::NextFrameExecute};
};

TEST_F(MainLoop, AStepRunsTheOneShotThenTheModulesThenTheWholeQueue) {
    Run({&a});
    Functions::Common::NextFrameExecute += [] {
        calls += "once ";
        Functions::Common::NextFrameExecute += Noting("again ");
    };
    // Queued from a second thread and joined, so that all three actions are waiting, in this
    // order, before the frame begins.
    std::jthread([] {
        Main::RunOnMainThread([] { throw IOException("queued failure"); });
        Main::RunOnMainThread([] { Main::RunOnMainThread(Noting("nested ")); });
        Main::RunOnMainThread(Noting("queued "));
    }).join();

    // An action queued while the queue is being emptied still runs in this frame, after those
    // already waiting. A one-shot added by a one-shot waits for the next frame.
    EXPECT_EQ(Frame(), "once a.update queued nested ");
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("queued failure")));
    EXPECT_EQ(Frame(), "again a.update ");
}

TEST_F(MainLoop, AFailingUpdateCostsOneFrameAndAFailingStartOneModule) {
    Run({&a, &b});
    a.next = [] { throw IOException("update"); };
    Main::RunOnMainThread(Noting("queued "));
    // The exception ends the frame's work: b and the queue get no turn. The queued action is not
    // lost and runs in the next frame.
    EXPECT_EQ(Frame(), "a.update ");
    EXPECT_EQ(Frame(), "a.update b.update queued ");

    a.next = [] { throw IOException("start"); };
    modules.Start();
    // Starting guards each module by itself, so b starts although a has failed.
    EXPECT_EQ(calls, "a.start b.start ");
    EXPECT_THAT(log.errors, ElementsAre("IOException: update", testing::StartsWith("start\n")));
}

TEST_F(MainLoop, ModulesChangedDuringAPassChangeAfterIt) {
    Run({&a});
    b.SetEnable(true);
    a.next = [&] {
        modules.RemoveModule(a);
        modules.AddModule(b);
    };
    // The running pass keeps the set of modules it began with; b takes the place of a from the
    // next frame on.
    EXPECT_EQ(Frame(), "a.update ");
    EXPECT_EQ(Frame(), "b.update ");

    // a is already out, so removing it again notes nothing.
    modules.RemoveModule(a);
    modules.RemoveModule(b);
    EXPECT_EQ(Frame(), "b.dispose ");
}

TEST_F(MainLoop, OnlyTheLastStateOfAFrameReachesTheModules) {
    modules.AddModule(a);
    a.SetEnable(true);
    EXPECT_EQ(Frame(), "");

    // Both states are entered within one frame, and just NORMAL takes effect.
    GameState::EnterState(States::LOGIN);
    GameState::EnterState(States::NORMAL);
    EXPECT_EQ(Frame(), "a.update ");

    GameState::EnterState(States::SWITCHROLES);
    GameState::EnterState(States::CREATEROLE);
    // Two changes in one frame clear the module once, and with NORMAL left it is no longer
    // updated.
    EXPECT_EQ(Frame(), "a.clear ");
    // Entering the state already in force is no change, so nothing is cleared again.
    GameState::EnterState(States::CREATEROLE);
    EXPECT_EQ(Frame(), "");
}

TEST_F(MainLoop, TheNetworkIsLookedAtOnceASecond) {
    std::vector<bool> reports;
    Events::Common::OnNetworkOnline += [&](bool online) { reports.push_back(online); };
    main->initSDK = true;
    main->NetworkType = 2;

    device.reachability = Reachability::None;
    frames.RunFor(0.5);
    // The connection is back before the look at the end of the second, so this short loss is never
    // reported.
    device.reachability = Reachability::LocalNetwork;
    frames.RunFor(0.5);
    // One second of frames of 1/32 second each.
    EXPECT_EQ(main->LastFPS(), 32);

    device.reachability = Reachability::None;
    // The wall clock jumps back, which must not hold up the next look. The loss then lasts 3
    // seconds but is reported once, when it is first seen.
    frames.clock.SetUtcNow({2000, 1, 1});
    frames.RunFor(3);
    EXPECT_THAT(reports, ElementsAre(false));
}

TEST_F(MainLoop, TheSdkLearnsTheDevicesStatusAtTheStartOfEachMinute) {
    const auto sdk = ZoEGame::PlatformSDK::Instance();
    device.battery = {0.5f, BatteryStatus::Discharging};
    frames.RunFor(1);
    EXPECT_EQ(sdk->batteryData, 50);
    EXPECT_EQ(sdk->batteryStatus, 2);

    device.battery.level = 0.25f;
    // The runs end at 59.5, 60.5 and 61.5 seconds. Only the middle one crosses into a new minute,
    // so it alone brings a new level, 25; the full battery set afterwards goes unseen.
    frames.RunFor(58.5);
    EXPECT_EQ(sdk->batteryData, 50);
    frames.RunFor(1);
    EXPECT_EQ(sdk->batteryData, 25);

    device.battery.level = 1;
    frames.RunFor(1);
    EXPECT_EQ(sdk->batteryData, 25);
}

TEST_F(MainLoop, HoldingTheBackKeyAsksForTheExitOnce) {
    test::RecordingJava java;
    Input::Push(Input::KeyChange{Key::Escape, true});
    // The key is never released, so it stays down for all 16 frames, yet Java gets a single
    // request.
    frames.RunFor(0.5);
    EXPECT_THAT(java.Take(), testing::Contains(HasSubstr("QM_ExitGame")).Times(1));
}

TEST_F(MainLoop, ThePermissionCheckIsTrueWhenOneIsMissing) {
    // Refuses just the permissions whose names end in LOCATION; one refusal is enough to turn the
    // result to true.
    struct AllButLocation final : Permissions {
        bool IsGranted(const std::string& permission) override { return !permission.ends_with("LOCATION"); }
        void Request(const std::vector<std::string>&) override {}
    } permissions;

    EXPECT_FALSE(Main::JiGuangPermissionCheack());
    const Permissions::Scope scope(permissions);
    EXPECT_TRUE(Main::JiGuangPermissionCheack());
}

TEST_F(MainLoop, LooperCallbacksAreHeldOnceAndChangeBetweenPasses) {
    GameLooper& looper = *GameLooper::Inst;
    const Action<> x = Noting("x "), y = Noting("y ");
    const Action<> changer = [&] {
        looper.RemoveUpdate(x);
        looper.RegisterUpdate(y);
        throw IOException("looper");
    };
    // The second x is not stored and the empty action is ignored, so the single removal below
    // takes x out completely.
    for (const Action<>& action : {changer, x, x, Action<>()})
        looper.RegisterUpdate(action);
    looper.RemoveUpdate(x);
    looper.RegisterUpdate(x);
    looper.RegisterLateUpdate(Noting("late "));

    // changer runs first and throws after its changes. This pass still calls x and not yet y, and
    // the late callbacks follow despite the exception. It throws again in the next frame, which
    // makes two errors.
    EXPECT_EQ(Frame(), "x late ");
    EXPECT_EQ(Frame(), "y late ");
    EXPECT_THAT(log.errors, testing::SizeIs(2));
}

TEST_F(MainLoop, ALooperCallbackMayClearTheLooper) {
    // The callback clears the looper that is calling it and then reads its captured text, so the
    // looper must keep the callable alive until it returns. The text is long enough to live on the
    // heap, and its last character is what gets noted.
    GameLooper::Inst->RegisterUpdate([text = std::string(64, 'c')] {
        GameLooper::Clear();
        GameLooper::Inst->RegisterUpdate(Noting("new "));
        calls += text.substr(63);
    });
    GameLooper::Inst->RegisterUpdate(Noting("dropped "));
    // Clearing also ends the running pass for the callbacks behind it; the one registered after
    // the clearing begins in the next frame.
    EXPECT_EQ(Frame(), "c");
    EXPECT_EQ(Frame(), "new ");
}

TEST_F(MainLoop, TheHeroIsAPassengerOnlyOnAVehicle) {
    // This check alone is not enough: the hero also needs a vehicle id.
    Functions::Hero::CheckVehiclePassenger += [] { return true; };
    EXPECT_FALSE(MainHeroMod::Inst().IsVehiclePassenger());
    MainHeroMod::Inst().VehicleId = 7;
    EXPECT_TRUE(MainHeroMod::Inst().IsVehiclePassenger());
}

}  // namespace
}  // namespace velk
