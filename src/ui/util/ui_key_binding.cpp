/*
 * Registers the key binding component and its action enum with reflection, under the names that
 * look them up.
 */
#include "ui/util/ui_key_binding.h"

#include "base/reflection/describe.h"

namespace velk::ZoGUI {

using BindingAction = UIKeyBinding::BindingAction;

VELK_REGISTER_ENUM(BindingAction, "ZoGUI.UIKeyBinding.BindingAction",
                   {{"PressAndClick", BindingAction::PressAndClick},
                    {"Select", BindingAction::Select},
                    {"All", BindingAction::All}});
// mPress is not among the registered fields, so it cannot be reached by name here.
VELK_REGISTER_TYPE(UIKeyBinding, "ZoGUI.UIKeyBinding")
    .Base<Component>()
    .Field("BindingKeyCode", &UIKeyBinding::BindingKeyCode)
    .Field("Action", &UIKeyBinding::Action);

}  // namespace velk::ZoGUI
