#pragma once

#include <optional>
#include <vector>

#include "runtime/scene/component.h"

namespace velk {
class ParticleSystem;
}

/// On a weather effect that follows the camera: stops its particle systems while a collider of layer 17 is just in
/// front of it, under a roof or in a tunnel, and plays them again once the space is clear. A larger radius to clear
/// than to stop keeps it from flickering at the edge.
class CameraWeatherEffectCtrl final : public velk::Component {
public:
    static constexpr int m_ColliderLayerMask = 17;
    static constexpr float CheckForwardDistance = 2.0f;
    static constexpr float CheckRadiusMin = 1.0f;
    static constexpr float CheckRadiusMax = 4.0f;

    void SetAndUpdatePauseParticles(bool stop);
    bool IsStopped() const { return m_isStopped; }

    static void Describe(velk::TypeBuilder<CameraWeatherEffectCtrl>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    std::optional<std::vector<velk::Ref<velk::ParticleSystem>>> m_particles;
    bool m_isStopped = false;
};
