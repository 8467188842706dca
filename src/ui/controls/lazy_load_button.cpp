/*
 * Joins a button to the EventTriggerListener on its object, which passes clicks to OnClickBtn.
 * Enabling takes the swap sprites and binds the badge, and disabling undoes both. A click goes
 * through help, badge reset, sound and jump in that order, each with its own condition.
 */
#include "ui/controls/lazy_load_button.h"

#include "app/events/hero.h"
#include "app/events/ui.h"
#include "base/reflection/describe.h"
#include "ui/events/event_trigger_listener.h"

namespace velk::ZoGUI {

VELK_REGISTER_TYPE(LazyLoadButton, "ZoGUI.LazyLoadButton")
    .Base<Button>()
    .Base<LazyClickable>()
    .Field("helpTitle", &LazyLoadButton::helpTitle)
    .Field("helpContent", &LazyLoadButton::helpContent)
    .Field("waySn", &LazyLoadButton::waySn)
    .Field("wayParam", &LazyLoadButton::wayParam)
    .Field("multiTouchEnabled", &LazyLoadButton::multiTouchEnabled);

void LazyLoadButton::OnClickBtn(const Ref<SceneObject>&) {
    // Both ids have to be positive: a helpTitle of 5 with a helpContent of 0 shows no tip.
    if (helpTitle > 0 && helpContent > 0 && GetSceneObject())
        Functions::HelpTips::OnHelpClick.SafeInvoke(helpTitle, helpContent, GetUiRect());
    ResetBadge();
    PlayVoice();
    if (waySn > 0)
        Events::WayJump::Jump.SafeInvoke(waySn, wayParam);
}

void LazyLoadButton::OnCreate() {
    const Ref<EventTriggerListener> listener = EventTriggerListener::Get(GetSceneObject());
    listener->multiTouchEnabled = multiTouchEnabled;
    listener->onClick += {this, &LazyLoadButton::OnClickBtn};
}

void LazyLoadButton::OnEnable() {
    Button::OnEnable();
    TakeSpriteState();
    BindBadge();
}

void LazyLoadButton::OnDisable() {
    Button::OnDisable();
    GiveBackSpriteState();
    UnbindBadge();
}

}  // namespace velk::ZoGUI
