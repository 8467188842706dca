#pragma once

#include <string>

#include "engine/act/zoe_act_component.h"

namespace velk::ZoEngine::Implement {

/// Fires an animator trigger on the actor and keeps the actor's animator speed at the act's speed.
class ZoEActAnimator : public ZoEActComponent {
public:
    std::string ActionTrigger;
    /// The action loops: the actor goes back to its base motion when this ends.
    bool Loop = false;
    /// Switch the actor's animators to animate always.
    bool AnimatorAlwaysMode = false;

    ActType GetActType() const override { return ActType::AnimatorAction; }
    void OnTrigger() override;
    void OnBreak() override;
    void PreLoad() override {}
    void GetResAsset(OrderedSet<std::string>& /*setRes*/) override {}
    void OnDestroyAct(bool isForce) override;
    void OnActSpeedChanged() override;
    void WriteTo(CodedOutputStream& output) override;
    void MergeFrom(CodedInputStream& input) override;
    int CalcSerializedSize() override;
};

}  // namespace velk::ZoEngine::Implement
