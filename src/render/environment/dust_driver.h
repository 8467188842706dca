#pragma once

#include "base/math/vector.h"
#include "render/environment/weather_environment.h"

namespace velk {
class SandStorm;
class Texture2D;
class Volume;
namespace ZoEngine {
class IResLoader;
}
}  // namespace velk

namespace velk::ES {

/// Dust: the weather of slot 3. Besides the shared weather life cycle it switches off and hides the listed objects
/// and drives the sand storm of the environment's volume, whose noise texture it loads when the storm starts. It
/// writes no shader value of its own.
class DustDriver final : public WeatherEnvironment {
public:
    /// The sand storm's settings.
    struct DustData {
        std::string m_NoiseTexName;
        Color m_DustColor;
        Vector4 m_NoiseWeightVec;
        Vector2 m_SpeedXYVec;

        static DustData Default();
        void ResetToDefault();
        /// The storm's texture and settings, at intensity 0.
        void InitData(const Ref<Volume>& volume, const Ref<Texture2D>& noise) const;
        /// The sand storm of the volume's profile, or null.
        static SandStorm* GetSettings(const Ref<Volume>& volume);
        void UpdateEffect(const Ref<Volume>& volume, float percentage) const;
    };

    static ComEnvir DefaultDay();
    static ComEnvir DefaultNight();

    DustDriver();

    EnvironmentType GetEnvironmentType() const override { return EnvironmentType::Dust; }
    void DoDestroy() override;

    void UpdateDustPercentage(float percentage) { UpdatePercentage(percentage); }
    void ApplyDust(float percentage);
    void ResetDust(bool resetGlobal) { Reset(resetGlobal); }
    void SetDustEffectVisable(bool visible) { SetCameraObjectsActive(visible); }
    void SetDustEffectHideOrPause(bool enabled);

    DustData m_DustData = DustData::Default();
    std::string m_DustAudioName;
    std::vector<Ref<SceneObject>> m_DustCameraPS;
    std::vector<Ref<SceneObject>> m_DustDisappearPS;
    std::vector<Ref<Component>> m_DustPauseBehaviours;
    std::vector<Ref<Renderer>> m_DustHideRenders;
    /// The noise texture's, kept until the next storm starts.
    ZoEngine::IResLoader* loader = nullptr;

    static void Describe(TypeBuilder<DustDriver>& type);

protected:
    const std::vector<Ref<SceneObject>>& CameraObjects() const override { return m_DustCameraPS; }
    const std::vector<Ref<SceneObject>>& DisappearObjects() const override { return m_DustDisappearPS; }
    const std::string& AudioName() const override { return m_DustAudioName; }
    void OnEffectsStart() override;
    void OnEffectsEnd() override { SetDustEffectHideOrPause(true); }
    void ApplyWeight(float weight) override { ApplyDust(weight); }
    void ShowForInstantFadeIn() override;

private:
    void OnNoiseLoaded(const std::string& name, const Ref<Object>& asset);

    /// The weight last given, which the storm takes when its texture arrives.
    float m_LastWeight = 0;
};

}  // namespace velk::ES
