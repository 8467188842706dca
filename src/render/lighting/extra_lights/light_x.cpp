/*
 * Ties extra lights to the manager's slots and lets a particle system animate them. Enabling a
 * light asks for a slot and disabling gives it back; in between, the manager reads the light's
 * position, colour and attenuation. The particle driver only changes the light's fields, which the
 * manager picks up on a later read.
 */
#include "render/lighting/extra_lights/light_x.h"

#include "base/reflection/describe.h"
#include "render/lighting/extra_lights/light_x_manager.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "runtime/system/log.h"

namespace velk {

VELK_REGISTER_TYPE(LightX, "LightX")
    .Base<Component>()
    .Field("color", &LightX::color)
    .Field("range", &LightX::range)
    .Field("rangeRatio", &LightX::rangeRatio)
    .Field("intensity", &LightX::intensity)
    .Field("intensityRatio", &LightX::intensityRatio);

Vector3 LightX::Position() const {
    // The cache is filled at start, so a call before that goes to the transform directly.
    return (cacheTran ? cacheTran : GetTransform())->Position();
}

void LightX::OnStart() {
    cacheTran = GetTransform();
}

void LightX::OnEnable() {
    index = LightXManager::Add(Ref<LightX>(this));
}

void LightX::OnDisable() {
    LightXManager::RemoveAt(index);
    // Forgets the slot, which another light may take from now on.
    index = -1;
}

void LightXParticle::OnCreate() {
    particleSys = GetSceneObject()->GetComponent<ParticleSystem>();
}

void LightXParticle::OnUpdate() {
    if (!lightX || !particleSys) {
        // Said once: the step is skipped every frame until both are there.
        if (!std::exchange(m_reported, true))
            Log::Error(GetSceneObject()->Name() + ": LightXParticle needs a LightX and a particle system");
        return;
    }
    const float time = particleSys->Time();
    // Scales the ratio and leaves `range` alone: a curve value of 0.5 with a multiplier of 2 gives
    // a ratio of 1, and a `range` of 4 then gives an attenuation of 0.25.
    if (sizeAffectsRange)
        lightX->rangeRatio = particleSys->sizeOverLifetime.Evaluate(time) * rangeMultiplier;
    if (useParticleColor || alphaAffectsIntensity) {
        const Color color = particleSys->colorOverLifetime.Evaluate(time);
        if (useParticleColor)
            lightX->color = color;
        if (alphaAffectsIntensity)
            lightX->intensityRatio = color.a * intensityMultiplier;
    }
}

}  // namespace velk
