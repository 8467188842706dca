#pragma once

#include "base/math/vector.h"
#include "render/environment/weather_environment.h"

namespace velk {
class Texture;
}

namespace velk::ES {

/// Rain: the weather of slot 1. Around the camera its particle systems fall at the weight of the fade; per camera it
/// writes the rain keyword and the globals with which the shaders darken, polish and ripple wet surfaces.
class RainDriver final : public WeatherEnvironment {
public:
    static constexpr const char* GLOBAL_RAIN_PERCENT = "_RainPercent";
    static constexpr const char* GLOBAL_RAIN_PERCENT_COLOR = "_RainPercentColor";
    static constexpr const char* GLOBAL_RAIN_STRENGTHS = "_RainStrengths";
    static constexpr const char* GLOBAL_RAIN_UVSCALE = "_RainUVScale";
    static constexpr const char* GLOBAL_RAIN_UVADD = "_RainUVAdd";
    static constexpr const char* GLOBAL_RAIN_UVW = "_RainUVW";
    static constexpr const char* GLOBAL_RAIN_SMOOTHNESS = "_RainSmoothness";
    static constexpr const char* GLOBAL_RAIN_NORMAL_MAP_ARRAY = "_RainNormalTexArray";
    static constexpr const char* GLOBAL_RAIN_NOISE_UVSCALEADD = "_RainNoiseUVScaleAdd";
    /// Declared for the shaders; not written.
    static constexpr const char* GLOBAL_RAIN_NORMAL_MAP = "_RainNormalTex";
    static constexpr const char* GLOBAL_RAIN_NOISE_MAP = "_RainNoiseTex";

    static ComEnvir DefaultDay();
    static ComEnvir DefaultNight();

    RainDriver();

    EnvironmentType GetEnvironmentType() const override { return EnvironmentType::Rain; }
    void DoApply(CommandBuffer& buffer) override;

    void UpdateRainPercentage(float percentage) { UpdatePercentage(percentage); }
    void ApplyRain(float percentage);
    void ResetRain(bool resetGlobal) { Reset(resetGlobal); }
    void SetRainEffectVisable(bool visible) { SetCameraObjectsActive(visible); }
    void SetRainHideRenderers(bool enabled);
    void SetShaderParams(CommandBuffer& buffer, float percentage) const;
    /// The flipbook frame and the noise scroll at the time since the level was loaded.
    void ApplyUvAddParam(CommandBuffer& buffer) const;

    /// The flipbook frame pair and the noise scroll at `t` seconds.
    struct UvAnimation {
        Vector4 uvAdd, uvw, noiseScaleAdd;
    };
    static UvAnimation ComputeUvAnimation(float t, Vector2Int sheetRowCol, float sheetFps, float noiseTiling,
                                          Vector2 noiseSpeed);
    /// The colour ramp at `a`, the square root of the weight: (1 / range, −start² / range, 0, 0).
    static Vector4 ColorRamp(float colorStart, float colorRange, float a);
    /// (1 / rs, 1 / rn, −smooth start / rs, −normal start / rn) with the ranges kept 0.05 away from 0.
    static Vector4 NormalRamps(float smoothStart, float smoothRange, float normalStart, float normalRange);
    /// (8 × tiling 1, 8 × tiling 2, 1 / columns, 1 / rows).
    static Vector4 UvScale(float tiling1, float tiling2, Vector2Int sheetRowCol);

    /// The weight that the shaders get.
    float CurrentRainPercent() const { return _currentRainPercent; }

    float m_Strength = 1;
    float m_ColorStart = 0.38f;
    float m_ColorRange = -0.04f;
    float m_SmoothStrength = 0.95f;
    float m_Smoothness = 1;
    float m_SmoothNormalStart = 0.3f;
    float m_SmoothNormalRange = 0.1f;
    float m_NormalStrength = 1;
    float m_ObjNormalStrength = 0.6f;
    float m_NnormalNormalStart = 0.5f;
    float m_NormalNormalRange = 0.15f;
    Ref<Texture> m_NormalMap;
    float m_NormalUVTilling1 = 3;
    float m_NormalUVTilling2 = 5;
    /// x columns, y rows.
    Vector2Int m_NormalSheetRowCol{4, 4};
    float m_NormalSheetFPS = 24;
    float m_NoiseUVTilling = 0.2f;
    Vector2 m_NoiseUVSpeed{0.2f, 0.1f};
    std::string m_RainAudioName;
    std::vector<Ref<SceneObject>> m_RainCameraPS;
    std::vector<Ref<SceneObject>> m_RainDisappearPS;
    std::vector<Ref<Renderer>> m_RainHideRenders;

    static void Describe(TypeBuilder<RainDriver>& type);

protected:
    const std::vector<Ref<SceneObject>>& CameraObjects() const override { return m_RainCameraPS; }
    const std::vector<Ref<SceneObject>>& DisappearObjects() const override { return m_RainDisappearPS; }
    const std::string& AudioName() const override { return m_RainAudioName; }
    void OnEffectsStart() override { SetRainHideRenderers(false); }
    void OnEffectsEnd() override;
    void ApplyWeight(float weight) override { ApplyRain(weight); }
    void OnDisplaced() override;
    void ShowForInstantFadeIn() override;

private:
    float _currentRainPercent = 0;
};

}  // namespace velk::ES
