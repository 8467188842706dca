#pragma once

#include "base/math/color.h"
#include "engine/act/zoe_act_component.h"

namespace velk::ZoEngine::Implement {

/// Lights a rim on the owner, or on the act's targets that are actors, for the time from its trigger to its own or
/// the act's end: fading in, holding and fading out. Without a positive hold it starts nothing and is over at once.
class ZoEActActorRimEffect : public ZoEActComponent {
public:
    Color TargetColor{0, 0, 0, 1};
    /// 0 or less: no rim.
    float Intensity = 0;
    float FadeInTime = 0;
    /// Light the act's targets instead of the owner.
    bool IsTarget = false;
    /// Not in the record, so an act file always gives 0.
    float FadeOutTime = 0;

    ActType GetActType() const override { return ActType::RimEffect; }
    void OnTrigger() override;
    void PreLoad() override {}
    void GetResAsset(OrderedSet<std::string>& /*setRes*/) override {}
    void OnDestroyAct(bool isForce) override;
    void WriteTo(CodedOutputStream& output) override;
    void MergeFrom(CodedInputStream& input) override;
    int CalcSerializedSize() override;

private:
    /// The actors lit: the owner, or the targets as the list stands.
    template <class Visit>
    void ForEachLit(Visit visit);
};

}  // namespace velk::ZoEngine::Implement
