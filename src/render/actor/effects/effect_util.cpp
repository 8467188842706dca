/*
 * Applies playback, speed, scaling, light-probe and layer changes to particle systems, animators
 * and objects, and tells whether an effect is still running. The functions keep no state, so
 * whatever must survive between calls, such as the speed to resume with, is up to the caller.
 * Empty references are skipped, and empty lists count as not alive.
 */
#include "render/actor/effects/effect_util.h"

#include <cmath>

#include "runtime/animation/animator.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/scene/scene_object.h"

namespace velk::Quarv {
namespace {

/// Effect speeds come from act files unchecked.
float AnimatorSpeed(float speed) {
    // NaN and the infinities become 0, the value that Pause sets; other speeds, negative ones
    // included, pass unchanged.
    return std::isfinite(speed) ? speed : 0;
}

void SetLayerFast(Transform& transform, int layer) {
    transform.GetSceneObject()->SetLayer(layer);
    for (const Ref<Transform>& child : transform.Children())
        if (child)
            SetLayerFast(*child, layer);
}

}  // namespace

void EffectUtil::Play(Particles particles, Animators animators, bool restart, float speed) {
    for (const Ref<ParticleSystem>& system : particles) {
        if (!system)
            continue;
        // Clearing comes before Play so that the new run does not start among the old particles.
        if (restart)
            system->Clear(false);
        system->Play(false);
        system->simulationSpeed = speed;
    }
    for (const Ref<Animator>& animator : animators)
        if (animator)
            animator->speed = AnimatorSpeed(speed);
}

void EffectUtil::Stop(Particles particles) {
    for (const Ref<ParticleSystem>& system : particles)
        if (system)
            system->Stop(false);
}

void EffectUtil::Pause(Particles particles, Animators animators) {
    for (const Ref<ParticleSystem>& system : particles)
        if (system)
            system->Pause(false);
    // Overwrites the animator's speed without saving it, so resuming takes a Play or SetSpeed call
    // with the wanted value.
    for (const Ref<Animator>& animator : animators)
        if (animator)
            animator->speed = 0;
}

void EffectUtil::SetSpeed(Particles particles, Animators animators, float speed) {
    for (const Ref<ParticleSystem>& system : particles)
        if (system)
            system->simulationSpeed = speed;
    for (const Ref<Animator>& animator : animators)
        if (animator)
            animator->speed = AnimatorSpeed(speed);
}

void EffectUtil::SetParticleScaleMode(Particles particles, ParticleScalingMode mode) {
    for (const Ref<ParticleSystem>& system : particles)
        if (system)
            system->scalingMode = mode;
}

bool EffectUtil::IsAnyParticleAlive(Particles particles) {
    // A system that is alive but not playing does not count.
    for (const Ref<ParticleSystem>& system : particles)
        if (system && system->IsAlive(false) && system->IsPlaying())
            return true;
    return false;
}

bool EffectUtil::IsAnyAnimatorPlaying(Animators animators) {
    for (const Ref<Animator>& animator : animators) {
        if (!animator)
            continue;
        const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        // Speed is not looked at: a non-looping state paused at 0.6 still counts as playing, and
        // one at 1 does not.
        if (state.loop || state.normalizedTime < 1)
            return true;
    }
    return false;
}

bool EffectUtil::IsAlive(Particles particles, Animators animators) {
    return IsAnyAnimatorPlaying(animators) || IsAnyParticleAlive(particles);
}

void EffectUtil::SetLayer(const Ref<SceneObject>& object, int layer) {
    if (object && layer >= 0 && layer < 32)
        SetLayerFast(*object->GetTransform(), layer);
}

void EffectUtil::EnableParticleProbe(const Ref<ParticleSystem>& particleSystem, bool enable) {
    if (!particleSystem)
        return;
    // An object without the renderer component is left alone.
    if (const Ref<ParticleRenderer> renderer = particleSystem->GetSceneObject()->GetComponent<ParticleRenderer>())
        renderer->lightProbeUsage = enable ? LightProbeUsage::BlendProbes : LightProbeUsage::Off;
}

void EffectUtil::EnableParticlesProbe(Particles particles, bool enable) {
    // Empty entries need no test here, because EnableParticleProbe returns on them.
    for (const Ref<ParticleSystem>& system : particles)
        EnableParticleProbe(system, enable);
}

}  // namespace velk::Quarv
