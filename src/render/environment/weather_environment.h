#pragma once

#include <optional>
#include <string>
#include <vector>

#include "render/environment/base_environment.h"
#include "render/environment/params/com_envir.h"

namespace velk {
class Renderer;
}

namespace velk::ES {

/// The life cycle that rain, snow and dust share: a request fades the weather in or out over a time whose first share
/// (the sky fade maximum) changes only the sky, and whose rest raises the effects' weight from 0 to 1. While it is
/// the main weather it hands its day and night overlays to the blend, scales the particle systems around the camera
/// and shrinks the listed particle effects. A request for another weather, or for `None`, switches it off at once.
class WeatherEnvironment : public BaseEnvironment {
public:
    /// Request arguments: fade in (bool), fade time in seconds (float), sky fade maximum (float).
    void DoEnable(Action<> callback, const std::vector<Value>* args) override;
    void DoDisable() override;
    void DoUpdate(float deltaTime) override;
    void DoInit() override;
    void DoDestroy() override;

    /// The effects are on: the weight has passed the sky's share.
    bool IsEffectsOn() const { return m_EffectsOn; }
    /// The share of the sky phase passed, recorded only.
    float SkyChangePercentage() const { return _skyChangePercentage; }

    /// A sign-keeping square.
    static float SimpleToLinear(float c) { return c >= 0 ? c * c : -c * c; }

    ComEnvir m_DayEnvir;
    ComEnvir m_NightEnvir;

protected:
    /// The objects around the camera whose particle systems follow the weight.
    virtual const std::vector<Ref<SceneObject>>& CameraObjects() const = 0;
    /// The particle effects that shrink while the weather lasts.
    virtual const std::vector<Ref<SceneObject>>& DisappearObjects() const = 0;
    virtual const std::string& AudioName() const = 0;
    /// The weather's own switch into the effects phase, after the camera objects are shown.
    virtual void OnEffectsStart() {}
    virtual void OnEffectsEnd() {}
    /// The weight of the effects, 0 to 1.
    virtual void ApplyWeight(float weight) = 0;
    /// Another weather took the main slot.
    virtual void OnDisplaced() { m_Enable = false; }
    /// Before the instant fade in: what the effects phase switches on.
    virtual void ShowForInstantFadeIn() { SetCameraObjectsActive(true); }

    /// Moves the weather to `percentage` of its fade: the sky phase below the sky's share, the effects above.
    void UpdatePercentage(float percentage);
    /// Off, with the effects gone; with `resetGlobal` the main weather is `None` with weight 0 as well.
    void Reset(bool resetGlobal);
    void SetCameraObjectsActive(bool visible);
    /// Maximum counts and start sizes of the camera systems, as authored × `weight`.
    void ApplyCameraParticles(float weight);
    void ApplyDisappear(float weight) { ApplyDisappearPS(weight, &m_DisappearPs, &m_DisappearPsStartSizes); }
    bool HasDisappearList() const { return !DisappearObjects().empty(); }

    /// The camera systems with their authored maximum count and start size. Recorded the first time the driver
    /// starts and kept after, so that a weather that went to 0 comes back at its authored size.
    std::optional<std::vector<Ref<ParticleSystem>>> m_CameraPs;
    std::optional<std::vector<int>> m_CameraPsMaxParticles;
    std::optional<std::vector<float>> m_CameraPsStartSizes;
    std::vector<Ref<ParticleSystem>> m_DisappearPs;
    std::vector<PSStartSize> m_DisappearPsStartSizes;
    bool m_EffectsOn = false;
    float _skyChangePercentage = 0;

private:
    void CollectCameraParticles();
};

}  // namespace velk::ES
