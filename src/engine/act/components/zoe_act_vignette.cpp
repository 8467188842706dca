/*
 * Drives the screen vignette through three countdowns that OnTrigger fills and UpdateAct drains in
 * turn: fade in, hold, fade out. ApplySetting scales only the intensity; colour, smoothness and
 * rounding go to the hook unchanged. Once all three have run out, the strength is set to 0 and the
 * component is marked as over.
 */
#include "engine/act/components/zoe_act_vignette.h"

#include "engine/act/act_fields.h"
#include "engine/act/components/act_screen_targets.h"
#include "engine/core/engine_delegate.h"
#include "engine/entity/entity.h"
#include "runtime/scene/time.h"

namespace velk::ZoEngine::Implement {
namespace {

using Self = ZoEActVignette;

constexpr auto FIELDS =
    ActFields<Self>(WireField(4, "VignetteColor", &Self::VignetteColor), WireField(5, "Instensity", &Self::Instensity),
                    WireField(6, "Smoothnes", &Self::Smoothnes), WireField(7, "Rounded", &Self::Rounded),
                    WireField(8, "FadeInTime", &Self::FadeInTime), WireField(9, "FadeOutTime", &Self::FadeOutTime),
                    WireField(10, "KeepTime", &Self::KeepTime));

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<Self> type("ZoEngine.Implement.ZoEActVignette");
    type.Base<ZoEActComponent>();
    DescribeActFields(type, FIELDS);
    return true;
}();

}  // namespace

void ZoEActVignette::OnTrigger() {
    mFadeInTick = FadeInTime;
    mFadeOutTick = FadeOutTime;
    mKeepTick = KeepTime;
    if (!GetEntity() || GetEntity() != ActHero()) {
        LifeOver = true;
        if (Enable())
            SetEnable(false);
        return;
    }
    // The hold phase sends nothing to the hook, so without a fade-in full strength has to be set
    // here.
    if (!(FadeInTime > 0))
        ApplySetting(1);
}

void ZoEActVignette::ApplySetting(float percentage) {
    if (EngineDelegateCore::PPSVignette)
        EngineDelegateCore::PPSVignette(VignetteColor, Instensity * percentage, Smoothnes, Rounded);
}

void ZoEActVignette::UpdateAct() {
    ZoEActComponent::UpdateAct();
    const Entity* const owner = GetEntity();
    // The countdowns stand still until the owner's resources are ready.
    if (!owner || owner->GetResStatus() != ResStatus::OK)
        return;
    const float dt = Time::DeltaTime();
    // One phase runs per frame, and time left over from one is not carried into the next.
    if (mFadeInTick > 0) {
        mFadeInTick -= dt;
        // With FadeInTime 0.5 and 0.4 left, the strength is 1 - 0.4 / 0.5 = 0.2. The division is
        // sound because the countdown starts from FadeInTime and is above 0 here.
        ApplySetting(1 - mFadeInTick / FadeInTime);
    } else if (mKeepTick > 0) {
        mKeepTick -= dt;
    } else if (mFadeOutTick > 0) {
        mFadeOutTick -= dt;
        ApplySetting(mFadeOutTick / FadeOutTime);
    } else {
        ApplySetting(0);
        LifeOver = true;
    }
}

void ZoEActVignette::OnDestroyAct(bool isForce) {
    ApplySetting(0);
    ZoEActComponent::OnDestroyAct(isForce);
}

void ZoEActVignette::WriteTo(CodedOutputStream& output) {
    FIELDS.Write(*this, output);
}

void ZoEActVignette::MergeFrom(CodedInputStream& input) {
    FIELDS.Merge(*this, input);
}

int ZoEActVignette::CalcSerializedSize() {
    return memoizedSerializedSize = FIELDS.Size(*this);
}

}  // namespace velk::ZoEngine::Implement
