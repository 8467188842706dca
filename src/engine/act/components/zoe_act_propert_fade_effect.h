#pragma once

#include <optional>
#include <vector>

#include "engine/act/zoe_act_component.h"
#include "runtime/scene/ref.h"

namespace velk::ZoEngine {
class PropertyFadeController;
}

namespace velk::ZoEngine::Implement {

/// Drives every property-fade controller on the owner's model: fades their colours in, holds them until its own
/// or the act's end, and fades them out by then. Without a positive hold, or without controllers, it is over at
/// once; its end snaps the colours back.
class ZoEActPropertFadeEffect : public ZoEActComponent {
public:
    float FadeInTime = 0;
    float FadeOutTime = 0;

    ActType GetActType() const override { return ActType::PropertyFade; }
    void OnTrigger() override;
    void Pause() override;
    void Restart() override;
    void PreLoad() override {}
    void GetResAsset(OrderedSet<std::string>& /*setRes*/) override {}
    void OnDestroyAct(bool isForce) override;
    void WriteTo(CodedOutputStream& output) override;
    void MergeFrom(CodedInputStream& input) override;
    int CalcSerializedSize() override;

private:
    void SetPaused(bool pause);

    /// Found at the trigger; none before.
    std::optional<std::vector<Ref<PropertyFadeController>>> m_ControllerArray;
};

}  // namespace velk::ZoEngine::Implement
