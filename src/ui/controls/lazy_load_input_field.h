#pragma once

#include "app/support/safe_slots.h"
#include "runtime/ui/controls/input_field.h"
#include "ui/controls/lazy_control.h"

namespace velk::ZoGUI {

class LazyLoadInputField : public InputField, public LazyControl {
public:
    LazyLoadInputField() : LazyControl(static_cast<Selectable&>(*this)) {}

    void SetCharacterLimit(int value);
    void OnSetContentType(ContentType content) { SetContentType(content); }
    void OnTextChangeValue(const std::string& text);

    /// Put off while its text is not under a canvas.
    void Rebuild() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { Rebuild(); }
    void OnCanvasChanged() override { Rebuild(); }
    void OnPointerClick(PointerEventData& data) override;

    /// After a click, with whether it now takes the keys.
    SafeAction<bool> OnFocused;
    /// After `SetCharacterLimit`, with the text that is left.
    SafeAction<const std::string&> OnCharacterLimit;
    /// Shown when the text becomes empty.
    Ref<SceneObject> holderImage;
    /// Kept for its owner; not the character limit.
    int limitNum = 0;
};

}  // namespace velk::ZoGUI
