/*
 * Keeps `nodeShow` and `nodeHide` in step with the toggle's state, through the change event, on
 * start, on each enabling and after silent changes. What `OnEnable` takes and binds, `OnDisable`
 * gives back and unbinds.
 */
#include "ui/controls/lazy_load_toggle.h"

#include "base/call_if_set.h"
#include "base/reflection/describe.h"

namespace velk::ZoGUI {

VELK_REGISTER_TYPE(LazyLoadToggle, "ZoGUI.LazyLoadToggle")
    .Base<Toggle>()
    .Base<LazyClickable>()
    .Field("nodeShow", &LazyLoadToggle::nodeShow)
    .Field("nodeHide", &LazyLoadToggle::nodeHide)
    .Field("index", &LazyLoadToggle::index);

void LazyLoadToggle::ToggleExOnValueChange(bool flag) {
    if (nodeShow)
        nodeShow->GetSceneObject()->SetActive(flag);
    if (nodeHide)
        nodeHide->GetSceneObject()->SetActive(!flag);
    if (flag)
        ResetBadge();
}

void LazyLoadToggle::SetOnOffOnWithoutNotify(bool value) {
    // The group's active toggles are noted before the change, because afterwards those that it
    // switched off could no longer be found this way.
    std::vector<Ref<Toggle>> wereOn;
    if (Group() && Group()->IsActiveAndEnabled())
        wereOn = Group()->ActiveToggles();
    SetIsOnWithoutNotify(value);

    // `IsOn()` is read back instead of using `value`, so the nodes show the state that the toggle
    // really ended in.
    ToggleExOnValueChange(IsOn());
    for (const Ref<Toggle>& toggle : wereOn)
        if (const Ref<LazyLoadToggle> lazy = toggle.As<LazyLoadToggle>())
            lazy->ToggleExOnValueChange(lazy->IsOn());
}

void LazyLoadToggle::OnStart() {
    ApplyDefaultVoice();
    onValueChanged += {this, &LazyLoadToggle::OnToggleValueChange};
    ToggleExOnValueChange(IsOn());
}

void LazyLoadToggle::OnEnable() {
    Toggle::OnEnable();
    TakeSpriteState();
    ToggleExOnValueChange(IsOn());
    BindBadge();
}

void LazyLoadToggle::OnDisable() {
    Toggle::OnDisable();
    GiveBackSpriteState();
    UnbindBadge();
}

void LazyLoadToggle::OnPointerClick(PointerEventData& data) {
    Toggle::OnPointerClick(data);
    PlayVoice();
    // The state is read after the base class has handled the click.
    if (!Interactable() && !IsOn())
        CallIfSet(InteractableClick);
}

}  // namespace velk::ZoGUI
