#pragma once

#include "ui/controls/lazy_clickable.h"

namespace velk::ZoGUI {

/// The game's button. It adds an `EventTriggerListener` to its object, and that one's `onClick` is where to listen:
/// the button's own is raised without any of the click gates.
class LazyLoadButton : public Button, public LazyClickable {
public:
    LazyLoadButton() : LazyClickable(static_cast<Selectable&>(*this)) {}

    /// Shows the help tip, resets the badge, plays the sound and jumps, each if it is set.
    void OnClickBtn(const Ref<SceneObject>& btn);
    /// False before `InitHideFlag`.
    bool Visible() const { return m_hideFlag == 0; }

    void OnCreate() override;
    void OnStart() override { ApplyDefaultVoice(); }
    void OnEnable() override;
    void OnDisable() override;

    /// Text ids; the tip needs both.
    int helpTitle = 0;
    int helpContent = 0;
    /// The game function that a click jumps to.
    int waySn = 0;
    int wayParam = 0;
    /// Copied to the listener on creation.
    bool multiTouchEnabled = false;
};

}  // namespace velk::ZoGUI
