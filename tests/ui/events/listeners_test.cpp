/*
 * Sends scripted touches and mouse input through the event system and checks which handlers hear
 * them, and in what order. Handlers append short words to one shared list of notes, which
 * `TakeNotes` hands over joined by spaces, so an expected string is a sequence of calls.
 * `Listener` covers presses, clicks and plain drags on a button in a window, while `DragToDrop`
 * carries an item from a scrolling list to a slot. The hold time given to `Tap` or `Swipe` decides
 * between a click, a long press and a lift, so it matters as much as the positions.
 */
#include "app/events/ui.h"
#include "app/time/timer_mod.h"
#include "base/text/format.h"
#include "runtime/ui/controls/scroll_view.h"
#include "tests/support/kept_globals.h"
#include "tests/support/scripted_device.h"
#include "tests/support/ui/touch_test.h"
#include "ui/events/drag_event_trigger_listener.h"
#include "ui/events/ui_touch_pass.h"
#include "ui/root/ui_config.h"

namespace velk::ZoGUI {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr Vector2 ON_BUTTON{50, 50};

class Listener : public test::TouchTest {
protected:
    Listener() {
        // The static event hears the clicks of every listener here, so its notes are in capitals
        // to tell them from the listener's own. It comes first: "CLICK click".
        Events::UI::OnClick += Note("CLICK");
        listener->onDown += Note("down");
        listener->onUp += Note("up");
        listener->onClick += Note("click");
    }

    Ref<SceneObject> window = AddArea("Shop", {0, 0, 400, 400});
    Ref<SceneObject> button = AddTarget("Buy", {0, 0, 100, 100}, window);
    Ref<EventTriggerListener> listener = EventTriggerListener::Get(button);
    // Members are initialised before the constructor's body runs, so this receives the static
    // events as they were before "CLICK" was added.
    const test::KeptGlobals kept{Events::UI::OnClick, Events::UI::OnLongPress, Events::UI::OnFunctionUnlock};
};

// A press of 0.125 s ends in a click, while one of 0.25 s ends in `OnLongPressEnd` instead.
// `onUpAndState` tells whether the finger was still over the button: (200, 200) lies outside its
// 100 x 100, hence "away".
TEST_F(Listener, AShortPressIsAClickAndALongOneIsNot) {
    listener->onClickPosition +=
        [&](const auto& go, Vector2 at) { notes.push_back(Format("{0}@{1}", go->Name(), at.x)); };
    listener->onUpAndState += [&](const auto&, bool over) { notes.push_back(over ? "over" : "away"); };
    listener->OnLongPressEnd += Note("end");
    Events::UI::OnLongPress += Note("LONG");

    Tap(ON_BUTTON, 0.125);
    EXPECT_EQ(TakeNotes(), "down Buy@50 up over CLICK click");
    Tap(ON_BUTTON, 0.25);
    EXPECT_EQ(TakeNotes(), "down Buy@50 up over end");
    // The hold before this one raised no "LONG", though the static event had its handler: the
    // listener needs an `OnLongPress` of its own for either to be called.
    listener->OnLongPress += Note("long");
    Swipe({ON_BUTTON, {200, 200}}, 0.25);
    EXPECT_EQ(TakeNotes(), "down Buy@50 LONG long up away end");
}

// A hold of 0.21875 s is long enough for one repeat and 0.5 s for two, and a single repeat already
// costs the click.
TEST_F(Listener, ARepeatADragOrADisableCostsTheClick) {
    listener->onLongClick += Note("tick");
    Tap(ON_BUTTON, 0.21875);
    EXPECT_EQ(TakeNotes(), "down tick up");
    Tap(ON_BUTTON, 0.5);
    EXPECT_EQ(TakeNotes(), "down tick tick up");

    Finger(TouchPhase::Began, ON_BUTTON);
    // Enabling the listener again before the finger lifts doesn't bring the click back, though
    // "up" still arrives.
    listener->SetEnabled(false);
    listener->SetEnabled(true);
    Finger(TouchPhase::Ended, ON_BUTTON);
    EXPECT_EQ(TakeNotes(), "down up");

    // The finger stays on the button, which reaches to x = 100, so it is the drag taken by the
    // window that costs the click.
    DragEventTriggerListener::Get(window);
    Swipe({ON_BUTTON, {80, 50}});
    EXPECT_EQ(TakeNotes(), "down up");
}

// Function 7 is reported as locked, so the first click reaches no handler but still starts the
// pause between clicks. Function 8 is free, yet its click 0.0625 s later is dropped. The next one,
// 0.125 s after the first, gets through, so a dropped click doesn't start the pause anew.
TEST_F(Listener, ALockedClickIsSwallowedAndStillBlocksTheNext) {
    listener->FunctionId = 7;
    Events::UI::OnFunctionUnlock = [](int id) { return id == 7; };
    listener->OnClick();
    listener->FunctionId = 8;
    frames.Step(0.0625);
    listener->OnClick();
    EXPECT_EQ(TakeNotes(), "");
    frames.Step(0.0625);
    listener->OnClick();
    EXPECT_EQ(TakeNotes(), "CLICK click");
}

TEST_F(Listener, TheFirstOfTwoFingersIsIgnoredUnlessAllowed) {
    const auto pressBoth = [&](Vector2 first, Vector2 second) {
        for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
            // Only queued, so that both fingers go down, and later up, within the same frame.
            Input::Push(Touch{0, phase, first});
            Finger(phase, second, 1);
        }
        // Lets the pause between clicks run out, or the next pair could lose its click to this
        // one.
        frames.RunFor(0.125);
        return TakeNotes();
    };
    EXPECT_EQ(pressBoth(ON_BUTTON, {300, 300}), "up");
    EXPECT_EQ(pressBoth({300, 300}, ON_BUTTON), "down up CLICK click");
    listener->multiTouchEnabled = true;
    EXPECT_EQ(pressBoth(ON_BUTTON, {300, 300}), "down up CLICK click");
}

// Each failure logs two entries: a line naming window, button and error, then the exception.
// Without a `UIConfig` above the button, the name given is that of the canvas.
TEST_F(Listener, AFailedClickNamesItsWindowEvenWhenTheHandlerClosedIt) {
    listener->onClick = [](const auto&) { throw InvalidOperationException("sold out"); };
    Tap(ON_BUTTON, 0.125);
    window->AddComponent<UIConfig>();
    // The comma destroys the window before the exception is thrown, and the log must still say
    // "Shop".
    listener->onClick = [&](const auto&) { DestroyNow(window), throw InvalidOperationException("closed"); };
    Tap(ON_BUTTON, 0.125);
    EXPECT_THAT(log.errors, ElementsAre("Canvas 按钮 Buy 点击出错 ", HasSubstr("sold out"), "Shop 按钮 Buy 点击出错 ",
                                        HasSubstr("closed")));
}

// Merging twice adds just what is new: "click" isn't repeated, "later" is appended, and the
// listener's own handler keeps its place in front. An empty argument removes the handlers, but the
// static event still fires. A listener got through a transform has no `go`.
TEST_F(Listener, SetEqualMergesHandlersOnceAndClearsWithoutATarget) {
    const auto other = EventTriggerListener::Get(AddTarget("Other", {100, 0, 100, 100})->GetTransform());
    EXPECT_FALSE(other->go);
    other->onClick += Note("own");
    other->SetEqual(listener);
    listener->onClick += Note("later");
    other->SetEqual(listener);
    Tap({150, 50}, 0.125);
    EXPECT_EQ(TakeNotes(), "down up CLICK own click later");
    other->SetEqual({});
    Tap({150, 50}, 0.125);
    EXPECT_EQ(TakeNotes(), "CLICK");
}

// A long press sent by hand counts like a held one: the quick release that follows gives "up" but
// no click.
TEST_F(Listener, ALongPressCanBeSentAsAnEvent) {
    listener->OnLongPress += Note("long");
    Finger(TouchPhase::Began, ON_BUTTON);
    EventData event;
    EXPECT_TRUE(UiEvents::Execute(button, ExecuteEventsExpand::longPressHandler, event));
    Finger(TouchPhase::Ended, ON_BUTTON);
    EXPECT_EQ(TakeNotes(), "down long up");
}

TEST_F(Listener, TheModuleAnnouncesNewPressesAndOnlyAPhoneWorksWithoutFocus) {
    // Silences the listener and the static click, so that just the module's notes remain.
    listener->SetEqual({});
    Events::UI::OnClick = {};
    module->OnLatestPressChange += [&](const RaycastResult& hit) { notes.push_back(hit.object ? "object" : "none"); };
    Tap(ON_BUTTON);
    // Hits the same button again, which is no change and adds no note.
    Tap({60, 60});
    EXPECT_THAT(module->ToString(),
                testing::StartsWith("<B>Last Press Object:</B> Buy\n" + std::string(39, '-') + "\n"));
    // A press on nothing makes "none" the latest press. The taps on the button further down would
    // thus be news again, so their silence without focus means that the input was ignored.
    Input::Push(Input::MouseMove{{300, 300}});
    Input::Push(Input::MouseChange{MouseButton::Right, true});
    frames.StepFrames(2);
    EXPECT_EQ(TakeNotes(), "object none");
    Input::Push(Input::MouseMove{ON_BUTTON});
    frames.Step();
    EXPECT_EQ(module->GetCurrentFocusedGameObject(), button);

    test::ScriptedDevice device;
    Screen::HasFocus = false;
    Tap(ON_BUTTON);
    EXPECT_EQ(TakeNotes(), "");
    device.platform = PlatformKind::Android;
    Tap(ON_BUTTON);
    EXPECT_EQ(TakeNotes(), "object");
}

// `Top` hands the touch to `Middle`, whose button is heard twice for one tap, and `Buy` beneath
// them hears nothing. Once `Middle` is inactive, `Buy` is the next object and gets an ordinary
// click.
TEST_F(Listener, ATouchPassesToTheNextObjectOnly) {
    const Ref<SceneObject> middle = AddTarget("Middle", {0, 0, 100, 100});
    middle->AddComponent<Button>()->onClick += Note("button");
    AddTarget("Top", {0, 0, 100, 100})->AddComponent<UITouchPass>();
    Tap(ON_BUTTON);
    EXPECT_EQ(TakeNotes(), "button button");
    middle->SetActive(false);
    Tap(ON_BUTTON);
    EXPECT_EQ(TakeNotes(), "down up CLICK click");
}

// Distances count from where the press began, not from the last move: going 50, 70, 10 gives
// ">20", then "<40". The side is judged at the end and must exceed `offect`, so exactly 30 gives
// just "end", while 40 to the left gives "left". A drop is reported to its target before the side
// and the end.
TEST_F(Listener, ASwipeEndsToASideOnlyBeyondItsThreshold) {
    listener->SetEqual({});
    const auto drag = DragEventTriggerListener::Get(button);
    drag->onDragStart += Note("start");
    drag->onDragLeft += [&](const auto&, float by) { notes.push_back(Format("<{0}", by)); };
    drag->onDragRight += [&](const auto&, float by) { notes.push_back(Format(">{0}", by)); };
    drag->onDrag += Note("move");
    drag->onDragLeftEnd += Note("left");
    drag->onDragRightEnd += Note("right");
    drag->onDragEnd += Note("end");
    drag->offect = 30;
    DragEventTriggerListener::Get(AddTarget("Bin", {100, 0, 100, 100}))->onDrop +=
        [&](const auto& dropped) { notes.push_back(dropped->Name()); };

    Swipe({ON_BUTTON, {80, 50}});
    EXPECT_EQ(TakeNotes(), "start >30 move end");
    Swipe({ON_BUTTON, {70, 50}, {10, 50}});
    EXPECT_EQ(TakeNotes(), "start >20 move <40 move left end");
    Swipe({ON_BUTTON, {150, 50}});
    EXPECT_EQ(TakeNotes(), "start >100 move Buy right end");
}

/// An item in a list on the left, and a slot on the right.
class DragToDrop : public test::TouchTest {
protected:
    static constexpr Vector2 ON_ITEM{50, 50}, ON_SLOT{350, 50};

    DragToDrop() {
        FrameLoop::Subscribe(FrameStage::Animation, {&TimerMod::Inst(), &TimerMod::Update});
        const Ref<ScrollView> view = list->AddComponent<ScrollView>();
        view->content = UiRect::Of(content);
        // With inertia off, the content stops with the finger. Unrestricted movement is needed
        // because content and list are both 400 high, which would leave a clamped view no room to
        // scroll.
        view->horizontal = view->inertia = false;
        view->movementType = ScrollView::Movement::Unrestricted;

        // The icon is a child of the slot, so a drop that hits it has to find the handlers on its
        // parent.
        AddTarget("Icon", {0, 0, 100, 100}, slot->GetSceneObject());
        slot->parameter = "slot";
        slot->onDropEnter += Note("enter");
        slot->onDrop +=
            [&](const Value& own, const Value& dragged) { notes.push_back(dragged.ToString() + ">" + own.ToString()); };
    }

    ~DragToDrop() override {
        // Must name the same object and method as the subscription, or the timer would go on being
        // updated in later tests.
        FrameLoop::Unsubscribe(FrameStage::Animation, {&TimerMod::Inst(), &TimerMod::Update});
        TimerMod::Inst().Dispose();
    }

    Ref<DragEventTriggerListener> Arm(DragToDropType type) {
        const auto drag = DragEventTriggerListener::GetDragToDrop(item, 1, true, true, type);
        drag->parameter = "sword";
        drag->SetMoveGameObject(ghost->GetSceneObject());
        // Assigned rather than added, so that arming the same item again replaces the handlers
        // instead of doubling their notes.
        drag->onDragToDropStart = Note("lift");
        drag->onDragToDropEnd = [&](const Value&, const Value&, bool success) { notes.push_back(ToText(success)); };
        drag->eventTriggerListener->onDown = Note("down");
        drag->eventTriggerListener->onDragClick = Note("tap");
        drag->eventTriggerListener->onClick = Note("click");
        return drag;
    }

    // The dragged object is static, so one left behind would be seen by every other listener.
    static bool InFlight() { return !DragEventTriggerListener::PointDragObject.IsEmpty(); }

    Ref<UiRect> ghost = UiRect::Create("Ghost", canvas->GetTransform());
    Ref<SceneObject> list = AddArea("List", {0, 0, 100, 400});
    Ref<SceneObject> content = AddArea("Content", {0, 0, 100, 400}, list);
    Ref<SceneObject> item = AddTarget("Item", {0, 0, 100, 100}, content);
    Ref<EventTriggerListener> slot = EventTriggerListener::Get(AddArea("Slot", {300, 0, 100, 100}));
};

// `Drag` lifts on movement, `LongTime` after a hold, and `DragLongTime` on whichever comes first.
// A quick swipe to the slot is therefore just a "tap" for `LongTime`. A hold released over the
// list lifts the item but ends in "False". Only `Drag` reports "down".
TEST_F(DragToDrop, EachTypeStartsInItsOwnWay) {
    const struct {
        DragToDropType type;
        const char *tap, *hold, *early, *held;
    } CASES[] = {
        {DragToDropType::Drag, "down tap", "down tap", "down lift enter True sword>slot",
         "down lift enter True sword>slot"},
        {DragToDropType::LongTime, "tap", "lift False", "tap", "lift enter True sword>slot"},
        {DragToDropType::DragLongTime, "tap", "lift False", "lift enter True sword>slot", "lift enter True sword>slot"},
    };
    for (const auto& [type, tap, hold, early, held] : CASES) {
        SCOPED_TRACE(static_cast<int>(type));
        Arm(type);
        Tap(ON_ITEM);
        // Gives a hold that the short tap had begun the time to lift the item by mistake.
        frames.RunFor(0.5);
        EXPECT_EQ(TakeNotes(), tap);
        Tap(ON_ITEM, 0.25);
        EXPECT_EQ(TakeNotes(), hold);
        Swipe({ON_ITEM, {150, 50}, ON_SLOT});
        EXPECT_EQ(TakeNotes(), early);
        Swipe({ON_ITEM, {150, 50}, ON_SLOT}, 0.25);
        EXPECT_EQ(TakeNotes(), held);
        // The ghost followed the finger to the slot: (350, 50) less (200, 200) is (150, -150).
        EXPECT_EQ(ghost->AnchoredPosition(), Vector2(150, -150));
        EXPECT_FALSE(InFlight());
    }
    EXPECT_EQ(ghost->SiblingIndex(), 2);
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(DragToDrop, AHoldLiftsAnItemThatItsPressSelects) {
    Arm(DragToDropType::LongTime);
    item->AddComponent<Button>();
    Swipe({ON_ITEM, {150, 50}, ON_SLOT}, 0.25);
    EXPECT_EQ(TakeNotes(), "lift enter True sword>slot");
    EXPECT_THAT(log.errors, IsEmpty());
}

// Moving before the hold is complete hands the gesture to the list for good: waiting 0.5 s
// afterwards lifts nothing. The finger travels 120 in total, but the content moves by 100, from 70
// to 170, as the first 20 go into starting the drag. The outer listener is told of `Item`, the
// object under the finger, not of the list.
TEST_F(DragToDrop, AnEarlyDragScrollsTheListInstead) {
    Arm(DragToDropType::LongTime);
    const auto outer = DragEventTriggerListener::Get(list);
    outer->onDragStart += [&](const auto& go, Vector2) { notes.push_back(go->Name()); };
    outer->onDragEnd += Note("end");
    const float before = UiRect::Of(content)->AnchoredPosition().y;

    Finger(TouchPhase::Began, ON_ITEM);
    Finger(TouchPhase::Moved, {50, 70});
    frames.RunFor(0.5);
    Finger(TouchPhase::Moved, {50, 170});
    EXPECT_FALSE(InFlight());
    Finger(TouchPhase::Ended, {50, 170});
    EXPECT_EQ(UiRect::Of(content)->AnchoredPosition().y - before, 100);
    EXPECT_EQ(TakeNotes(), "Item tap end");
}

// Four ways to break off a drag: the item vanishes, the slot is disabled, the drop handler throws,
// or the start handler disables the drag itself. Deactivating the item clears the flight at once
// and without an end note, whereas a disabled slot gives a regular end with "False".
TEST_F(DragToDrop, NothingStaysInFlightAfterADisableOrAFailure) {
    const auto drag = Arm(DragToDropType::DragLongTime);
    Finger(TouchPhase::Began, ON_ITEM);
    frames.RunFor(0.25);
    EXPECT_TRUE(InFlight());
    item->SetActive(false);
    EXPECT_FALSE(InFlight());
    Finger(TouchPhase::Ended, ON_ITEM);
    EXPECT_EQ(TakeNotes(), "lift");

    item->SetActive(true);
    slot->SetEnabled(false);
    Swipe({ON_ITEM, ON_SLOT});
    EXPECT_EQ(TakeNotes(), "lift False");

    slot->SetEnabled(true);
    slot->onDrop = [](const Value&, const Value&) { throw InvalidOperationException("full"); };
    Swipe({ON_ITEM, ON_SLOT});
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("full")));
    EXPECT_FALSE(InFlight());

    drag->onDragToDropStart = [&](const Value&, const Value&) { drag->SetEnabled(false); };
    Swipe({ON_ITEM, ON_SLOT});
    EXPECT_FALSE(InFlight());
}

// While one of the two drag handlers remains, a tap still goes to `onDragClick`. `onClick` takes
// over again only after both are empty and `HandleRemoveDragToDrop` has been called.
TEST_F(DragToDrop, ClicksReturnOnceTheLastHandlerIsGone) {
    const auto drag = Arm(DragToDropType::Drag);
    drag->onDragToDropStart = {};
    drag->HandleRemoveDragToDrop();
    Tap(ON_ITEM);
    EXPECT_EQ(TakeNotes(), "down tap");
    drag->onDragToDropEnd = {};
    drag->HandleRemoveDragToDrop();
    Tap(ON_ITEM);
    EXPECT_EQ(TakeNotes(), "down click");
}

}  // namespace
}  // namespace velk::ZoGUI
