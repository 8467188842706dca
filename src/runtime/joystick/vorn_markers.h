#pragma once

#include "runtime/scene/component.h"

namespace velk {

/// Marks a UI element as a touch area of an on-screen joystick: a dynamic joystick may move under a finger on it.
class VornArea final : public Component {};

/// Marks a UI element as a touch pad; a joystick that allows it may appear over one.
class VornTouchPad final : public Component {};

}  // namespace velk
