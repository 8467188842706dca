#pragma once

#include "runtime/ui/controls/selectable.h"

namespace velk {

class Toggle;

/// Keeps at most one of its enabled toggles on.
class ToggleGroup final : public Component {
public:
    std::vector<Ref<Toggle>> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

    /// Otherwise the one that is on can't be switched off.
    bool allowSwitchOff = false;

private:
    friend class Toggle;

    std::vector<Ref<Toggle>> m_toggles;
};

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    /// Nor are the toggles of its group told that they went off.
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    const Ref<ToggleGroup>& Group() const { return m_group; }
    void SetGroup(Ref<ToggleGroup> group);

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(EventData& data) override;
    static void Describe(TypeBuilder<Toggle>& type);

    Action<bool> onValueChanged;
    /// Seen only while it is on.
    Ref<Graphic> checkmark;

private:
    friend class ToggleGroup;

    void Set(bool on, bool notify);
    void Store(bool on, bool notify);
    bool IsInGroup() const { return m_group && m_group->IsActiveAndEnabled() && IsActiveAndEnabled(); }
    void SwitchOthersOff(bool notify);
    void JoinGroup();
    void LeaveGroup();

    Ref<ToggleGroup> m_group;
    bool m_isOn = false;
};

}  // namespace velk
