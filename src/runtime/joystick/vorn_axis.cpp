/*
 * Works out one axis of a stick: its value, that value times `speed`, and whether it was just
 * pushed or is being held. `UpdateAxis` takes in the raw value, `ApplyGravity` draws it back to 0
 * while not pressed, and `Release` clears it unless inertia keeps it. `RunDirectAction` goes by
 * the state that `UpdateState` left, so that has to run first.
 */
#include "runtime/joystick/vorn_axis.h"

#include <cmath>

#include "base/reflection/describe.h"

namespace velk {
namespace {

// Lands on the target instead of passing it: from 0.9 towards 1 with a step of 0.25 gives 1.
float MoveTowards(float current, float target, float step) {
    return std::abs(target - current) <= step ? target : current + (target > current ? step : -step);
}

}  // namespace

void VornAxis::UpdateAxis(float realValue, bool pressed, float deltaTime) {
    m_pressed = pressed;
    if (!enable) {
        axisValue = axisSpeedValue = 0;
        return;
    }
    if (pressed) {
        const float wanted = invertedAxis ? -realValue : realValue;
        // `inertia` is the time for a change of 1: at 0.5, a `deltaTime` of 0.1 moves the value by
        // 0.2.
        axisValue = isEnertia && inertia > 0 ? MoveTowards(axisValue, wanted, deltaTime / inertia) : wanted;
    }
    axisSpeedValue = axisValue * speed;
}

void VornAxis::ApplyGravity(float deltaTime) {
    if (m_pressed || gravity <= 0 || axisValue == 0)
        return;
    axisValue = MoveTowards(axisValue, 0, gravity * deltaTime);
    axisSpeedValue = axisValue * speed;
}

void VornAxis::Release() {
    m_pressed = false;
    if (!KeepsInertia())
        axisValue = axisSpeedValue = 0;
}

bool VornAxis::KeepsInertia() const {
    return isEnertia && std::abs(axisValue) >= inertiaThreshold;
}

VornAxis::AxisState VornAxis::UpdateState(float oldValue, bool horizontal) {
    // Undoes the inversion of `UpdateAxis`, so the state follows the stick: pushed to 1 and
    // inverted, the value is -1 but the state is still right or up.
    const float signedValue = (invertedAxis ? -1.0f : 1.0f) * axisValue;
    const AxisState positiveDown = horizontal ? AxisState::DownRight : AxisState::DownUp;
    const AxisState negativeDown = horizontal ? AxisState::DownLeft : AxisState::DownDown;
    const AxisState positivePress = horizontal ? AxisState::PressRight : AxisState::PressUp;
    const AxisState negativePress = horizontal ? AxisState::PressLeft : AxisState::PressDown;
    // With a threshold of 0.5, going from 0.1 to 0.6 gives a Down state and the next call a Press
    // state. That lasts below the threshold too, until the value is 0.
    if (std::abs(oldValue) < axisThreshold && axisThreshold <= std::abs(axisValue))
        axisState = signedValue > 0 ? positiveDown : signedValue < 0 ? negativeDown : AxisState::None;
    else if (axisState != AxisState::None)
        axisState = signedValue > 0 ? positivePress : signedValue < 0 ? negativePress : AxisState::None;
    return axisState;
}

bool VornAxis::ActionApplies() const {
    switch (axisState) {
        case AxisState::DownUp:
        case AxisState::DownDown:
        case AxisState::DownLeft:
        case AxisState::DownRight: return true;
        // A push that has not reached the threshold has no state yet, but still counts for
        // `Press`.
        case AxisState::None: return actionOn == ActionOn::Press && axisValue != 0;
        default: return actionOn == ActionOn::Press;
    }
}

void VornAxis::RunDirectAction() {
    if (directAction && ActionApplies())
        directAction(axisValue);
}

int VornAxis::KeyDirection() const {
    const bool positive = positivekey && Input::Of(*positivekey).held;
    const bool negative = negativeKey && Input::Of(*negativeKey).held;
    // Opposite keys held together cancel out.
    return positive == negative ? 0 : positive ? 1 : -1;
}

}  // namespace velk
