/*
 * Times the weather driver's blend of day, night and two kinds of weather against the same blend
 * written out by hand. Six sets are built once: a base, clear weather and rain, each for day and
 * night. The driver is given all of them every turn and writes its result to a command buffer. The
 * plain side combines, interpolates and applies the colour, light and fog parts itself.
 */
#include "bench/support/comparison.h"
#include "render/environment/blend/weather_driver.h"
#include "render/environment/environment_driver.h"
#include "runtime/graphics/device/command_buffer.h"
#include "runtime/graphics/resources/texture.h"

namespace velk::bench {
namespace {

using ES::ComEnvir;

/// A full set: every part away from its defaults, with sky textures of its own.
ComEnvir FullSet(int queue, float grey, const Ref<Texture2D>& sky) {
    // Queue 0 stands for the base set; any other number starts from that queue's defaults.
    ComEnvir set = queue ? ComEnvir::DefaultQueue(queue) : ComEnvir::DefaultBase();
    set.m_EnvColor.m_SceneColor = {grey, grey, grey * 1.1f, 1};
    set.m_EnvColor.m_CharacterSaturate = 0.8f;
    set.m_LightColor.m_MainLightIntensity = grey;
    set.m_LightColor.m_FillLightColor = {grey, 1, 1, 1};
    set.m_Fog.m_Enabled = true;
    // Follows grey, so the sets differ: 10 for the day base and 3 for the night base.
    set.m_Fog.m_Start = 10 * grey;
    set.m_Fog.m_DistanceEV = -grey;
    set.m_Fog.m_HeightBase = 40;
    set.m_SkyBox.m_SkyTex = sky;
    set.m_SkyBox.m_SkyColor = {grey, grey, 1, 1};
    set.m_SkyBox.m_VolumeLightStrength = grey;
    return set;
}

VELK_BENCHMARK(EnvironmentFrame) {
    const auto daySky = MakeRef<Texture2D>(1, 1), nightSky = MakeRef<Texture2D>(1, 1);
    const ComEnvir day = FullSet(0, 1, daySky), night = FullSet(0, 0.3f, nightSky);
    const ComEnvir clearDay = FullSet(1, 0.9f, {}), clearNight = FullSet(1, 0.8f, {});
    const ComEnvir rainDay = FullSet(2, 0.6f, {}), rainNight = FullSet(2, 0.5f, {});
    // Dusk, with the rain half faded in.
    ES::EnvironmentDriver::Day2NightPercentage = 0.5f;
    ES::EnvironmentDriver::MainWeatherFadePercentage = 0.5f;

    ES::WeatherDriver blend;
    blend.Init(nullptr, {}, {}, {}, {});
    blend.Enable(true);
    CommandBuffer ours, direct;

    // The plain way: the same sets combined and interpolated in place, and the globals written from the result.
    const auto blendDirectly = [&] {
        // Copies, because CombineWith changes its object and the originals are needed again next
        // turn.
        ComEnvir clearDayAbs = clearDay, clearNightAbs = clearNight, rainDayAbs = rainDay, rainNightAbs = rainNight;
        clearDayAbs.CombineWith(day);
        clearNightAbs.CombineWith(night);
        rainDayAbs.CombineWith(day);
        rainNightAbs.CombineWith(night);
        // Day and night are mixed first, then clear and rain, so each of the four combined sets
        // counts for 0.5 * 0.5 = 0.25.
        return ComEnvir::Lerp(ComEnvir::Lerp(clearDayAbs, clearNightAbs, 0.5f),
                              ComEnvir::Lerp(rainDayAbs, rainNightAbs, 0.5f), 0.5f);
    };
    Compare(
        {.target = 2, .noAllocation = true},
        [&] {
            // The sets are handed over between PreUpdate and PostUpdate, and the result is applied
            // after both.
            blend.PreUpdate();
            blend.SetWeatherEnvir(rainDay, rainNight);
            blend.SetBaseEnvir(day, night);
            blend.SetWeatherDefaultEnvir(clearDay, clearNight);
            blend.PostUpdate();
            // Emptied every turn, or the commands would pile up.
            ours.Reset();
            blend.DoApply(ours);
        },
        [&] {
            const ComEnvir result = blendDirectly();
            direct.Reset();
            result.m_EnvColor.ApplyParams(direct, Color::Black());
            // The light part also reads the blended colour part, so both must come from the same
            // result.
            result.m_LightColor.ApplyParams(direct, {}, {}, result.m_EnvColor);
            result.m_Fog.ApplyParams(direct);
        });
}

}  // namespace
}  // namespace velk::bench
