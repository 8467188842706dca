#pragma once

#include <span>
#include <string>
#include <variant>

#include "base/math/vector.h"

namespace velk {

/// Escape is also the phone's back key.
enum class Key { Escape, Return, Backspace, Delete, Tab, Space, Left, Right, Up, Down, Home, End, W, A, S, D, Z, X };
enum class MouseButton { Left, Right, Middle };
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    /// From a touch pad, not from the screen.
    bool indirect = false;
    /// How far it moved since the previous frame; zero when it began in this one. The input fills it in.
    Vector2 deltaPosition;
};

/// What a button or key is doing in this frame.
struct ButtonState {
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;
};

/// The player's input as it stands during one frame. Positions are screen pixels. Main thread only.
struct Input {
    struct MouseMove {
        Vector2 position;
    };

    struct MouseChange {
        MouseButton button;
        bool down;
    };

    struct Wheel {
        Vector2 steps;
    };

    struct KeyChange {
        Key key;
        bool down;
    };

    struct Typed {
        std::string text;
    };

    using Event = std::variant<Touch, MouseMove, MouseChange, Wheel, KeyChange, Typed>;

    /// How the window, or a test, reports input. It shows from the next frame on. So that nothing is lost, an event
    /// waits for a further frame when it would hide an earlier one, as a release would its press.
    static void Push(Event event);

    /// Those that ended in this frame too.
    static std::span<const Touch> Touches();
    /// False until the mouse has moved.
    static bool HasMouse();
    static Vector2 MousePosition();
    /// How far the pointer moved since the previous frame, in pixels, y up.
    static Vector2 MouseDelta();
    static Vector2 WheelSteps();
    static ButtonState Of(MouseButton button);
    static ButtonState Of(Key key);
    static const std::string& TypedText();

    /// While off, a finger that touches down beside one that is already down is not reported.
    static inline bool multiTouchEnabled = true;
};

}  // namespace velk
