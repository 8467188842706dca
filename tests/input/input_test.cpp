/*
 * Drives the input module with synthetic touches in a started engine and checks what it raises:
 * move start and end, camera-relative directions, and taps and clicks with the picked actor's id.
 * The fixture builds the world and the joystick window, then subscribes handlers that write to
 * notes and moves. Frame pushes a touch, steps the engine and updates the module, after which
 * tests read the trace with TakeNotes. Two tests without the fixture cover the tilt curve and an
 * event changed from several threads.
 */
#include "app/events/input.h"

#include <atomic>
#include <thread>
#include <vector>

#include "app/events/common.h"
#include "app/events/hero.h"
#include "app/modules/game_state.h"
#include "camera/main_camera_flag.h"
#include "camera/zoe_camera.h"
#include "config/sqlite_load.h"
#include "config/tables/conf_param.h"
#include "config/writer/config_writer.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "input/input_manager.h"
#include "input/input_mod.h"
#include "input/joystick.h"
#include "input/pick_markers.h"
#include "input/vorn_joystick.h"
#include "runtime/gestures/gesture_recognizer.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/instantiate.h"
#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/canvas/ui_rect.h"
#include "runtime/ui/events/event_system.h"
#include "tests/support/engine/packed_world.h"
#include "tests/support/kept_globals.h"
#include "tests/support/ui/touch_test.h"
#include "ui/controls/lazy_load_image.h"

namespace velk::ZoEGame {
namespace {

using testing::ElementsAre;
using Utils::InputManager;

/// The joystick's window as a game ships it: a canvas with the control (base, thumb and ride images) on the left
/// and its touch area beside it.
Ref<SceneObject> JoystickTemplate() {
    const Ref<SceneObject> root = SceneObject::CreateTemplate("JoystickUI");
    const Ref<SceneObject> canvas = SceneObject::Create("Canvas", root->GetTransform());
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    const Ref<UiRect> control = UiRect::Create("Joystick", canvas->GetTransform());
    control->SetSizeDelta({100, 100});
    control->GetSceneObject()->AddComponent<ZoGUI::LazyLoadImage>();
    control->GetSceneObject()->AddComponent<VornJoystick>()->useFixedUpdate = false;
    const Ref<UiRect> thumb = UiRect::Create("Thumb", control);
    thumb->SetSizeDelta({40, 40});
    thumb->GetSceneObject()->AddComponent<ZoGUI::LazyLoadImage>();
    UiRect::Create("Ride", thumb)->GetSceneObject()->AddComponent<ZoGUI::LazyLoadImage>();
    const Ref<UiRect> area = UiRect::Create("JoystickArea", canvas->GetTransform());
    // The area spans the left half of the canvas: drags from x = 100 start on it, while taps at x
    // = 300 go to the scene.
    area->SetAnchors({0, 0}, {0.5f, 1});
    area->SetOffsets({0, 0}, {0, 0});
    area->GetSceneObject()->AddComponent<Image>()->SetColor({1, 1, 1, 0});
    return root;
}

/// A started engine root with its main camera at the origin looking along z, a hero, an actor straight ahead at
/// (2.9, 0, 10), which a tap at (300, 200) hits, and the input module set up on the joystick's window.
class InputModule : public test::TouchTest, protected test::PackedWorld {
protected:
    InputModule() {
        content.Write("units/box.prefab", R"({"name": "Box"})");
        Pack();
        bool ready = false;
        Start([&] { ready = true; });
        EXPECT_TRUE(frames.RunUntil([&] { return ready; }, test::FrameDriver::FRAME));
        camera = SceneObject::Create("Main Camera")->AddComponent<Camera>();
        camera->GetSceneObject()->AddComponent<ZoEngine::MainCameraFlag>();
        actor = SceneObject::Create("Actor");
        // 26 is one of the pickable layers; off them a tap reports id 0.
        actor->SetLayer(26);
        actor->GetTransform()->SetPosition({2.9f, 0, 10});
        actor->AddComponent<BoxCollider>();
        actor->AddComponent<ActorObjectID>()->ID = 42;
        GameState::CurrentState = States::NORMAL;
        ConfigWriter tables;
        // The first value sets how far a ride button steers, the second where the end of the
        // preload puts the joystick. The tables are loaded before the module is set up.
        tables.Add<ConfParam>({{"RIDECONTEST_SWERVE_SCALE", "2"}, {"JOYSTICK_ANCHOR_OFFSET", "30,40"}});
        SQLiteLoad::OnLoadFileFromStreamingAsset(tables.ToBytes());

        window = Instantiate(JoystickTemplate());
        stick = module.InitInputMod(window);
        ZoEngine::ZoERoot::SceneImp()->OnEnter();
        ZoEngine::ZoERoot::SceneImp()->SetHero(ZoEngine::ZoERoot::SceneImp()->AddEntity("box.prefab"));
        Events::Hero::OnHeroCreated.SafeInvoke();
        // Subscribing last keeps events raised by the setup out of the notes.
        Listen();
    }

    ~InputModule() override {
        // The module outlives the fixture, so it has to let go of this window and world here,
        // before the base classes are destroyed.
        module.Dispose();
        SQLiteLoad::CloseSQLite();
    }

    void Listen() {
        Events::Input::OnInputMoveStart += [this] { notes.push_back("start"); };
        Events::Input::OnInputMoveEnd += [this] { notes.push_back("end"); };
        Events::Input::OnJoystickMove += [this](Vector2 direction) { moves.push_back(direction); };
        Events::Input::OnTouchClickInScene +=
            [this](std::int64_t id, float, float) { notes.push_back("tap " + std::to_string(id)); };
        Events::Input::OnTouchUp += [this](const Gesture&) { notes.push_back("up"); };
        Events::Input::OnTouchClick +=
            [this](std::int64_t id, Vector2, Vector2) { notes.push_back("click " + std::to_string(id)); };
    }

    /// A frame of the game: the engine, then the module's update.
    void Frame(TouchPhase phase, Vector2 at) {
        Input::Push(Touch{0, phase, at});
        // The engine steps first, so that the touch is handled before the module updates in the
        // same frame.
        frames.Step();
        module.Update();
    }

    void Idle(int count) {
        for (int i = 0; i < count; ++i) {
            frames.Step();
            module.Update();
        }
    }

    InputMod& module = InputMod::Inst();
    Ref<Camera> camera;
    Ref<SceneObject> actor;
    Ref<SceneObject> window;
    std::shared_ptr<Utils::Joystick> stick;
    std::vector<Vector2> moves;
    // Declared after module, because the initializer reads module.InputType, and built before the
    // constructor body adds a handler. The handlers capture this, so they must not stay in these
    // global events past the fixture.
    const test::KeptGlobals kept{Events::Input::OnInputMoveStart, Events::Input::OnInputMoveEnd,
                                 Events::Input::OnJoystickMove,   Events::Input::OnTouchClickInScene,
                                 Events::Input::OnTouchUp,        Events::Input::OnTouchClick,
                                 GameState::CurrentState,         module.InputType};
};

TEST_F(InputModule, ADragOnTheJoystickAreaStartsAMoveGivesCameraRelativeUnitDirectionsAndEndsIt) {
    ASSERT_TRUE(stick);
    EXPECT_EQ(stick->Name(), "JoystickMain");
    Frame(TouchPhase::Began, {100, 100});
    Frame(TouchPhase::Moved, {120, 100});
    Frame(TouchPhase::Moved, {160, 100});
    EXPECT_EQ(TakeNotes(), "start");
    // Drops the directions sent during the drag, so the count below covers just the three idle
    // frames.
    moves.clear();
    Idle(3);
    ASSERT_EQ(moves.size(), 3u) << "every frame while the stick is held";
    for (const Vector2 direction : moves)
        EXPECT_LE(Vector2::Distance(direction, Vector2{-1, 0}), 1e-5f) << "x is mirrored, the length is 1";

    camera->GetTransform()->SetRotation(Quaternion::Euler({0, 90, 0}));
    // The finger is now 60 right and 60 up from where it went down: (0.7071, 0.7071), mirrored to
    // (-0.7071, 0.7071), which a camera turned by 90 degrees makes (0.7071, 0.7071). The tolerance
    // is wider because 0.7071 is rounded.
    Frame(TouchPhase::Moved, {160, 160});
    moves.clear();
    Idle(1);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_LE(Vector2::Distance(moves[0], Vector2{0.7071f, 0.7071f}), 1e-3f) << "turned with the camera";

    Frame(TouchPhase::Ended, {160, 160});
    moves.clear();
    Idle(2);
    EXPECT_EQ(TakeNotes(), "end");
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(module.mDirection, Vector2::Zero());
}

TEST_F(InputModule, ATapOnAnActorReportsItsIdAndOneOnNothingReportsNone) {
    Frame(TouchPhase::Began, {300, 200});
    Frame(TouchPhase::Ended, {300, 200});
    Idle(1);
    EXPECT_EQ(TakeNotes(), "tap 42 up click 42");
    // The actor stays in place and only its layer changes; the tap is still raised, with id 0.
    actor->SetLayer(3);
    Frame(TouchPhase::Began, {300, 200});
    Frame(TouchPhase::Ended, {300, 200});
    Idle(1);
    EXPECT_EQ(TakeNotes(), "tap 0 up click 0") << "off the pick layers";
}

TEST_F(InputModule, SettingUpAgainAfterADisposeFiresEachSlotOnce) {
    // Sets up twice more, once after a Dispose and once on top of a live setup. A handler left
    // over from either would double entries in the notes.
    module.Dispose();
    stick = module.InitInputMod(window);
    ZoEngine::ZoERoot::SceneImp()->OnEnter();
    Events::Hero::OnHeroCreated.SafeInvoke();
    stick = module.InitInputMod(window);
    Frame(TouchPhase::Began, {300, 200});
    Frame(TouchPhase::Ended, {300, 200});
    Idle(1);
    EXPECT_EQ(TakeNotes(), "tap 42 up click 42");
    Frame(TouchPhase::Began, {100, 100});
    Frame(TouchPhase::Moved, {160, 100});
    Frame(TouchPhase::Ended, {160, 100});
    Idle(1);
    EXPECT_EQ(TakeNotes(), "start end");
}

TEST_F(InputModule, WhileTheJoystickIsHiddenByRequestItsInputIsIgnored) {
    module.SetJoyStickEffect("Dialog", false);
    EXPECT_TRUE(InputManager::Inst().NeedHideJoyStick);
    Frame(TouchPhase::Began, {100, 100});
    Frame(TouchPhase::Moved, {160, 100});
    Idle(2);
    EXPECT_EQ(TakeNotes(), "");
    // The finger is lifted before the joystick is shown again, so no held touch carries over.
    Frame(TouchPhase::Ended, {160, 100});
    // Requests are not kept per name: a show by Other lifts the hide by Dialog.
    module.SetJoyStickEffect("Other", true);
    EXPECT_FALSE(InputManager::Inst().NeedHideJoyStick);
    EXPECT_TRUE(InputManager::Inst().GetMainJoyStickVisible());
}

TEST_F(InputModule, PicksPreferActorsAndFindMountsByTheirOwners) {
    const Ref<SceneObject> scenery = SceneObject::Create("Rock");
    const Ref<SceneObject> mount = SceneObject::Create("Horse");
    mount->AddComponent<MountObjectID>()->OwnerID = 7;
    const Ref<SceneObject> objects[] = {scenery, mount, actor};
    // The actor wins although it is last in the list, so the order does not decide between kinds.
    EXPECT_EQ(module.OnCustomGetPickedObj(objects), actor);
    const Ref<SceneObject> withoutActor[] = {scenery, mount};
    // A mount stands for its owner: nothing here has id 7, so the answer is null and not the
    // horse.
    EXPECT_FALSE(module.OnCustomGetPickedObj(withoutActor)) << "the owner is not found";
    const Ref<SceneObject> onlyScenery[] = {scenery};
    EXPECT_FALSE(module.OnCustomGetPickedObj(onlyScenery));
}

TEST_F(InputModule, PickLayersMultiTouchLocksAndGlobalClicks) {
    const std::uint32_t mask = InputManager::Inst().PickableLayers();
    EXPECT_EQ(mask, (1u << 26) | (1u << 27) | (1u << 8));
    // The layer number wraps at 32, so 56 means bit 24.
    module.SetPickableLayers(24 + 32, true);
    EXPECT_EQ(InputManager::Inst().PickableLayers(), mask | (1u << 24));
    module.SetPickableLayers(24, false);
    EXPECT_EQ(InputManager::Inst().PickableLayers(), mask);

    module.LockMultiTouch("a");
    module.LockMultiTouch("b");
    module.LockMultiTouch("");
    // Locks are held by name: b keeps multi-touch off after a is released, and c, which holds
    // none, changes nothing.
    module.UnlockMultiTouch("a");
    module.UnlockMultiTouch("c");
    EXPECT_FALSE(Input::multiTouchEnabled);
    module.UnlockMultiTouch("b");
    EXPECT_TRUE(Input::multiTouchEnabled);

    int begun = 0, ended = 0;
    const InputMod::ClickCallback begin = [&](const Ref<SceneObject>&) { ++begun; };
    const InputMod::ClickCallback end = [&](const Ref<SceneObject>&) { ++ended; };
    // Both lambdas refer to locals of this test while the module lives on, so they have to be
    // removed before the test ends.
    Functions::Input::AddGlobalClickCallback(begin);
    Functions::Input::AddGlobalClickCallback(begin);
    Functions::Input::AddGlobalClickCallbackEnd(end);
    Frame(TouchPhase::Began, {300, 300});
    Frame(TouchPhase::Ended, {300, 300});
    EXPECT_EQ(begun, 1) << "added once";
    EXPECT_EQ(ended, 1);
    Functions::Input::RemoveGlobalClickCallback(begin);
    // The end callback is still registered, so the check stays on until that one goes too.
    EXPECT_TRUE(module.needCheckGlobalClick);
    Functions::Input::RemoveGlobalClickCallbackEnd(end);
    EXPECT_FALSE(module.needCheckGlobalClick);
}

TEST_F(InputModule, RideRaceButtonsSteerSidewaysFromTheForwardDirection) {
    module.InputType = InputMoveType::RideRace;
    moves.clear();
    // In this mode a direction is sent each frame without any touch.
    Idle(1);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_LE(Vector2::Distance(moves[0], Vector2{0, 1}), 1e-5f) << "forward without a button";
    Events::Input::DirectionBtnEvent.SafeInvoke(0, true);
    moves.clear();
    Idle(1);
    ASSERT_EQ(moves.size(), 1u);
    // One unit sideways to 2 forward, from the swerve scale of 2: about (-0.447, 0.894), some 26.6
    // degrees off straight.
    EXPECT_LE(Vector2::Distance(moves[0], Vector2{-1, 2}.Normalized()), 1e-5f) << "turned by atan(1 / 2)";
    Events::Input::DirectionBtnEvent.SafeInvoke(1, true);
    Events::Input::DirectionBtnEvent.SafeInvoke(1, false);
    // Button 0 is still held, so releasing button 1 hands the steering back to it.
    ASSERT_EQ(module._cur, &module._dirs[0]);
    EXPECT_EQ(module._cur->dirValue, -1);
    Events::Input::DirectionBtnEvent.SafeInvoke(0, false);
    EXPECT_EQ(module._cur, &module._dirs[0]) << "still the button in force, but steering straight";
    Events::Input::DirectionBtnEvent.SafeInvoke(2, true);
    EXPECT_FALSE(module._dirs[0].enable);
}

TEST_F(InputModule, ThePreloadEndPlacesTheJoystickByItsParameter) {
    Events::Common::OnPreloadEnd.SafeInvoke();
    EXPECT_EQ(stick->AnchorOffset(), Vector2(30, 40));
}

TEST(TiltCurve, RisesHoldsFallsAndReturns) {
    // The value rises over the first 45 degrees, so 22.5 gives 0.5, holds 1 up to 135, falls
    // through 0 at 180 to -1 at 225, holds to 315 and returns to 0.
    const std::pair<float, float> cases[] = {{0, 0},   {22.5f, 0.5f}, {45, 1},   {90, 1},   {135, 1},
                                             {180, 0}, {225, -1},     {270, -1}, {315, -1}, {360, 0}};
    for (const auto& [angle, value] : cases)
        EXPECT_FLOAT_EQ(InputMod::AxisValue(angle), value) << angle;
}

TEST(FacadeEvent, HandlersChangedOnOtherThreadsWhileTheMainThreadRaisesAreNeitherLostNorTorn) {
    Utils::FacadeEvent<void(int&)> event;
    std::atomic<bool> go = false;
    {
        std::vector<std::jthread> writers;
        for (int writer = 0; writer < 3; ++writer)
            writers.emplace_back([&] {
                const Action<int&> handler = [](int& calls) { ++calls; };
                // Waiting for go makes the three threads change the event at the same time as the
                // main thread raises it.
                while (!go)
                    std::this_thread::yield();
                // Each thread has at most one handler in the event at a time, hence the limit of 3
                // below.
                for (int turn = 0; turn < 5'000; ++turn) {
                    event += handler;
                    event -= handler;
                }
                event += handler;
            });
        // This has to come before the loop: a failed ASSERT_LE leaves the function, and the
        // jthreads are joined on the way out, which would hang if they were still waiting.
        go = true;
        for (int raise = 0; raise < 20'000; ++raise) {
            int calls = 0;
            // The event may have no handler at this moment, so the result is tested before it is
            // called.
            if (const Action<int&> handlers = event.Handlers())
                handlers(calls);
            ASSERT_LE(calls, 3);
        }
    }
    // Leaving the block above joined the writers, so the count is final.
    int calls = 0;
    event.Handlers()(calls);
    EXPECT_EQ(calls, 3) << "each thread's last handler stays, and none that was taken off comes back";
}

}  // namespace
}  // namespace velk::ZoEGame
