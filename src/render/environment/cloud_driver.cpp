/*
 * It fades one cloud effect over about a second by moving an alpha value each frame and writing it
 * to the renderer's material. DoInit finds the particle system and renderer, DoEnable picks
 * direction and starting alpha, and DoUpdate steps until the end is reached. The finish callback
 * goes out last, once the state is settled.
 */
#include "render/environment/cloud_driver.h"

#include "app/support/safe_slots.h"
#include "base/errors.h"
#include "base/reflection/describe.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/scene/scene_object.h"

using namespace velk;

VELK_REGISTER_TYPE(CloudDriver, "CloudDriver").Base<Component>();

void CloudDriver::Describe(TypeBuilder<CloudDriver>&) {}

void CloudDriver::DoInit() {
    BaseEnvironment::DoInit();
    if (!cloud)
        return;
    // The cloud may be authored hidden until a request shows it.
    ps = {};
    // Both references are cleared first, so a repeated init with no match keeps nothing from the
    // earlier one.
    psr = {};
    for (const Ref<ParticleSystem>& system : cloud->GetComponentsInChildren<ParticleSystem>(Include::Inactive))
        if (IsActiveBelow(*system->GetSceneObject(), *cloud)) {
            ps = system;
            break;
        }
    for (const Ref<ParticleRenderer>& renderer : cloud->GetComponentsInChildren<ParticleRenderer>(Include::Inactive))
        if (IsActiveBelow(*renderer->GetSceneObject(), *cloud)) {
            psr = renderer;
            break;
        }
}

void CloudDriver::DoEnable(Action<> callback, const std::vector<Value>* args) {
    if (!args)
        throw NullReferenceException("The cloud request has no arguments.");
    // An empty argument list already throws here, from at().
    const bool* show = args->at(0).Peek<bool>();
    if (!show)
        throw InvalidCastException("The cloud request's first argument is not a bool.");
    if (*show) {
        alpha = 0;
        status = Status::FadeIn;
        if (cloud)
            cloud->SetActive(true);
    } else {
        alpha = 1;
        status = Status::Fadeout;
    }
    BaseEnvironment::DoEnable(std::move(callback), args);
}

void CloudDriver::DoUpdate(float deltaTime) {
    BaseEnvironment::DoUpdate(deltaTime);
    if (!cloud || !ps)
        return;
    if (status == Status::FadeIn) {
        ps->Play();
        // Alpha moves by the elapsed seconds, so a frame of 0.25 s adds 0.25 and four of them
        // complete the fade.
        alpha = std::min(alpha + deltaTime, 1.0f);
        if (alpha >= 1) {
            status = Status::Common;
            WriteAlpha();
            // Status and alpha are final before this call, and the return follows it, so a request
            // made by the callback is not overwritten.
            InvokeFadeFinished();
            return;
        }
    } else if (status == Status::Fadeout) {
        alpha = std::max(alpha - deltaTime, 0.0f);
        if (alpha <= 0) {
            status = Status::Common;
            WriteAlpha();
            cloud->SetActive(false);
            InvokeFadeFinished();
            return;
        }
    }
    if (status != Status::Common)
        WriteAlpha();
}

void CloudDriver::WriteAlpha() const {
    if (!psr)
        return;
    // The renderer's own instance: the shared material stays as authored.
    const Ref<Material> material = psr->OwnMaterial();
    if (!material)
        return;
    // Only alpha is replaced; the colour's other channels keep their values.
    Color color = material->GetColor("_Color");
    color.a = alpha;
    material->SetColor("_Color", color);
}
