/*
 * Delays the particle systems and animators below an object. OnEnable collects and stops them and
 * restarts the clock; OnUpdate runs the clock and starts them once, after which only another
 * enable begins a new wait.
 */
#include "render/actor/effects/effect_delay.h"

#include "base/reflection/describe.h"
#include "runtime/animation/animator.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"

namespace velk::Quarv {

VELK_REGISTER_TYPE(EffectDelay, "Quarv.EffectDelay");

void EffectDelay::Describe(TypeBuilder<EffectDelay>& type) {
    type.Base<Component>().Field("delayTime", &EffectDelay::delayTime);
}

void EffectDelay::HoldBack() {
    for (const Ref<ParticleSystem>& system : particleSystemList)
        if (system)
            system->Stop(true);
    for (const Ref<Animator>& animator : animatorList)
        if (animator)
            animator->SetEnabled(false);
}

void EffectDelay::OnEnable() {
    // Inactive children are included, so parts that are switched off at this moment are held back
    // too.
    particleSystemList = GetSceneObject()->GetComponentsInChildren<ParticleSystem>(Include::Inactive);
    animatorList = GetSceneObject()->GetComponentsInChildren<Animator>(Include::Inactive);
    HoldBack();
    isPause = false;
    isFinish = false;
    timer = 0;
    timeFactor = 1;
}

void EffectDelay::OnUpdate() {
    if (isPause || isFinish)
        return;
    // At a factor of 2, a delay of 1 s passes in about half a second.
    timer += ::velk::Time::DeltaTime() * timeFactor;
    if (!(timer > delayTime))
        return;
    // Emptying the lists drops the references once the wait is over. Systems without playOnEnable
    // stay stopped.
    for (const Ref<ParticleSystem>& system : std::exchange(particleSystemList, {}))
        if (system && system->playOnEnable)
            system->Play(true);
    for (const Ref<Animator>& animator : std::exchange(animatorList, {}))
        if (animator)
            animator->SetEnabled(true);
    timeFactor = 1;
    timer = 0;
    isPause = true;
    isFinish = true;
}

void EffectDelay::SetSpeed(float factor) {
    if (isFinish)
        return;
    timeFactor = factor;
    // Stops the parts again, so any that were started during the wait are held until it ends.
    HoldBack();
}

}  // namespace velk::Quarv
