/*
 * Extends an input field with an object shown while the text is empty, swap sprites and notices of
 * focus and limit changes. OnCreate subscribes to the field's own onValueChanged, which drives
 * that object.
 */
#include "ui/controls/lazy_load_input_field.h"

#include "base/reflection/describe.h"
#include "runtime/ui/canvas/canvas.h"

namespace velk::ZoGUI {

VELK_REGISTER_TYPE(LazyLoadInputField, "ZoGUI.LazyLoadInputField")
    .Base<InputField>()
    .Base<LazyControl>()
    .Field("holderImage", &LazyLoadInputField::holderImage)
    .Field("limitNum", &LazyLoadInputField::limitNum);

void LazyLoadInputField::SetCharacterLimit(int value) {
    SetLimit(value);
    OnCharacterLimit.SafeInvoke(std::string(GetText()));
}

void LazyLoadInputField::OnTextChangeValue(const std::string& text) {
    if (holderImage)
        holderImage->SetActive(text.empty());
}

void LazyLoadInputField::Rebuild() {
    // A rebuild skipped here is tried again when the parent or the canvas changes, since both of
    // those handlers call this method.
    if (textComponent && Canvas::Of(textComponent->GetSceneObject()))
        InputField::Rebuild();
}

void LazyLoadInputField::OnCreate() {
    onValueChanged += {this, &LazyLoadInputField::OnTextChangeValue};
    hidePhoneInput = false;
}

void LazyLoadInputField::OnEnable() {
    InputField::OnEnable();
    TakeSpriteState();
}

void LazyLoadInputField::OnDisable() {
    InputField::OnDisable();
    GiveBackSpriteState();
}

void LazyLoadInputField::OnPointerClick(PointerEventData& data) {
    // The base class handles the click first, so that IsFocused below gives the state after it.
    InputField::OnPointerClick(data);
    // A text always has a font, the system's at least.
    if (textComponent && Accepts(data))
        OnFocused.SafeInvoke(IsFocused());
}

}  // namespace velk::ZoGUI
