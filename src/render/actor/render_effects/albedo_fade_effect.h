#pragma once

#include "render/actor/render_effects/render_base_effect.h"

namespace velk::ZoEngine {

/// Blends the actor's albedo towards another texture through a dissolve pattern. Data: duration, fade in, target
/// albedo, dissolve texture, edge-in colour, edge-out colour, dissolve tiling and offset 4-vector, gloss pair.
/// Materials that show it carry "ALBEDO_FADE_ON" already; the effect only switches it off.
class AlbedoFadeEffect final : public RenderBaseEffect {
public:
    static inline const PropertyId WENDLE_FADE_TEXTURE_2D = "_CharacterFadeTex";
    static inline const PropertyId WENDLE_FADE_DISSOLVE_TEXTURE_2D = "_CharacterFadeDissolveTex";
    static inline const PropertyId WENDLE_FADE_PERCENTAGE = "_CharacteFadePercentage";
    static inline const PropertyId WENDLE_FADE_DISSOLVE_TEXTURE_2D_TILLINGOFFSET = "_CharacteFadeDissolveTillingOffset";
    static inline const PropertyId WENDLE_FADE_EDGE_IN_COLOR = "_FadeDissolveInColor";
    static inline const PropertyId WENDLE_FADE_EDGE_OUT_COLOR = "_FadeDissolveOutColor";
    static inline const PropertyId WENDLE_FADE_GLOSSMAPSCALE = "_GlossMapScale";
    static constexpr std::string_view WENDLE_TEXTURE_FADE_ON = "ALBEDO_FADE_ON";

    AlbedoFadeEffect() : RenderBaseEffect(ERenderEffect::AlbedoFadeEffect) {}

    void SetParams(Action<> finished, const MaterialSet* materials, std::span<const Value> data) override;
    void UpdateEffect() override;
    /// A fade stopped early still reports that it finished.
    void Release() override;

private:
    void InitTextureFadeProperty();
    void EnableRenderTextureFadeKeywords(bool on);

    Vector4 m_DissolveTillingOffset{5, 5, 0, 0};
    Color m_FadeDissolveEdgeInColor;
    Color m_FadeDissolveEdgeOutColor;
    Vector2 m_FadeGlossValue{0.8f, 0.2f};
    Ref<Texture> m_TargetAlbedoTexture;
    Ref<Texture> m_DissolveTexture;
    float m_TextureFadeTime = 0;
    float m_TextureFadeTick = 0;
    bool m_TextureFadeIn = false;
    float m_TextureFadePercentage = -1;
};

}  // namespace velk::ZoEngine
