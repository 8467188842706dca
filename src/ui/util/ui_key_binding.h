#pragma once

#include "runtime/input/input.h"
#include "runtime/scene/component.h"

namespace velk::ZoGUI {

/// Names the key for a control. Acting on it is the hot-update code's business.
class UIKeyBinding final : public Component {
public:
    enum class BindingAction { PressAndClick, Select, All };

    std::optional<Key> BindingKeyCode;
    BindingAction Action = BindingAction::PressAndClick;
    bool mPress = false;
};

}  // namespace velk::ZoGUI
