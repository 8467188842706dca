#pragma once

#include "engine/act/zoe_act_component.h"

namespace velk::ZoEngine::Implement {

/// The hit-stop: every act of the actor runs at `TimeScale` for a while measured in real time, then at speed 1.
class ZoEActPauseEffect : public ZoEActComponent {
public:
    /// The act speed of every act of the actor while this lives; 0 freezes them.
    float TimeScale = 1;

    ActType GetActType() const override { return ActType::PauseEffect; }
    void Start() override { ZoEActComponent::Start(); }
    void UpdateAct() override;
    void OnTrigger() override;
    void PreLoad() override {}
    void GetResAsset(OrderedSet<std::string>& /*setRes*/) override {}
    void OnDestroyAct(bool isForce) override;
    void WriteTo(CodedOutputStream& output) override;
    void MergeFrom(CodedInputStream& input) override;
    int CalcSerializedSize() override;
};

}  // namespace velk::ZoEngine::Implement
