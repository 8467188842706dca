/*
 * Runs a timed blend to another texture on a set of materials. SetParams checks and unpacks the
 * data and writes the values that stay fixed during the fade; UpdateEffect then counts the time
 * down, writes the percentage and gloss, and reports completion. Release can end the fade early
 * and, unlike a completed fade in, switches the keyword off.
 */
#include "render/actor/render_effects/albedo_fade_effect.h"
#include "render/actor/character/char_material_util.h"

#include "runtime/scene/time.h"

namespace velk::ZoEngine {

void AlbedoFadeEffect::SetParams(Action<> finished, const MaterialSet* materials, std::span<const Value> data) {
    if (data.size() != 8)
        return Reject(finished);
    m_TargetAlbedoTexture = data[2].As<Ref<Texture>>();
    m_DissolveTexture = data[3].As<Ref<Texture>>();
    if (!m_TargetAlbedoTexture || !m_DissolveTexture)
        return Reject(finished);

    RenderBaseEffect::SetParams(finished, materials, {});
    const float duration = data[0].As<float>();
    m_TextureFadeIn = data[1].As<bool>();
    m_FadeDissolveEdgeInColor = data[4].As<Color>();
    m_FadeDissolveEdgeOutColor = data[5].As<Color>();
    m_DissolveTillingOffset = data[6].As<Vector4>();
    m_FadeGlossValue = data[7].As<Vector2>();
    if (duration > 0) {
        // The reciprocal of the duration, so that the remaining time multiplied by it gives the
        // share left: a duration of 2 seconds gives 0.5, and with 1.5 seconds left the share is
        // 0.75.
        m_TextureFadeTime = 1 / duration;
        m_TextureFadeTick = duration;
    } else {
        // Completes on the first update.
        m_TextureFadeTime = m_TextureFadeTick = 0;
        // Set here because the finishing branch of UpdateEffect computes no percentage.
        m_TextureFadePercentage = m_TextureFadeIn ? 1 : 0;
    }
    InitTextureFadeProperty();
}

void AlbedoFadeEffect::UpdateEffect() {
    // The step that uses up the time only brings the percentage to its end value; completion
    // follows on the next update.
    if (m_TextureFadeTick > 0) {
        m_TextureFadeTick -= ::velk::Time::DeltaTime();
        const float share = m_TextureFadeTick * m_TextureFadeTime;
        m_TextureFadePercentage = Math::Clamp01(m_TextureFadeIn ? 1 - share : share);
    } else {
        // A fade in leaves the keyword on, since its end state is the target texture.
        if (!m_TextureFadeIn)
            EnableRenderTextureFadeKeywords(false);
        CallFinished();
        m_EnableEffect = false;
    }
    // With a gloss pair of 0.8 and 0.2, a percentage of 0.25 gives 0.65.
    const float gloss = Math::Lerp(m_FadeGlossValue.x, m_FadeGlossValue.y, Math::Clamp01(m_TextureFadePercentage));
    ForEachMaterial([&](Material& material) {
        if (material.HasProperty(WENDLE_FADE_PERCENTAGE))
            material.SetFloat(WENDLE_FADE_PERCENTAGE, m_TextureFadePercentage);
        if (material.HasProperty(WENDLE_FADE_GLOSSMAPSCALE))
            material.SetFloat(WENDLE_FADE_GLOSSMAPSCALE, gloss);
    });
}

void AlbedoFadeEffect::Release() {
    m_TextureFadeTick = 0;
    m_TextureFadePercentage = 0;
    m_TargetAlbedoTexture = m_DissolveTexture = {};
    CallFinished();
    EnableRenderTextureFadeKeywords(false);
    RenderBaseEffect::Release();
}

void AlbedoFadeEffect::InitTextureFadeProperty() {
    ForEachMaterial([&](Material& material) {
        // A material may lack some of these properties, so they are tested one by one.
        const auto set = [&](PropertyId id, auto write) {
            if (material.HasProperty(id))
                write(id);
        };
        set(WENDLE_FADE_TEXTURE_2D, [&](PropertyId id) { material.SetTexture(id, m_TargetAlbedoTexture); });
        set(WENDLE_FADE_DISSOLVE_TEXTURE_2D, [&](PropertyId id) { material.SetTexture(id, m_DissolveTexture); });
        set(WENDLE_FADE_DISSOLVE_TEXTURE_2D_TILLINGOFFSET,
            [&](PropertyId id) { material.SetVector(id, m_DissolveTillingOffset); });
        set(WENDLE_FADE_EDGE_IN_COLOR, [&](PropertyId id) { material.SetColor(id, m_FadeDissolveEdgeInColor); });
        set(WENDLE_FADE_EDGE_OUT_COLOR, [&](PropertyId id) { material.SetColor(id, m_FadeDissolveEdgeOutColor); });
    });
}

void AlbedoFadeEffect::EnableRenderTextureFadeKeywords(bool on) {
    ForEachMaterial([&](Material& material) { CharMaterialUtil::SwitchKeyword(material, WENDLE_TEXTURE_FADE_ON, on); });
}

}  // namespace velk::ZoEngine
