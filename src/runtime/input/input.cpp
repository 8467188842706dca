/*
 * Keeps the player's input as a snapshot that changes once a frame. `Input::Push` only queues an
 * event. `BeginFrame` clears what lasted for one frame and then applies queued events in order, up
 * to the first that would hide something this frame already shows. That one and all behind it stay
 * queued, so events never overtake each other. The getters read the one shared `State`.
 */
#include "runtime/input/input.h"

#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "base/immortal.h"
#include "base/reflection/describe.h"
#include "runtime/scene/frame_loop.h"

namespace velk {
namespace {

struct State {
    // Each Apply gives false for an event that has to wait for the next frame.

    bool Apply(const Touch& touch) {
        // A finger is listed from its `Began` on. Later events of an unlisted finger, such as one
        // ignored while multi-touch is off, are dropped by returning true, since false would block
        // the queue.
        const auto known = std::ranges::find(touches, touch.fingerId, &Touch::fingerId);
        if (known == touches.end()) {
            if (touch.phase == TouchPhase::Began && (Input::multiTouchEnabled || touches.empty())) {
                touches.push_back(touch);
                touches.back().deltaPosition = {};
            }
            return true;
        }
        // A finger shows one phase a frame, and only moves merge. Pushed together, `Began`,
        // `Moved` and `Ended` take three frames.
        if (known->phase != TouchPhase::Stationary &&
            (known->phase != TouchPhase::Moved || touch.phase != TouchPhase::Moved))
            return false;
        // Moves merged into one frame add up: the frame began with no movement.
        const Vector2 moved = known->deltaPosition + (touch.position - known->position);
        *known = touch;
        // Put back after the assignment overwrote it. From x = 10, moves to 13 and 18 in one frame
        // give 3 and then 3 + 5 = 8.
        known->deltaPosition = moved;
        return true;
    }

    bool Apply(const Input::MouseMove& move) {
        // A press or release is seen where it happened.
        if (std::ranges::any_of(buttons,
                                [](const auto& entry) { return entry.second.wentDown || entry.second.wentUp; }))
            return false;
        mouse = move.position;
        return true;
    }

    bool Apply(const Input::MouseChange& change) { return Press(buttons[change.button], change.down); }
    // Typing and editing keys get frames of their own, since their order matters.
    bool Apply(const Input::KeyChange& change) { return typed.empty() && Press(keys[change.key], change.down); }

    // The counterpart of the key rule above: text pushed after a key press shows one frame later.
    // A key that is merely held, or went up, doesn't delay it.
    bool Apply(const Input::Typed& more) {
        if (std::ranges::any_of(keys, [](const auto& entry) { return entry.second.wentDown; }))
            return false;
        typed += more.text;
        return true;
    }

    // Turns within a frame add up, so none has to wait.
    bool Apply(const Input::Wheel& turn) {
        wheel += turn.steps;
        return true;
    }

    // Takes one change a frame: a press and release pushed together show as `wentDown` in one
    // frame and `wentUp` in the next. A further press of a button already held sets `wentDown`
    // again.
    static bool Press(ButtonState& button, bool down) {
        if (button.wentDown || button.wentUp)
            return false;
        button = {down, down, !down};
        return true;
    }

    void BeginFrame() {
        // Relies on `Ended` and `Canceled` coming last in the enum. Such touches have been visible
        // for one frame by now.
        std::erase_if(touches, [](const Touch& touch) { return touch.phase >= TouchPhase::Ended; });
        for (Touch& touch : touches) {
            touch.phase = TouchPhase::Stationary;
            touch.deltaPosition = {};
        }
        // Taken before the queued moves are applied, so that `MouseDelta` spans exactly this
        // frame's movement.
        previousMouse = mouse;
        // Keeps `held` and clears both changes. This has to come before the loop below, as the
        // `Apply` functions refuse events by these flags.
        for (auto& [button, state] : buttons)
            state = {state.held};
        for (auto& [key, state] : keys)
            state = {state.held};
        wheel = {};
        typed.clear();

        while (!waiting.empty() && std::visit([this](const auto& event) { return Apply(event); }, waiting.front()))
            waiting.pop_front();
    }

    std::deque<Input::Event> waiting;
    std::vector<Touch> touches;
    std::optional<Vector2> mouse;
    /// Where the mouse was when the frame began.
    std::optional<Vector2> previousMouse;
    Vector2 wheel;
    std::map<MouseButton, ButtonState> buttons;
    std::map<Key, ButtonState> keys;
    std::string typed;
};

State& TheState() {
    static Immortal<State> state;
    return *state;
}

}  // namespace

VELK_REGISTER_ENUM(Key, "Key",
                   {{"Escape", Key::Escape},
                    {"Return", Key::Return},
                    {"Backspace", Key::Backspace},
                    {"Delete", Key::Delete},
                    {"Tab", Key::Tab},
                    {"Space", Key::Space},
                    {"Left", Key::Left},
                    {"Right", Key::Right},
                    {"Up", Key::Up},
                    {"Down", Key::Down},
                    {"Home", Key::Home},
                    {"End", Key::End},
                    {"W", Key::W},
                    {"A", Key::A},
                    {"S", Key::S},
                    {"D", Key::D},
                    {"Z", Key::Z},
                    {"X", Key::X}});

void Input::Push(Event event) {
    // The first event subscribes `BeginFrame`, once for the whole run; the comma only gives the
    // static a value. Until then the getters report no input.
    [[maybe_unused]] static const bool started =
        (FrameLoop::Subscribe(FrameStage::Input, {&TheState(), &State::BeginFrame}), true);
    TheState().waiting.push_back(std::move(event));
}

std::span<const Touch> Input::Touches() {
    return TheState().touches;
}

bool Input::HasMouse() {
    return TheState().mouse.has_value();
}

Vector2 Input::MousePosition() {
    return TheState().mouse.value_or(Vector2());
}

Vector2 Input::MouseDelta() {
    const State& state = TheState();
    // Zero in the frame where the mouse first appears, so that its first position doesn't count as
    // a jump.
    return state.mouse && state.previousMouse ? *state.mouse - *state.previousMouse : Vector2();
}

Vector2 Input::WheelSteps() {
    return TheState().wheel;
}

ButtonState Input::Of(MouseButton button) {
    // A button not seen before gets an entry with all flags false, as does a key below.
    return TheState().buttons[button];
}

ButtonState Input::Of(Key key) {
    return TheState().keys[key];
}

const std::string& Input::TypedText() {
    return TheState().typed;
}

}  // namespace velk
