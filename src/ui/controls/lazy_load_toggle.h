#pragma once

#include "runtime/ui/controls/toggle.h"
#include "ui/controls/lazy_clickable.h"

namespace velk::ZoGUI {

/// The game's toggle, which shows one node while it is on and another while it is off.
class LazyLoadToggle : public Toggle, public LazyClickable {
public:
    LazyLoadToggle() : LazyClickable(static_cast<Selectable&>(*this)) {}

    /// Shows the node for `flag`; on also resets the badge.
    void ToggleExOnValueChange(bool flag);
    void OnToggleValueChange(bool flag) { ToggleExOnValueChange(flag); }
    /// Raises no event, but keeps the nodes right, those of its group's other toggles too.
    void SetOnOffOnWithoutNotify(bool value);
    /// True before `InitHideFlag`.
    bool Visible() const { return m_hideFlag <= 0; }

    void OnCreate() override { SetInteractable(true); }
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& data) override;

    /// A click on it while it is locked and off.
    Action<> InteractableClick;
    Ref<UiRect> nodeShow;
    Ref<UiRect> nodeHide;
    /// Kept for its owner.
    int index = 0;
};

}  // namespace velk::ZoGUI
