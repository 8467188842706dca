/*
 * Times one frame of the environment driver, with dusk, rain and a flash colour active, against
 * the same blending written out by hand. The scene is held halfway through both transitions, so
 * the two sides do the same work on each call. Each side records into its own command buffer,
 * which is reset every time and not executed here, so the timing covers computing and recording.
 */
#include "bench/support/comparison.h"
#include "render/environment/day_and_night_driver.h"
#include "render/environment/environment_driver.h"
#include "render/environment/environment_region.h"
#include "render/environment/flash_driver.h"
#include "render/environment/rain_driver.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/graphics/device/command_buffer.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk::bench {
namespace {

using ES::ComEnvir;
using ES::EnvironmentDriver;
using ES::EnvironmentType;

VELK_BENCHMARK(WeatherFrame) {
    // One region with the time of day, rain and lightning; two rain effects around the camera.
    const Ref<SceneObject> root = SceneObject::Create("Environment");
    // The hierarchy stays inactive until the region, its drivers and the rain effects are all in
    // place.
    root->SetActive(false);
    const auto environment = root->AddComponent<EnvironmentDriver>();
    const Ref<SceneObject> regionObject = SceneObject::Create("Region", root->GetTransform());
    const auto rain = regionObject->AddComponent<ES::RainDriver>();
    const auto dayAndNight = regionObject->AddComponent<ES::DayAndNightDriver>();
    regionObject->AddComponent<ES::FlashDriver>();
    regionObject->AddComponent<ES::EnvironmentRegion>();
    std::vector<Ref<ParticleSystem>> drops;
    for (const char* name : {"Drops", "Splashes"}) {
        const auto system = SceneObject::Create(name)->AddComponent<ParticleSystem>();
        // The plain way below repeats this 500 and the 0.1 as constants, so they have to change
        // together.
        system->maxParticles = 500;
        system->startSize = 0.1f;
        rain->m_RainCameraPS.push_back(system->GetSceneObject());
        drops.push_back(system);
    }
    root->SetActive(true);
    // A dusk and a rain so slow that every frame stays in the middle of both.
    EnvironmentDriver::EnableEnvironment(EnvironmentType::Day2Night, {}, std::vector<Value>{true, 1e9f, 1.0f, 0.5f});
    EnvironmentDriver::EnableEnvironment(EnvironmentType::Rain, {}, std::vector<Value>{true, 1e9f, 0.0f});
    // Half of the 1e9 fade time given above, which corresponds to the w of 0.5 in the plain way,
    // as the percentage on the next line does to its d.
    rain->m_FadeTimeTick = 5e8f;
    dayAndNight->m_CurrentPercent = 0.5f;
    const Color flash{0.3f, 0.3f, 0.3f, 0.3f};
    Component& frame = *environment;
    CommandBuffer ours, direct;

    // The plain way: the same sets combined and interpolated in place, the globals, rain values and particle sizes
    // written from the result.
    const ComEnvir day = dayAndNight->m_DayBaseEnvir, night = dayAndNight->m_NightBaseEnvir;
    const ComEnvir clearDay = dayAndNight->m_DayWeatherDefaultEnvir;
    const ComEnvir clearNight = dayAndNight->m_NightWeatherDefaultEnvir;
    const ComEnvir rainDay = rain->m_DayEnvir, rainNight = rain->m_NightEnvir;
    const ES::RainDriver& rainValues = *rain;
    Compare(
        {.target = 2, .noAllocation = true},
        [&] {
            environment->SetFlashAddedColor(flash);
            frame.OnUpdate();
            ours.Reset();
            environment->OnApply(ours);
        },
        [&] {
            const float d = 0.5f, w = 0.5f;
            // Fresh copies for each frame, because CombineWith changes the set it is called on;
            // without them a second frame would combine sets that were already combined.
            ComEnvir clearDayAbs = clearDay, clearNightAbs = clearNight, rainDayAbs = rainDay, rainNightAbs = rainNight;
            clearDayAbs.CombineWith(day);
            clearNightAbs.CombineWith(night);
            rainDayAbs.CombineWith(day);
            rainNightAbs.CombineWith(night);
            // The inner blends go from day to night by d, the outer one from clear to rain by w.
            // With both at 0.5 each set counts a quarter: plain values 1, 2, 3 and 4 give 1.5 and
            // 3.5, then 2.5.
            const ComEnvir result = ComEnvir::Lerp(ComEnvir::Lerp(clearDayAbs, clearNightAbs, d),
                                                   ComEnvir::Lerp(rainDayAbs, rainNightAbs, d), w);
            for (const Ref<ParticleSystem>& system : drops) {
                // At w = 0.5 this leaves 250 particles, of size 0.05.
                system->maxParticles = static_cast<int>(500 * w);
                system->startSize.constantMax = system->startSize.constantMin = 0.1f * w;
            }
            direct.Reset();
            result.m_EnvColor.ApplyParams(direct, flash);
            result.m_LightColor.ApplyParams(direct, {}, {}, result.m_EnvColor);
            result.m_Fog.ApplyParams(direct);
            direct.EnableKeyword(ES::BaseEnvironment::WEATHER_RAIN_ON);
            rainValues.SetShaderParams(direct, w);
        });
}

}  // namespace
}  // namespace velk::bench
