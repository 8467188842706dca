/*
 * Fades an actor through a dither mask by counting down the seconds left. A start checks its data,
 * hands the materials to the base class and then switches the keyword on. Updates turn the
 * remaining share of the time into a stepped dither range, and both running out of time and a
 * release switch the keyword off again.
 */
#include "render/actor/render_effects/cross_fade_effect.h"
#include "render/actor/character/char_material_util.h"

#include <cmath>

#include "runtime/scene/time.h"

namespace velk::ZoEngine {

void CrossFadeEffect::SetParams(Action<> finished, const MaterialSet* materials, std::span<const Value> data) {
    if (data.size() != 3)
        return Reject(finished);
    m_CrossFadeIn = data[1].As<bool>();
    m_DitherMaskTex = data[2].As<Ref<Texture>>();
    const float duration = data[0].As<float>();
    // The negated test also refuses a NaN duration.
    if (!(duration > 0) || !m_DitherMaskTex)
        return Reject(finished);

    RenderBaseEffect::SetParams(finished, materials, {});
    m_CrossFadeTime = 1 / duration;
    m_CrossFadeTick = duration;
    m_CrossFadePercentage = m_CrossFadeIn ? 1 : 0;
    EnableRenderCrossFadeKeywords(true);
}

void CrossFadeEffect::UpdateEffect() {
    if (m_CrossFadeTick <= 0)
        return;
    m_CrossFadeTick -= ::velk::Time::DeltaTime();
    if (m_CrossFadeTick <= 0) {
        CallFinished();
        m_CrossFadePercentage = 0;
        EnableRenderCrossFadeKeywords(false);
        m_EnableEffect = false;
        return;
    }
    float share = m_CrossFadeTick * m_CrossFadeTime;
    if (!m_CrossFadeIn)
        share = 1 - share;
    // Rounds to the nearest sixteenth. With a duration of 2 and 0.6 seconds left the share is 0.3,
    // which gives 0.3125 on a fade in; a fade out turns it into 0.7 and gives 0.6875.
    m_CrossFadePercentage = Math::Clamp01(std::floor(share * 16 + 0.5f) * 0.0625f);
    ForEachMaterial([&](Material& material) {
        if (material.HasProperty(WENDLE_DITHER_RANGE))
            material.SetFloat(WENDLE_DITHER_RANGE, m_CrossFadePercentage);
    });
}

void CrossFadeEffect::Release() {
    CallFinished();
    m_DitherMaskTex = {};
    m_CrossFadeTick = 0;
    m_CrossFadePercentage = 0;
    EnableRenderCrossFadeKeywords(false);
    RenderBaseEffect::Release();
}

void CrossFadeEffect::EnableRenderCrossFadeKeywords(bool on) {
    ForEachMaterial([&](Material& material) {
        CharMaterialUtil::SwitchKeyword(material, WENDLE_RENDER_CROSSFADE, on);
        // The mask is written on switching on alone, so Release can drop the texture before it
        // switches off.
        if (on && material.HasProperty(WENDLE_DITHER_MASK_2D))
            material.SetTexture(WENDLE_DITHER_MASK_2D, m_DitherMaskTex);
    });
}

}  // namespace velk::ZoEngine
