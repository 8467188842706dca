/*
 * Each frame it tests a sphere in front of the camera effect for a blocking collider and stops or
 * plays the child particle systems to match. The stopped flag also chooses the next frame's sphere
 * size, so the effect stops at radius 1 and plays again only when radius 4 is clear.
 */
#include "render/environment/camera_weather_effect_ctrl.h"

#include <array>

#include "base/reflection/describe.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/physics/physics.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

using namespace velk;

VELK_REGISTER_TYPE(CameraWeatherEffectCtrl, "CameraWeatherEffectCtrl").Base<Component>();

void CameraWeatherEffectCtrl::Describe(TypeBuilder<CameraWeatherEffectCtrl>&) {}

void CameraWeatherEffectCtrl::OnEnable() {
    m_particles = GetSceneObject()->GetComponentsInChildren<ParticleSystem>();
    m_isStopped = false;
}

void CameraWeatherEffectCtrl::OnDisable() {
    // Must come before the reset, because stopping walks the particle list.
    SetAndUpdatePauseParticles(true);
    m_particles.reset();
}

void CameraWeatherEffectCtrl::OnUpdate() {
    if (!m_particles)
        return;
    const Transform& transform = *GetTransform();
    const Vector3 center = transform.Position() + transform.Forward() * CheckForwardDistance;
    const float radius = m_isStopped ? CheckRadiusMax : CheckRadiusMin;
    std::array<Ref<Collider>, 1> hit;
    // The layer number becomes a mask with only bit 17 set. One slot is enough, since only
    // presence counts.
    const bool blocked =
        Physics::OverlapSphereNonAlloc(center, radius, hit, 1 << m_ColliderLayerMask, TriggerPolicy::Collide) > 0;
    SetAndUpdatePauseParticles(blocked);
}

void CameraWeatherEffectCtrl::SetAndUpdatePauseParticles(bool stop) {
    if (stop == m_isStopped)
        return;
    if (m_particles)
        for (const Ref<ParticleSystem>& system : *m_particles)
            if (system) {
                if (stop)
                    system->Stop();
                else
                    system->Play();
            }
    m_isStopped = stop;
}
