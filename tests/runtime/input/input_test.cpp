/*
 * Checks how queued input events are spread over frames. Events are pushed together, then frames
 * are stepped one by one and the state visible in each is written as a short string. Events that
 * can share a frame are merged; one that would hide an earlier change waits for the next frame.
 */
#include "runtime/input/input.h"

#include "base/text/format.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using testing::ElementsAre;

class PlayerInput : public RuntimeTest {
protected:
    /// Lifts the fingers that a test left down, which the next would otherwise find still there.
    void TearDown() override {
        // Loops over a copy, so that pushing events cannot disturb the list being walked.
        for (const Touch& touch : std::vector(Input::Touches().begin(), Input::Touches().end()))
            Input::Push(Touch{touch.fingerId, TouchPhase::Ended, touch.position});
        // The first frame shows the touches as ended, and the second is there to clear them.
        frames.StepFrames(2);
        RuntimeTest::TearDown();
    }

    /// Pushes all the events at once, and gives what `look` sees in each of the next frames.
    std::vector<std::string> Watch(std::initializer_list<Input::Event> events, int frameCount, std::string (*look)()) {
        // `look` is a plain function pointer, so the lambdas passed in cannot capture and read the
        // global Input state instead.
        for (const Input::Event& event : events)
            Input::Push(event);
        std::vector<std::string> seen;
        for (int frame = 0; frame < frameCount; ++frame) {
            frames.Step();
            seen.push_back(look());
        }
        return seen;
    }
};

std::string Describe(ButtonState button) {
    // The edges come before `held`, so a frame with a press reads "down" even if the button also
    // counts as held.
    return button.wentDown ? "down" : button.wentUp ? "up" : button.held ? "held" : "-";
}

TEST_F(PlayerInput, NoPhaseOfAQuickTouchIsLostAndMovesAreMerged) {
    using enum TouchPhase;
    const auto look = [] {
        std::string text;
        // The phase's numeric value picks its letter, so the string must keep the order of the
        // enum.
        for (const Touch& touch : Input::Touches())
            text += Format("{0}{1}{2} ", touch.fingerId, "BMSEC"[static_cast<int>(touch.phase)], touch.position.x);
        return text;
    };
    // Finger 9 moves without having begun and is ignored. Finger 1's two moves merge into "M3",
    // and its end and new beginning each take a frame of their own. Finger 2 stays in place
    // meanwhile.
    EXPECT_THAT(Watch({Touch{9, Moved}, Touch{1, Began, {1, 0}}, Touch{2, Began, {7, 0}}, Touch{1, Moved, {2, 0}},
                       Touch{1, Moved, {3, 0}}, Touch{1, Ended, {3, 0}}, Touch{1, Began, {5, 0}}},
                      4, look),
                ElementsAre("1B1 2B7 ", "1M3 2S7 ", "1E3 2S7 ", "2S7 1B5 "));
}

TEST_F(PlayerInput, AClickIsSeenWhereItHappened) {
    const auto look = [] {
        return Format("{0} {1} {2}", Describe(Input::Of(MouseButton::Left)), Input::MousePosition().x,
                      Input::WheelSteps().y);
    };
    // The wheel steps add up to 3. The move to 2 waits a frame, because merging it with the press
    // would show the click at 2 instead of 1.
    EXPECT_THAT(Watch({Input::Wheel{{0, 1}}, Input::Wheel{{0, 2}}, Input::MouseMove{{1, 0}},
                       Input::MouseChange{MouseButton::Left, true}, Input::MouseMove{{2, 0}},
                       Input::MouseChange{MouseButton::Left, false}, Input::MouseMove{{3, 0}}},
                      3, look),
                ElementsAre("down 1 3", "up 2 0", "- 3 0"));
}

TEST_F(PlayerInput, TypingAndEditingKeepTheirOrder) {
    const auto look = [] { return Input::TypedText() + " " + Describe(Input::Of(Key::Backspace)); };
    // Backspace must follow "a剑" and precede "b", so each change between typing and the key starts
    // a new frame.
    EXPECT_THAT(
        Watch({Input::Typed{"a"}, Input::Typed{"剑"}, Input::KeyChange{Key::Backspace, true}, Input::Typed{"b"}}, 4,
              look),
        ElementsAre("a剑 -", " down", "b held", " held"));
}

TEST_F(PlayerInput, FingersAndTheMouseTellHowFarTheyMovedSinceTheLastFrame) {
    using enum TouchPhase;
    const auto look = [] {
        std::string text;
        for (const Touch& touch : Input::Touches())
            text += Format("{0}:{1} ", touch.fingerId, touch.deltaPosition.ToString());
        return text + Input::MouseDelta().ToString();
    };
    // In the first frame neither the new touch nor the mouse's arrival at (5, 5) counts as
    // movement. In the second the finger goes from (10, 0) to (15, 6) and the mouse from (5, 5) to
    // (8, 1); later frames report zero.
    EXPECT_THAT(Watch({Touch{1, Began, {10, 0}}, Input::MouseMove{{5, 5}}, Touch{1, Moved, {13, 4}},
                       Input::MouseMove{{6, 3}}, Input::MouseMove{{8, 1}}, Touch{1, Moved, {15, 6}}},
                      4, look),
                ElementsAre("1:(0.00, 0.00) (0.00, 0.00)", "1:(5.00, 6.00) (3.00, -4.00)",
                            "1:(0.00, 0.00) (0.00, 0.00)", "1:(0.00, 0.00) (0.00, 0.00)"))
        << "the moves of one frame add up";
}

}  // namespace
}  // namespace velk::test
