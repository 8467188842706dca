#pragma once

#include <string>

#include "engine/act/zoe_act_component.h"

namespace velk::ZoEngine::Implement {

/// Raises the game's act event with a name and a parameter when it fires, or, when told to, when its act ends before
/// it fired. Its record holds nothing: its values come from acts built by code, by member name.
class ZoEActEvent : public ZoEActComponent {
public:
    std::string EventName;
    /// Named so for the game's code; the text handed to the event.
    std::string EventParam;
    /// Raise the event at the end when it never fired.
    bool DestoryRun = false;

    ActType GetActType() const override { return ActType::Event; }
    void OnTrigger() override;
    void PreLoad() override {}
    void GetResAsset(OrderedSet<std::string>& /*setRes*/) override {}
    void OnDestroyAct(bool isForce) override;

private:
    void Raise();

    bool m_Initialized = false;
};

}  // namespace velk::ZoEngine::Implement
