/*
 * Builds a small weather scene in code, so that a test can change the drivers' fields between
 * construction and `Start`. The drivers and the region sit on one child of the inactive root,
 * while the effects and lamps are separate objects without that parent. The drivers' lists and the
 * region's show-and-hide items are what tie those objects to the environment.
 */
#pragma once

#include "render/environment/cloud_driver.h"
#include "render/environment/day_and_night_driver.h"
#include "render/environment/dust_driver.h"
#include "render/environment/environment_driver.h"
#include "render/environment/environment_region.h"
#include "render/environment/flash_driver.h"
#include "render/environment/rain_driver.h"
#include "render/environment/snow_driver.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk::test {

/// An environment with one region that holds every driver, a rain and a snow effect around the camera, a lamp lit by
/// day and one lit by night. Built inactive and switched on by `Start`, as a scene loads.
struct EnvironmentWorld {
    static constexpr int RAIN_PARTICLES = 400;
    static constexpr float RAIN_DROP_SIZE = 0.08f;

    EnvironmentWorld() {
        // Comes before any component is added, so that nothing below the root is active while the
        // lists are still being filled.
        root->SetActive(false);
        environment = root->AddComponent<ES::EnvironmentDriver>();
        const Ref<SceneObject> regionObject = SceneObject::Create("Region", root->GetTransform());
        rain = regionObject->AddComponent<ES::RainDriver>();
        snow = regionObject->AddComponent<ES::SnowDriver>();
        dust = regionObject->AddComponent<ES::DustDriver>();
        flash = regionObject->AddComponent<ES::FlashDriver>();
        dayAndNight = regionObject->AddComponent<ES::DayAndNightDriver>();
        cloud = regionObject->AddComponent<CloudDriver>();
        region = regionObject->AddComponent<ES::EnvironmentRegion>();

        rainFx = Effect("Rain drops", RAIN_PARTICLES, RAIN_DROP_SIZE);
        snowFx = Effect("Snow flakes", 300, 0.2f);
        // The lists hold the scene objects, not the particle systems, because it is the object
        // that `Effect` switches off.
        rain->m_RainCameraPS = {rainFx->GetSceneObject()};
        snow->m_SnowCameraPS = {snowFx->GetSceneObject()};
        dust->m_DustData.m_NoiseTexName.clear();

        dayLamp = Lamp("Day lamp", 2);
        nightLamp = Lamp("Night lamp", 3);
        // An item names its lamp's object and keeps the condition as a plain int, hence the casts.
        // The lamps' intensities differ, 2 by day and 3 by night, so a value read back tells which
        // lamp it belongs to.
        region->showHideController.showHideItem = std::vector<ES::ShowHideItem>{
            {._go = dayLamp->GetSceneObject(), ._ShowCondition = static_cast<int>(ES::ShowCondition::Day)},
            {._go = nightLamp->GetSceneObject(), ._ShowCondition = static_cast<int>(ES::ShowCondition::Night)}};
    }

    void Start() { root->SetActive(true); }

    /// A particle effect that the weather shows; authored hidden.
    static Ref<ParticleSystem> Effect(std::string name, int maxParticles, float size) {
        const auto system = SceneObject::Create(std::move(name))->AddComponent<ParticleSystem>();
        system->maxParticles = maxParticles;
        system->startSize = size;
        system->emissionRate = 2000;
        // The object is not a child of the root, so activating the root does not show it by
        // itself.
        system->GetSceneObject()->SetActive(false);
        return system;
    }

    static Ref<Light> Lamp(std::string name, float intensity) {
        const auto light = SceneObject::Create(std::move(name))->AddComponent<Light>();
        light->type = LightType::Point;
        light->intensity = intensity;
        return light;
    }

    static std::vector<Value> Weather(bool fadeIn, float seconds, float skyShare = 0.3f) {
        return {fadeIn, seconds, skyShare};
    }

    // Initialised before the constructor's body runs, which uses it at once; the references below
    // are filled there.
    Ref<SceneObject> root = SceneObject::Create("Environment");
    Ref<ES::EnvironmentDriver> environment;
    Ref<ES::EnvironmentRegion> region;
    Ref<ES::RainDriver> rain;
    Ref<ES::SnowDriver> snow;
    Ref<ES::DustDriver> dust;
    Ref<ES::FlashDriver> flash;
    Ref<ES::DayAndNightDriver> dayAndNight;
    Ref<CloudDriver> cloud;
    Ref<ParticleSystem> rainFx, snowFx;
    Ref<Light> dayLamp, nightLamp;
};

}  // namespace velk::test
