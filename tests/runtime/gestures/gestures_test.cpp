/*
 * Feeds hand-made touches to a gesture recognizer and checks which static gesture events it
 * raises, in what order and with what records. The tests mostly call the recognizer directly with
 * a clock of their own, let the fixture's handlers note the event names, and compare what has
 * gathered since the last look; one goes through the input queue instead. A second fixture adds
 * cameras and boxes and checks which object a tap picks.
 */
#include <map>

#include "runtime/gestures/gesture_recognizer.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/screen.h"
#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/canvas/ui_rect.h"
#include "runtime/ui/events/event_system.h"
#include "runtime/ui/graphics/image.h"
#include "tests/support/runtime_test.h"

namespace velk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Writes down each gesture event as its name, and keeps the last record of each.
class Gestures : public test::RuntimeTest {
protected:
    Gestures() {
        Screen::Width = Screen::Height = 400;
        recognizer = SceneObject::Create("Touches")->AddComponent<GestureRecognizer>();
        const std::pair<const char*, GestureHandler*> events[] = {
            {"start", &GestureEvents::OnTouchStart},    {"down", &GestureEvents::OnTouchDown},
            {"up", &GestureEvents::OnTouchUp},          {"tap", &GestureEvents::OnSimpleTap},
            {"double", &GestureEvents::OnDoubleTap},    {"longStart", &GestureEvents::OnLongTapStart},
            {"long", &GestureEvents::OnLongTap},        {"longEnd", &GestureEvents::OnLongTapEnd},
            {"dragStart", &GestureEvents::OnDragStart}, {"drag", &GestureEvents::OnDrag},
            {"dragEnd", &GestureEvents::OnDragEnd},     {"swipeStart", &GestureEvents::OnSwipeStart},
            {"swipe", &GestureEvents::OnSwipe},         {"swipeEnd", &GestureEvents::OnSwipeEnd},
            {"pinchIn", &GestureEvents::OnPinchIn},     {"pinchOut", &GestureEvents::OnPinchOut},
            {"pinchEnd", &GestureEvents::OnPinchEnd},   {"twist", &GestureEvents::OnTwist},
            {"twistEnd", &GestureEvents::OnTwistEnd},   {"ui", &GestureEvents::OnOverUi},
            {"uiUp", &GestureEvents::OnUiTouchUp}};
        // Each handler owns a copy of its name as a string and a pointer to the fixture, since the
        // loop's variables are gone by the time an event is raised.
        for (const auto& [name, event] : events)
            *event = [this, name = std::string(name)](const Gesture& gesture) {
                // A held finger raises "down" again and again, which would swamp the lists, so it
                // is noted on request; its last record is kept either way.
                if (name != "down" || noteDowns)
                    notes.push_back(name);
                last[name] = gesture;
            };
    }

    /// One frame of the recogniser, `FRAME` after the last.
    void Step(std::vector<Touch> touches) {
        // The recognizer is given this clock and not the engine's, so durations follow from
        // counting steps.
        now += 1.0f / 32;
        recognizer->Process(touches, now);
    }

    // An empty list passes time without a finger on the screen.
    void Hold(int frames, std::vector<Touch> touches) {
        for (int i = 0; i < frames; ++i)
            Step(touches);
    }

    // Handing the notes over also empties them, so each expectation covers just the events since
    // the previous call.
    std::vector<std::string> Take() { return std::exchange(notes, {}); }

    // The phase is Moved even for a finger at rest: the recognizer goes by the position, and a
    // touch that repeats its place raises no drag.
    static Touch At(Vector2 position, TouchPhase phase = TouchPhase::Moved, int id = 0) {
        return {id, phase, position};
    }

    Ref<GestureRecognizer> recognizer;
    std::vector<std::string> notes;
    std::map<std::string, Gesture> last;
    bool noteDowns = false;
    float now = 0;
};

TEST_F(Gestures, AQuickStillTouchTapsAndASecondNearbyOneDoubleTaps) {
    noteDowns = true;
    Step({At({100, 100}, TouchPhase::Began)});
    // Three pixels of movement still make a tap. The lifting frame raises no further "down".
    Step({At({103, 100}, TouchPhase::Ended)});
    EXPECT_THAT(Take(), ElementsAre("start", "down", "tap", "up"));
    EXPECT_EQ(last["tap"].startPosition, Vector2(100, 100));
    EXPECT_EQ(last["tap"].position, Vector2(103, 100));
    noteDowns = false;

    // The second touch lands 7 pixels from the last one and two empty frames later. Its own "tap"
    // still comes, ahead of "double".
    Hold(2, {});
    Step({At({110, 100}, TouchPhase::Began)});
    Step({At({110, 100}, TouchPhase::Ended)});
    EXPECT_THAT(Take(), ElementsAre("start", "tap", "double", "up"));

    Step({At({110, 100}, TouchPhase::Began)});
    Step({At({110, 100}, TouchPhase::Ended)});
    EXPECT_THAT(Take(), ElementsAre("start", "tap", "up")) << "a third tap starts a new pair";

    // Twenty empty frames are 0.625 s, too long a gap for the two taps to make a pair.
    Hold(20, {});
    Step({At({110, 100}, TouchPhase::Began)});
    Step({At({110, 100}, TouchPhase::Ended)});
    EXPECT_THAT(Take(), ElementsAre("start", "tap", "up")) << "too late for a double tap";

    Step({At({110, 100}, TouchPhase::Began)});
    // A jump of 30 pixels in the lifting frame rules out the tap, and it starts no drag or swipe
    // either.
    Step({At({140, 100}, TouchPhase::Ended)});
    EXPECT_THAT(Take(), ElementsAre("start", "up")) << "it moved off in its last frame";
}

TEST_F(Gestures, AStillFingerHeldLongIsALongTapUntilItLifts) {
    Step({At({50, 50}, TouchPhase::Began)});
    // The touch is 19/32 = 0.594 s old after these frames and 21/32 = 0.656 s after the next two;
    // the long tap starts in between.
    Hold(19, {At({50, 50}, TouchPhase::Stationary)});
    EXPECT_THAT(Take(), ElementsAre("start"));
    Hold(2, {At({50, 50}, TouchPhase::Stationary)});
    EXPECT_THAT(Take(), ElementsAre("longStart", "long"));
    Step({At({50, 50}, TouchPhase::Ended)});
    EXPECT_THAT(Take(), ElementsAre("longEnd", "up"));
    // The time counts from the first contact and not from the start of the long tap: 21 still
    // frames and the lifting one.
    EXPECT_NEAR(last["longEnd"].actionTime, 22.0f / 32, 1e-4);

    // Held past a tap's time but not long: nothing but the touch.
    Step({At({50, 50}, TouchPhase::Began)});
    // Lifted after 13/32 = 0.41 s, which falls between the two limits.
    Hold(12, {At({50, 50}, TouchPhase::Stationary)});
    Step({At({50, 50}, TouchPhase::Ended)});
    EXPECT_THAT(Take(), ElementsAre("start", "up"));
}

TEST_F(Gestures, ASlowMoveDragsAndAFastOneSwipes) {
    Step({At({100, 100}, TouchPhase::Began)});
    // The finger rests for four frames before it moves, so its 12 pixels pass for a drag, while
    // the 40 pixels right after contact below are a swipe.
    Hold(4, {At({100, 100})});
    Step({At({112, 100})});
    Step({At({130, 100})});
    Step({At({130, 100})});
    Step({At({130, 100}, TouchPhase::Ended)});
    EXPECT_THAT(Take(), ElementsAre("start", "dragStart", "drag", "drag", "dragEnd", "up"));
    // The start and the first "drag" share a frame, and the still frame at 130 raises none. The
    // last record is therefore the move from 112 to 130.
    EXPECT_EQ(last["drag"].deltaPosition, Vector2(18, 0));

    Step({At({100, 100}, TouchPhase::Began)});
    Step({At({100, 60})});
    Step({At({100, 20})});
    Step({At({100, 20}, TouchPhase::Ended)});
    EXPECT_THAT(Take(), ElementsAre("start", "swipeStart", "swipe", "swipe", "swipeEnd", "up"));
    // The y coordinate grows upwards, so going from 100 to 20 is a swipe down of length 80.
    EXPECT_EQ(last["swipeEnd"].swipe, SwipeDirection::Down);
    EXPECT_FLOAT_EQ(last["swipeEnd"].swipeLength, 80);
    EXPECT_EQ(last["swipe"].deltaPosition, Vector2(0, -40));
}

TEST_F(Gestures, TwoFingersPinchAndTwistAndNeitherTaps) {
    Step({At({100, 100}, TouchPhase::Began)});
    Step({At({100, 100}), At({200, 100}, TouchPhase::Began, 1)});
    Step({At({98, 100}), At({202, 100}, TouchPhase::Moved, 1)});
    EXPECT_THAT(Take(), ElementsAre("start", "start")) << "within the pinch threshold";
    Step({At({90, 100}), At({210, 100}, TouchPhase::Moved, 1)});
    EXPECT_THAT(Take(), ElementsAre("pinchOut"));
    // The gap went from 100 to 104 without an event and then to 120. The change is taken from the
    // previous frame, so it is 16 and not 20.
    EXPECT_FLOAT_EQ(last["pinchOut"].deltaPinch, 16);
    EXPECT_EQ(last["pinchOut"].fingerCount, 2);
    EXPECT_EQ(last["pinchOut"].position, Vector2(150, 100));
    Step({At({100, 100}), At({200, 100}, TouchPhase::Moved, 1)});
    EXPECT_THAT(Take(), ElementsAre("pinchIn"));
    EXPECT_FLOAT_EQ(last["pinchIn"].deltaPinch, -20);

    // Turning the pair about its middle by 45 degrees.
    Step({At({150 - 35.355339f, 100 - 35.355339f}), At({150 + 35.355339f, 100 + 35.355339f}, TouchPhase::Moved, 1)});
    // 35.355 is 50 / √2, so the gap stays at 100 while the angle changes, and no pinch is raised
    // alongside the twist.
    EXPECT_THAT(Take(), ElementsAre("twist"));
    EXPECT_NEAR(last["twist"].twistAngle, 45, 1e-3);
    // The first finger returns to its old place as it lifts. That movement still counts as a
    // twist, and the end events follow it.
    Step({At({100, 100}, TouchPhase::Ended), At({200, 100}, TouchPhase::Moved, 1)});
    EXPECT_THAT(Take(), ElementsAre("twist", "pinchEnd", "twistEnd", "up"));
    Step({At({200, 100}, TouchPhase::Ended, 1)});
    EXPECT_THAT(Take(), ElementsAre("up"));
}

TEST_F(Gestures, ASecondFingerEndsTheFirstsDrag) {
    Step({At({100, 100}, TouchPhase::Began)});
    Hold(4, {At({100, 100})});
    Step({At({120, 100})});
    // The new finger's "start" comes before the "dragEnd" that it causes. There is no "up", as the
    // first finger is still down.
    Step({At({120, 100}), At({300, 300}, TouchPhase::Began, 1)});
    EXPECT_THAT(Take(), ElementsAre("start", "dragStart", "drag", "start", "dragEnd"));
}

TEST_F(Gestures, ATouchThatBeganOverTheUiRaisesOnlyTheUiEvents) {
    const Ref<SceneObject> canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    canvas->AddComponent<EventSystem>();
    const Ref<UiRect> button = UiRect::Create("Button", canvas->GetTransform());
    button->SetAnchors({}, {});
    button->SetOffsets({0, 0}, {100, 100});
    button->GetSceneObject()->AddComponent<Image>();
    // The canvas and button get a frame of their own before the first touch has to find them.
    frames.Step();

    noteDowns = true;
    Step({At({50, 50}, TouchPhase::Began)});
    Step({At({50, 50}, TouchPhase::Ended)});
    // The same tap outside the UI gives start, down, tap and up. Here the first three arrive as
    // "ui" and the last as "uiUp".
    EXPECT_THAT(Take(), ElementsAre("ui", "ui", "ui", "uiUp"));
    EXPECT_TRUE(last["ui"].isOverUi);
    EXPECT_EQ(last["ui"].pickedUiElement, button->GetSceneObject());

    Step({At({50, 50}, TouchPhase::Began)});
    Step({At({250, 50})});
    EXPECT_THAT(Take(), ElementsAre("ui", "ui", "ui", "ui", "ui")) << "it stays a UI touch when it leaves the UI";
    Step({At({250, 50}, TouchPhase::Ended)});
    // A fresh touch at the place where the last one ended is off the button, so it counts as an
    // ordinary one: what matters is where a touch begins.
    Step({At({250, 50}, TouchPhase::Began)});
    Take();
    EXPECT_FALSE(last["start"].isOverUi);
}

TEST_F(Gestures, AFingerThatVanishesEndsItsGestures) {
    Step({At({100, 100}, TouchPhase::Began)});
    Hold(4, {At({100, 100})});
    Step({At({130, 100})});
    // The finger is missing from the list without ever having been reported as ended. The
    // recognizer closes its drag and forgets it, as if it had lifted.
    Step({});
    EXPECT_THAT(Take(), ElementsAre("start", "dragStart", "drag", "dragEnd", "up"));
    EXPECT_EQ(recognizer->FingerCount(), 0);
}

TEST_F(Gestures, RunsOnTheFramesTouches) {
    // This touch goes through the input queue and the recognizer's own update, not through Step,
    // and its finger id must arrive unchanged.
    Input::Push(Touch{3, TouchPhase::Began, {10, 20}});
    frames.Step();
    Input::Push(Touch{3, TouchPhase::Ended, {10, 20}});
    frames.Step();
    EXPECT_THAT(Take(), ElementsAre("start", "tap", "up"));
    EXPECT_EQ(last["tap"].fingerId, 3);
}

/// Two cameras look down -z at a row of boxes on layers 0 and 1; the screen is 400 pixels square.
class Picks : public Gestures {
protected:
    Picks() {
        for (int i = 0; i < 2; ++i) {
            cameras[i] = SceneObject::Create("Camera " + std::to_string(i))->AddComponent<Camera>();
            // The cameras stand 10 apart at z -10, and the boxes at z 0 or beyond. A tap at the
            // screen's centre thus looks straight along x 0 for the first camera and x 10 for the
            // second.
            cameras[i]->GetTransform()->SetPosition({i * 10.0f, 0, -10});
            cameras[i]->fieldOfView = 60;
        }
    }

    Ref<SceneObject> Box(std::string name, Vector3 position, int layer) {
        const Ref<SceneObject> object = SceneObject::Create(std::move(name));
        object->GetTransform()->SetPosition(position);
        object->SetLayer(layer);
        object->AddComponent<BoxCollider>();
        return object;
    }

    // The result is read from the last "tap" record, so both steps must make a tap; otherwise an
    // older pick would be returned.
    Ref<SceneObject> TapCentre() {
        Step({At({200, 200}, TouchPhase::Began)});
        Step({At({200, 200}, TouchPhase::Ended)});
        return last["tap"].pickedObject;
    }

    Ref<Camera> cameras[2];
};

TEST_F(Picks, TheFirstCameraWithAHitDecidesAndMissingOrDisabledOnesAreSkipped) {
    const Ref<SceneObject> left = Box("Left", {0, 0, 0}, 0);
    const Ref<SceneObject> right = Box("Right", {10, 0, 0}, 0);
    const Ref<Camera> gone = SceneObject::Create("Gone")->AddComponent<Camera>();
    // The camera that will be destroyed is listed first, so the search has to get past it before
    // it can reach the others.
    recognizer->AddPickCamera(gone);
    recognizer->AddPickCamera(cameras[0]);
    recognizer->AddPickCamera(cameras[1]);
    Destroy(gone->GetSceneObject());
    frames.Step();
    EXPECT_EQ(TapCentre(), left);

    // The left box still stands there, but a disabled camera does not look for it, and the second
    // camera's hit is taken.
    cameras[0]->SetEnabled(false);
    EXPECT_EQ(TapCentre(), right);
    cameras[0]->SetEnabled(true);
    Destroy(left);
    frames.Step();
    EXPECT_EQ(TapCentre(), right) << "the first camera sees nothing now";
}

TEST_F(Picks, OnlyLayersOfTheMaskArePickedAndTheHookChoosesAmongTheHits) {
    const Ref<SceneObject> nearBox = Box("Near", {0, 0, 0}, 1);
    // Both boxes lie on the line through the screen's centre, 10 and 15 from the camera, so the
    // mask alone decides which can be hit.
    const Ref<SceneObject> farBox = Box("Far", {0, 0, 5}, 2);
    recognizer->AddPickCamera(cameras[0]);
    recognizer->pickMask = 1u << 2;
    EXPECT_EQ(TapCentre(), farBox);
    // With both layers allowed the nearer hit wins.
    recognizer->pickMask = 1u << 1 | 1u << 2;
    EXPECT_EQ(TapCentre(), nearBox);

    std::vector<std::string> offered;
    GestureEvents::OnCustomPick = [&](std::span<const Ref<SceneObject>> hits) {
        for (const Ref<SceneObject>& hit : hits)
            offered.push_back(hit->Name());
        return hits.back();
    };
    EXPECT_EQ(TapCentre(), farBox);
    // The names are sorted because the check is about which hits were offered. Two names also show
    // that the hook ran once for the whole tap.
    std::ranges::sort(offered);
    EXPECT_THAT(offered, ElementsAre("Far", "Near"));
    // An empty answer from the hook means that nothing is picked; there is no falling back to the
    // nearest hit.
    GestureEvents::OnCustomPick = [](std::span<const Ref<SceneObject>>) { return Ref<SceneObject>(); };
    EXPECT_FALSE(TapCentre());
}

TEST_F(Picks, WithoutPickCamerasNothingIsPickedAndAWarningIsLoggedOnce) {
    Box("Box", {0, 0, 0}, 0);
    EXPECT_FALSE(TapCentre());
    EXPECT_FALSE(TapCentre());
    recognizer->AddPickCamera(cameras[0], true);
    EXPECT_FALSE(TapCentre()) << "a UI camera does not pick in the scene";
    // Three taps went without a usable camera, yet one line is expected. Matching lines are
    // counted, so other warnings do not matter.
    EXPECT_EQ(
        std::ranges::count_if(log.warnings,
                              [](const std::string& line) { return line.find("no pick camera") != std::string::npos; }),
        1);
    recognizer->RemovePickCamera(cameras[0]);
    EXPECT_THAT(recognizer->PickCameras(), IsEmpty());
}

}  // namespace
}  // namespace velk
