/*
 * Keeps a toggle's state, its checkmark and its group in step. `Set` applies the group's rules,
 * while `Store` only writes, shows and notifies, so the group can switch toggles off without
 * running those rules again. Toggles are listed in their group only while enabled.
 */
#include "runtime/ui/controls/toggle.h"

#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_TYPE(ToggleGroup, "ToggleGroup").Base<Component>().Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
VELK_REGISTER_TYPE(Toggle, "Toggle");

std::vector<Ref<Toggle>> ToggleGroup::ActiveToggles() const {
    // A copy, so listeners may enable, disable or regroup toggles while a caller loops over it.
    std::vector<Ref<Toggle>> on = m_toggles;
    std::erase_if(on, [](const Ref<Toggle>& toggle) { return !toggle->IsOn(); });
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (const Ref<Toggle>& toggle : ActiveToggles())
        if (toggle)
            toggle->Store(false, notify);
}

void Toggle::Describe(TypeBuilder<Toggle>& type) {
    type.Base<Selectable>()
        .Field("isOn", &Toggle::m_isOn)
        .Field("group", &Toggle::m_group)
        .Field("checkmark", &Toggle::checkmark);
}

void Toggle::SetGroup(Ref<ToggleGroup> group) {
    LeaveGroup();
    m_group = std::move(group);
    JoinGroup();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Shows the loaded state silently; joining comes after and may switch others off.
    Store(m_isOn, false);
    JoinGroup();
}

void Toggle::OnDisable() {
    LeaveGroup();
    Selectable::OnDisable();
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (Accepts(data))
        SetIsOn(!m_isOn);
}

void Toggle::OnSubmit(EventData&) {
    if (IsInteractable())
        SetIsOn(!m_isOn);
}

void Toggle::Set(bool on, bool notify) {
    if (on == m_isOn)
        return;
    // Switching off the only one that is on leaves it on, and says so again.
    m_isOn = on || (IsInGroup() && !m_group->allowSwitchOff && m_group->ActiveToggles().size() == 1);
    // `m_isOn` is already set, so the others' listeners find this one on. They hear of the change
    // before its own listener does.
    if (m_isOn)
        SwitchOthersOff(notify);
    Store(m_isOn, notify);
}

void Toggle::Store(bool on, bool notify) {
    m_isOn = on;
    if (checkmark)
        checkmark->SetTint({1, 1, 1, on ? 1.0f : 0.0f});
    if (notify && onValueChanged)
        onValueChanged(on);
}

void Toggle::SwitchOthersOff(bool notify) {
    if (IsInGroup())
        for (const Ref<Toggle>& other : m_group->ActiveToggles())
            if (other && other.Get() != this)
                other->Store(false, notify);
}

void Toggle::JoinGroup() {
    if (!m_group || !IsActiveAndEnabled())
        return;
    m_group->m_toggles.emplace_back(this);
    // The newcomer wins: if it is on, the toggle that was on goes off and its listener is told.
    if (m_isOn)
        SwitchOthersOff(true);
}

void Toggle::LeaveGroup() {
    // `m_group` stays set, so enabling the toggle again rejoins it.
    if (m_group)
        std::erase(m_group->m_toggles, Ref<Toggle>(this));
}

}  // namespace velk
