#pragma once

#include "render/actor/render_effects/render_base_effect.h"

namespace velk::ZoEngine {

/// Dithers the actor in or out in sixteen steps. Data: duration (> 0), fade in, dither mask texture.
class CrossFadeEffect final : public RenderBaseEffect {
public:
    static constexpr std::string_view WENDLE_RENDER_CROSSFADE = "RENDER_CROSSFADE";
    static inline const PropertyId WENDLE_DITHER_MASK_2D = "_WendleDitherMask2D";
    static inline const PropertyId WENDLE_DITHER_RANGE = "_WendleDitherRange";

    CrossFadeEffect() : RenderBaseEffect(ERenderEffect::CrossFadeEffect) {}

    void SetParams(Action<> finished, const MaterialSet* materials, std::span<const Value> data) override;
    void UpdateEffect() override;
    /// A fade stopped early still reports that it finished.
    void Release() override;

private:
    void EnableRenderCrossFadeKeywords(bool on);

    Ref<Texture> m_DitherMaskTex;
    /// 1 / duration.
    float m_CrossFadeTime = 0;
    /// Seconds left.
    float m_CrossFadeTick = 0;
    bool m_CrossFadeIn = false;
    float m_CrossFadePercentage = 0;
};

}  // namespace velk::ZoEngine
