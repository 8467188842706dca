/*
 * Drives a rim colour through fade-in, hold and fade-out by counting down the seconds left of each
 * phase. SetParams checks the data and loads the counters, and UpdateEffect writes colour and
 * intensity to the materials each frame.
 */
#include "render/actor/render_effects/rim_light_effect.h"

#include "runtime/scene/time.h"

namespace velk::ZoEngine {

void RimLightEffect::SetParams(Action<> finished, const MaterialSet* materials, std::span<const Value> data) {
    if (data.size() != 5)
        return Reject(finished);
    RenderBaseEffect::SetParams(finished, materials, {});
    const float hold = data[2].As<float>();
    // Written as a negation so that NaN is rejected along with zero and negative times.
    if (!(hold > 0))
        return Reject(finished);

    m_CurRimData.Reset();
    m_CurRimData.rimColor = data[0].As<Color>();
    m_CurRimData.rimIntensity = data[1].As<float>();
    m_CurRimData.fadeInTime = m_CurRimData.fadeInTicks = data[3].As<float>();
    m_CurRimData.keepTime = m_CurRimData.keepTicks = hold;
    m_CurRimData.fadeOutTime = m_CurRimData.fadeOutTicks = data[4].As<float>();
}

void RimLightEffect::UpdateEffect() {
    RimData& rim = m_CurRimData;
    const float dt = ::velk::Time::DeltaTime();
    if (rim.IsEmpty()) {
        m_EnableEffect = false;
    } else if (rim.fadeInTicks > 0) {
        rim.fadeInTicks -= dt;
        ApplyRimEffect(rim.rimColor,
                       (rim.fadeInTicks <= 0 ? 1 : 1 - rim.fadeInTicks / rim.fadeInTime) * rim.rimIntensity);
    } else if (rim.keepTicks > 0) {
        rim.keepTicks -= dt;
        ApplyRimEffect(rim.rimColor, rim.rimIntensity);
    } else if (rim.fadeOutTicks > 0) {
        rim.fadeOutTicks -= dt;
        ApplyRimEffect(rim.rimColor,
                       (rim.fadeOutTicks <= 0 ? 0 : rim.fadeOutTicks / rim.fadeOutTime) * rim.rimIntensity);
    } else {
        CallFinished();
        Release();
    }
}

void RimLightEffect::Release() {
    m_CurRimData.Reset();
    // Must come before the base Release, which forgets the materials that this writes to.
    ResetRimEffect();
    RenderBaseEffect::Release();
}

// The intensity travels in the alpha channel, so the alpha of the given colour is ignored.
// Materials without the property are passed over.
void RimLightEffect::ApplyRimEffect(Color color, float intensity) {
    ForEachMaterial([&](Material& material) {
        if (material.HasProperty(RimColor))
            material.SetColor(RimColor, {color.r, color.g, color.b, intensity});
    });
}

void RimLightEffect::ResetRimEffect() {
    ApplyRimEffect({}, 0);
}

}  // namespace velk::ZoEngine
