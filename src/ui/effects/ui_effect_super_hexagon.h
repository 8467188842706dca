#pragma once

#include "runtime/ui/graphics/image.h"

namespace velk {

/// Covers its rectangle with hexagons and wipes them away, once each time it is enabled.
class UIEffectSuperHexagon final : public UiComponent {
public:
    /// From left to right, or outwards from `center`.
    enum class EffectType { Progress, Radius };

    // What all running wipes show. Each one overwrites these with its own values in its first frame.
    static inline float ChangeValue = 0;
    static inline Vector2 Changecenter;
    static inline float ChangeRadius = 0;
    static inline float ChangeBorderSize = 1;
    static inline Color ChangeBorderColor;
    static inline Color ChangeHexaColor;
    static inline float ChangeSpotSize = 1;
    static inline float ChangeAlphaHexa = 1;

    /// Makes its own values the shared ones. Call it after editing them, or they are overwritten.
    void ShareValues() const;

    float _AlphaHexa = 1;
    float HexaSize = 2.5f;
    float _BorderSize = 1;
    Color _BorderColor{0.75f, 0.75f, 1, 1};
    Color _HexaColor{0, 0.5f, 1, 1};
    float _SpotSize = 2.5f;
    float _Progress = 0;
    Vector2 center{0.5f, 0.5f};
    float Radius = -0.1f;
    EffectType effectType = EffectType::Progress;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    void CreateImage();
    void AdvanceWipe();
    void TakeSharedValues();
    void WriteTo(Material& material) const;

    Ref<Shader> SCShader;
    Ref<Material> SCMaterial;
    float TimeX = 1;
    Vector4 ScreenResolution;
    Ref<RenderTexture> renderTexture;
    /// Enabled while the wipe runs.
    Ref<Image> image;
};

}  // namespace velk
