#pragma once

#include <optional>

#include "base/delegate.h"
#include "runtime/input/input.h"

namespace velk {

/// One axis of an on-screen control: it turns the control's raw deflection (-1 to 1) into the value that the game
/// reads, with inversion, inertia, gravity back to rest, a threshold for direction events and keyboard keys. Plain
/// data with steps; the control calls them once per update. Main thread only.
class VornAxis {
public:
    enum class AxisState {
        None,
        Down,
        Press,
        Up,
        DownUp,
        DownDown,
        DownLeft,
        DownRight,
        PressUp,
        PressDown,
        PressLeft,
        PressRight
    };
    /// When the direct action runs: each update while the axis is deflected, or only as it crosses its threshold.
    enum class ActionOn { Press, Down };

    bool enable = true;
    bool invertedAxis = false;
    float axisValue = 0;
    /// `axisValue` times `speed`.
    float axisSpeedValue = 0;
    float speed = 1;
    /// |value| from which the direction events count the axis as pushed.
    float axisThreshold = 0.5f;
    AxisState axisState = AxisState::None;
    /// With inertia the value follows the finger over `inertia` seconds, and a release above `inertiaThreshold`
    /// leaves it for gravity to bring back.
    bool isEnertia = false;
    float inertia = 0.1f;
    float inertiaThreshold = 0.1f;
    /// Units a second by which a released axis returns to 0; 0 leaves it where it is.
    float gravity = 2;
    ActionOn actionOn = ActionOn::Press;
    /// Called with the value when the action applies; may be empty.
    Action<float> directAction;
    std::optional<Key> positivekey;
    std::optional<Key> negativeKey;

    /// Follows the control's deflection; `pressed` tells whether a finger or key holds it.
    void UpdateAxis(float realValue, bool pressed, float deltaTime);
    /// Brings a released axis back towards 0.
    void ApplyGravity(float deltaTime);
    /// The control let go: the value goes to 0 unless inertia keeps it.
    void Release();
    /// Inertia is on and the value is at or above its threshold.
    bool KeepsInertia() const;

    /// The direction state after a step from `oldValue` to the present value, for the x axis (left, right) or the
    /// y axis (down, up); stored in `axisState`.
    AxisState UpdateState(float oldValue, bool horizontal);
    /// Whether the direct action runs in this step, by `actionOn` and the state.
    bool ActionApplies() const;
    /// Runs the direct action when it applies.
    void RunDirectAction();

    /// A key of the axis is held: +1, -1 or 0.
    int KeyDirection() const;

private:
    bool m_pressed = false;
};

}  // namespace velk
