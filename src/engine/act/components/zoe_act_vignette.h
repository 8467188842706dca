#pragma once

#include "base/math/color.h"
#include "engine/act/zoe_act_component.h"

namespace velk::ZoEngine::Implement {

/// Darkens the screen's edges through the engine's post-processing hook for acts of the hero: ramps in, holds and
/// ramps out on the engine's frame time once the hero's model has loaded. The vignette is shared: any ending
/// vignette component turns it off.
class ZoEActVignette : public ZoEActComponent {
public:
    Color VignetteColor = Color::White();
    float Instensity = 0;
    float Smoothnes = 0;
    bool Rounded = false;
    float FadeInTime = 0;
    float FadeOutTime = 0;
    float KeepTime = 0;

    /// `Instensity` times `percentage`, unclamped.
    void ApplySetting(float percentage);

    ActType GetActType() const override { return ActType::Vignette; }
    void UpdateAct() override;
    void OnTrigger() override;
    void PreLoad() override {}
    void GetResAsset(OrderedSet<std::string>& /*setRes*/) override {}
    void OnDestroyAct(bool isForce) override;
    void WriteTo(CodedOutputStream& output) override;
    void MergeFrom(CodedInputStream& input) override;
    int CalcSerializedSize() override;

private:
    float mFadeInTick = 0;
    float mFadeOutTick = 0;
    float mKeepTick = 0;
};

}  // namespace velk::ZoEngine::Implement
