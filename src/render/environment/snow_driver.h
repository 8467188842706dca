#pragma once

#include "render/environment/weather_environment.h"

namespace velk {
class AutoExposure;
class Texture;
class Volume;
}  // namespace velk

namespace velk::ES {

/// Snow: the weather of slot 2. Besides the shared weather life cycle it freezes, switches off and hides the listed
/// objects while it snows, adds exposure through the environment's volume and writes the snow keyword and globals.
class SnowDriver final : public WeatherEnvironment {
public:
    static constexpr const char* GLOBAL_SNOW_COLOR = "_GlobalSnowColor";
    static constexpr const char* GLOBAL_SNOW_RANGE = "_GlobalSnowRange";
    static constexpr const char* GLOBAL_SNOW_STRENGTH = "_GlobalSnowStrength";
    static constexpr const char* GLOBAL_SNOW_UV_SCALE = "_GlobalSnowUVScale";
    static constexpr const char* GLOBAL_SNOW_TEX = "_GlobalSnowTex";

    static ComEnvir DefaultDay();
    static ComEnvir DefaultNight();
    /// The auto exposure of the volume's profile, or null.
    static AutoExposure* GetSettings(const Ref<Volume>& volume);

    SnowDriver();

    EnvironmentType GetEnvironmentType() const override { return EnvironmentType::Snow; }
    void DoApply(CommandBuffer& buffer) override;

    void UpdateSnowPercentage(float percentage) { UpdatePercentage(percentage); }
    void ApplySnow(float percentage);
    void ResetSnow(bool resetGlobal) { Reset(resetGlobal); }
    void SetSnowEffectVisable(bool visible) { SetCameraObjectsActive(visible); }
    /// `enabled` false freezes, switches off and hides the listed objects.
    void SetSnowEffectHideOrPause(bool enabled);
    void ApplyExposureAdd(float percentage);
    /// Writes nothing where the ramps would be empty; the globals then keep what they were.
    void SetShaderParams(CommandBuffer& buffer, float percentage) const;

    /// (1 / rn, 1 / rc, −normal start / rn, −start² / rc) at `a`, the square root of the weight; false where the
    /// ramps would be empty.
    static bool Ranges(float normalStart, float normalRange, float colorStart, float colorRange, float a,
                       Vector4& range);
    /// The snow globals: colour with smoothness in alpha, the ramps of `Ranges`, strength, texture and its tiling.
    static void WriteGlobals(CommandBuffer& buffer, const Vector4& colorAndSmoothness, const Vector4& range,
                             float strength, float texSize, const Ref<Texture>& texture);

    float CurrentSnowPercent() const { return _currentSnowPercent; }

    float m_Strength = 0.9f;
    float m_NormalStart = 0.5f;
    float m_NormalRange = 0.15f;
    float m_ColorStart = 0.38f;
    float m_ColorRange = -0.05f;
    float m_Smoothness = 0.2f;
    Color m_SnowColor{0.75f, 0.75f, 0.75f, 1};
    float m_SnowTexSize = 8;
    Ref<Texture> m_SnowTex;
    float m_ExposureAdd = 0.4f;
    std::string m_SnowAudioName;
    std::vector<Ref<SceneObject>> m_SnowCameraPS;
    std::vector<Ref<SceneObject>> m_SnowDisappearPS;
    std::vector<Ref<ParticleSystem>> m_SnowPausePS;
    std::vector<Ref<Component>> m_SnowPauseBehaviours;
    std::vector<Ref<Renderer>> m_SnowHideRenders;

    static void Describe(TypeBuilder<SnowDriver>& type);

protected:
    const std::vector<Ref<SceneObject>>& CameraObjects() const override { return m_SnowCameraPS; }
    const std::vector<Ref<SceneObject>>& DisappearObjects() const override { return m_SnowDisappearPS; }
    const std::string& AudioName() const override { return m_SnowAudioName; }
    void OnEffectsStart() override { SetSnowEffectHideOrPause(false); }
    void OnEffectsEnd() override;
    void ApplyWeight(float weight) override { ApplySnow(weight); }
    void OnDisplaced() override;
    void ShowForInstantFadeIn() override;

private:
    float _currentSnowPercent = 0;
};

}  // namespace velk::ES
