/*
 * Compares each frame's motion with a running average of the motion before it, and restarts the
 * listed systems that have trails when the two point in opposite directions.
 */
#include "render/actor/behaviours/particle_trail_opt.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/scene/transform.h"

namespace velk::Quarv {

VELK_REGISTER_TYPE(ParticleTrailOpt, "ParticleTrailOpt");

void ParticleTrailOpt::Describe(TypeBuilder<ParticleTrailOpt>& type) {
    type.Base<Component>().Field("m_Particles", &ParticleTrailOpt::m_Particles);
}

void ParticleTrailOpt::OnEnable() {
    m_LastPos = GetTransform()->Position();
    // A zero direction makes the first dot product 0, so the first update after enabling never
    // restarts anything.
    m_LastDir = Vector3::Zero();
}

void ParticleTrailOpt::OnUpdate() {
    if (m_Particles.empty())
        return;
    const Vector3 position = GetTransform()->Position();
    const Vector3 step = position - m_LastPos;
    // A step of (-1, 0, 0) against an average of (1, 0, 0) gives -1 and restarts; a right-angled
    // turn gives 0 and does not.
    if (Vector3::Dot(step, m_LastDir) < -0.00001f)
        for (const Ref<ParticleSystem>& system : m_Particles)
            if (system && system->trailsEnabled) {
                system->Clear(false);
                system->Play(false);
            }
    m_LastPos = position;
    // Older steps lose half their weight each frame.
    m_LastDir = (step + m_LastDir) / 2;
}

}  // namespace velk::Quarv
