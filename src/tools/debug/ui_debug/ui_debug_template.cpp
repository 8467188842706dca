/*
 * Registers the control templates with the reflection layer, giving the type and field names by
 * which their references are known. Each kind adds its own controls to the desc text of
 * UIDebugTemplate, and the panels work on a copied template through these references.
 */
#include "tools/debug/ui_debug/ui_debug_template.h"

#include "base/reflection/describe.h"
#include "runtime/ui/controls/input_field.h"
#include "runtime/ui/controls/slider.h"
#include "runtime/ui/text/text.h"
#include "ui/controls/lazy_load_button.h"

namespace velk::UIDebug {

VELK_REGISTER_TYPE(UIDebugTemplate, "UIDebug.UIDebugTemplate");
VELK_REGISTER_TYPE(ButtonTemplate, "UIDebug.ButtonTemplate");
VELK_REGISTER_TYPE(InputFieldTemplate, "UIDebug.InputFieldTemplate");
VELK_REGISTER_TYPE(SliderTemplate, "UIDebug.SliderTemplate");

void UIDebugTemplate::Describe(TypeBuilder<UIDebugTemplate>& type) {
    type.Base<Component>().Field("desc", &UIDebugTemplate::desc);
}

// desc is not listed again: it comes in through Base, as in the two kinds below.
void ButtonTemplate::Describe(TypeBuilder<ButtonTemplate>& type) {
    type.Base<UIDebugTemplate>().Field("text", &ButtonTemplate::text).Field("btn", &ButtonTemplate::btn);
}

void InputFieldTemplate::Describe(TypeBuilder<InputFieldTemplate>& type) {
    type.Base<UIDebugTemplate>().Field("input", &InputFieldTemplate::input);
}

void SliderTemplate::Describe(TypeBuilder<SliderTemplate>& type) {
    type.Base<UIDebugTemplate>().Field("slider", &SliderTemplate::slider).Field("text", &SliderTemplate::text);
}

}  // namespace velk::UIDebug
