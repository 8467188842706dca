/*
 * Steps the particle system by hand with the unscaled frame time. A looping system is stepped in
 * each update, another one only while `isPlaying`, which `ReStrart` sets and which ends once
 * `timePlaying` reaches the system's duration.
 */
#include "ui/effects/particle_unscaled_time.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"

namespace velk {

VELK_REGISTER_TYPE(ParticleUnscaledTime, "ParticleUnscaledTime").Base<Component>();

void ParticleUnscaledTime::OnCreate() {
    particle = GetSceneObject()->GetComponent<ParticleSystem>();
}

void ParticleUnscaledTime::ReStrart() {
    isPlaying = true;
    if (particle)
        particle->Clear();
}

void ParticleUnscaledTime::OnUpdate() {
    if (!particle || !(particle->loop || isPlaying))
        return;
    // Without a restart, the step goes on from where the last one stopped.
    particle->Simulate(Time::UnscaledDeltaTime(), /*withChildren=*/true, /*restart=*/false);
    if (particle->loop)
        return;

    timePlaying += Time::UnscaledDeltaTime();
    if (timePlaying >= particle->duration) {
        isPlaying = false;
        timePlaying = 0;
        particle->Simulate(0);
    }
}

}  // namespace velk
