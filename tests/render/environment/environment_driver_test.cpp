/*
 * Sends requests to the environment as a game would, steps frames, and checks the lamps,
 * particles, post-processing values, shader globals and keywords that come out. Most tests call
 * `Start()` on the fixture's world, issue a request by type with a list of boxed arguments, run
 * the clock and then record what the driver writes for a camera. The requests go through static
 * functions to the one live driver, and the percentages and main weather are static too, so the
 * fixture resets them before each test. Further tests cover refused arguments, requests and region
 * changes made inside callbacks, and teardown in the middle of an effect. The rain clock and
 * formula tests at the end use a rain driver directly, without a world.
 */
#include <cmath>
#include <limits>

#include "base/random.h"
#include "render/lighting/post_processing/sand_storm.h"
#include "runtime/assets/scene_content.h"
#include "runtime/graphics/components/skybox.h"
#include "runtime/graphics/device/command_buffer.h"
#include "runtime/graphics/post_processing/post_effects.h"
#include "runtime/graphics/post_processing/volume.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/time.h"
#include "tests/render/environment/environment_world.h"
#include "tests/render/environment/recorded_globals.h"
#include "tests/support/engine/scripted_resources.h"
#include "tests/support/runtime_test.h"
#include "tests/support/text_library.h"

namespace velk::test {
namespace {

using ES::EnvironmentDriver;
using ES::EnvironmentType;

class Environment : public RuntimeTest {
protected:
    // The world member already exists when this runs, but its driver goes live only when a test
    // starts it, so the reset comes early enough.
    void SetUp() override {
        EnvironmentDriver::Day2NightPercentage = 0;
        EnvironmentDriver::MainWeatherType = EnvironmentType::None;
        EnvironmentDriver::MainWeatherFadePercentage = 0;
    }

    /// What the environment writes for a camera.
    CommandBuffer Apply() {
        // A new buffer for each call, so a check sees what is written now and nothing from an
        // earlier moment.
        CommandBuffer buffer;
        world.environment->OnApply(buffer);
        return buffer;
    }

    /// A callback that counts into `count`.
    static Action<> Counter(int& count) {
        // The callback holds a reference, so its copies all count into the same variable, and two
        // requests can share one counter.
        return [&count] { ++count; };
    }

    // The literals at the call sites become boxed values here, so their exact type matters: 1.0f
    // is a float, while 1 is an int that a time argument refuses.
    static void Request(EnvironmentType type, const Action<>& callback, std::vector<Value> args) {
        EnvironmentDriver::EnableEnvironment(type, callback, args);
    }

    EnvironmentWorld world;
};

TEST_F(Environment, ASceneNamesTheLightsSkyAndRainEffectsInItsContent) {
    TextLibrary library(std::map<std::string, std::string>{{"yard.scene", R"({"children": [
        {"name": "Sun", "components": [{"$type": "Light", "type": "Directional"}]},
        {"name": "Fill", "components": [{"$type": "Light"}]},
        {"name": "Sky", "components": [{"$type": "Skybox"}]},
        {"name": "Drops", "active": false, "components": [{"$type": "ParticleSystem"}]},
        {"name": "Environment", "components": [{"$type": "ES.EnvironmentDriver",
            "m_LightData": {"m_MainLight": "#Sun", "m_FillLight": "#Fill"}, "m_SkyBoxData": {"m_Skybox": "#Sky"}}],
         "children": [{"name": "Region", "components": [
            {"$type": "ES.DayAndNightDriver", "m_NightBaseEnvir": {"m_SkyBox": {"m_SkyColor": [0.1, 0.2, 0.3, 1]}}},
            {"$type": "ES.RainDriver", "m_RainCameraPS": ["#Drops"]}, {"$type": "ES.EnvironmentRegion"}]}]}]})"}});
    // The loaded scene brings its own driver to life. The fixture's world is not started in this
    // test, so it doesn't compete to be the instance.
    LoadSceneFrom(library, "yard", SceneLoadMode::Single);
    const auto environment = Scene::FindObject("Environment")->GetComponent<EnvironmentDriver>();
    ASSERT_EQ(EnvironmentDriver::GetInstance(), environment.Get());
    EXPECT_EQ(environment->m_LightData.m_MainLight, Scene::FindObject("Sun")->GetComponent<Light>());
    EXPECT_EQ(environment->m_LightData.m_FillLight, Scene::FindObject("Fill")->GetComponent<Light>());
    EXPECT_EQ(environment->m_SkyBoxData.m_Skybox, Scene::FindObject("Sky")->GetComponent<Skybox>());
    // A set keeps what its content leaves out.
    const auto days = Scene::FindObject("Environment/Region")->GetComponent<ES::DayAndNightDriver>();
    // Only the night's sky colour is written in the content; the sun size and the day's fog height
    // must still equal the defaults.
    EXPECT_EQ(days->m_NightBaseEnvir.m_SkyBox.m_SkyColor, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(days->m_NightBaseEnvir.m_SkyBox.m_SunSize, ES::DayAndNightDriver::DefaultNightBase().m_SkyBox.m_SunSize);
    EXPECT_EQ(days->m_DayBaseEnvir.m_Fog.m_HeightBase, ES::DayAndNightDriver::DefaultDayBase().m_Fog.m_HeightBase);

    // The rain brings its drops out.
    Request(EnvironmentType::Rain, {}, {true, 0.5f, 0.0f});
    frames.RunFor(1);
    // Inactive objects are searched too, so drops that stayed hidden would fail the activity check
    // below and not the count. The count of 1 also shows that the effects of the fixture's world
    // are not among those found.
    const auto drops = Scene::FindComponents<ParticleSystem>(Include::Inactive);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_TRUE(drops[0]->GetSceneObject()->ActiveInHierarchy());
}

TEST_F(Environment, DuskThenRainThenSnowThenNone) {
    world.Start();
    ASSERT_EQ(EnvironmentDriver::GetInstance(), world.environment.Get());
    ASSERT_EQ(world.environment->Regions().size(), 1u);
    frames.Step();
    const Vector4 dayScene = *GlobalIn(Apply(), "_GlobalSceneColor");
    EXPECT_EQ(dayScene, Vector4(1, 1, 1, 1));

    // Dusk: halfway to night over 2 s of a 4 s fade.
    int dusk = 0, rain = 0, snow = 0, none = 0;
    Request(EnvironmentType::Day2Night, Counter(dusk), {true, 4.0f});
    frames.RunFor(2);
    EXPECT_NEAR(EnvironmentDriver::Day2NightPercentage, 0.5f, 0.02f);
    // The day lamp is authored at 2 and follows 1 - dusk, the night lamp at 3 and follows dusk, so
    // at 0.5 they stand at 1 and 1.5.
    EXPECT_NEAR(world.dayLamp->intensity, 2 * 0.5f, 0.05f);
    EXPECT_NEAR(world.nightLamp->intensity, 3 * 0.5f, 0.05f);
    const Vector4 duskScene = *GlobalIn(Apply(), "_GlobalSceneColor");
    EXPECT_LT(duskScene.x, 0.95f);
    EXPECT_GT(duskScene.x, 0.25f);
    // The time of day is not a weather, so it doesn't ask for the weather mask.
    EXPECT_FALSE(world.environment->GetWeatherMaskData().enable);
    EXPECT_EQ(dusk, 0);

    // Rain over 2 s, the first 0.6 s only the sky's.
    Request(EnvironmentType::Rain, Counter(rain), EnvironmentWorld::Weather(true, 2));
    // The type and the mask switch within the request itself, before any frame and while the rain
    // still has no weight.
    EXPECT_EQ(EnvironmentDriver::MainWeatherType, EnvironmentType::Rain);
    EXPECT_TRUE(world.environment->GetWeatherMaskData().enable);
    frames.RunFor(0.5);
    EXPECT_FALSE(world.rainFx->GetSceneObject()->ActiveSelf());
    // After 0.5 s of 2 s the fade is at 0.25, still below the 0.3 reserved for the sky, so the
    // weight is exactly 0.
    EXPECT_EQ(EnvironmentDriver::MainWeatherFadePercentage, 0);
    // Falling back to true makes a missing keyword fail: it has to be written, and written as off.
    EXPECT_FALSE(KeywordIn(Apply(), "WEATHER_RAIN_ON").value_or(true));
    frames.RunFor(0.8);
    EXPECT_TRUE(world.rainFx->GetSceneObject()->ActiveSelf());
    const float weight = EnvironmentDriver::MainWeatherFadePercentage;
    // 1.3 s of 2 s is 0.65; taking off the sky's 0.3 and stretching the remaining 0.7 to a whole
    // gives 0.35 / 0.7 = 0.5.
    EXPECT_NEAR(weight, (1.3f / 2 - 0.3f) / 0.7f, 0.03f);
    // The cast drops the fraction as the driver must, which is why the counts can be compared
    // exactly.
    EXPECT_EQ(world.rainFx->maxParticles, static_cast<int>(EnvironmentWorld::RAIN_PARTICLES * weight));
    {
        const CommandBuffer buffer = Apply();
        EXPECT_EQ(KeywordIn(buffer, "WEATHER_RAIN_ON"), true);
        EXPECT_EQ(KeywordIn(buffer, "WEATHER_SNOW_ON"), false);
        ExpectVector(GlobalIn(buffer, "_RainStrengths"), {0.95f, 1, 0.6f, 0});
        // The strengths don't change with the weight, but the ramps grow with its square root: at
        // 0.5 the factor is about 0.707, so x is about 7.07 of its full 10.
        ExpectVector(GlobalIn(buffer, "_RainPercent"), Vector4(10, 1 / 0.15f, -3, -0.5f / 0.15f) * std::sqrt(weight),
                     1e-3f);
        EXPECT_TRUE(GlobalIn(buffer, "_RainUVW").has_value());
    }
    // The dimmed lamps: the dusk went on meanwhile, and rain dims what isn't lit for rain.
    EXPECT_NEAR(world.dayLamp->intensity,
                2 * std::min(1 - EnvironmentDriver::Day2NightPercentage, 1 - world.rain->GetFadePercentage()), 0.05f);
    // By now the rain has run 2.3 s of its 2 s and the dusk 4.3 s of its 4 s, so both have
    // answered, once each.
    frames.RunFor(1);
    EXPECT_EQ(rain, 1);
    EXPECT_EQ(dusk, 1);
    EXPECT_EQ(EnvironmentDriver::Day2NightPercentage, 1);
    EXPECT_EQ(EnvironmentDriver::MainWeatherFadePercentage, 1);
    EXPECT_EQ(world.rainFx->maxParticles, EnvironmentWorld::RAIN_PARTICLES);
    EXPECT_FLOAT_EQ(world.rainFx->startSize.constantMax, EnvironmentWorld::RAIN_DROP_SIZE);
    // A lamp dimmed to nothing has its object switched off, not just its intensity set to 0.
    EXPECT_FALSE(world.dayLamp->GetSceneObject()->ActiveSelf());
    const Vector4 rainyNight = *GlobalIn(Apply(), "_GlobalSceneColor");
    // The rain's night overlay over the night base: 0.45 × 0.4 in red.
    EXPECT_NEAR(rainyNight.x, 0.45f * 0.4f, 0.01f);

    // Snow: the rain stops at once and snow fades in from 0.
    Request(EnvironmentType::Snow, Counter(snow), EnvironmentWorld::Weather(true, 1, 0));
    // No frame has passed since the request, so the switch of weather itself must have emptied and
    // hidden the rain.
    EXPECT_FALSE(world.rainFx->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(world.rainFx->maxParticles, 0);
    EXPECT_EQ(EnvironmentDriver::MainWeatherType, EnvironmentType::Snow);
    // The rain's keyword was off while its weight was 0; this frame lifts the snow above 0 before
    // its keyword is read.
    frames.Step();
    {
        const CommandBuffer buffer = Apply();
        EXPECT_EQ(KeywordIn(buffer, "WEATHER_RAIN_ON"), false);
        EXPECT_EQ(KeywordIn(buffer, "WEATHER_SNOW_ON"), true);
    }
    EXPECT_TRUE(world.snowFx->GetSceneObject()->ActiveSelf());
    frames.RunFor(1);
    EXPECT_EQ(snow, 1);
    {
        const CommandBuffer buffer = Apply();
        ExpectVector(GlobalIn(buffer, "_GlobalSnowRange"), {1 / 0.15f, -20, -0.5f / 0.15f, 0.1444f / 0.05f}, 1e-3f);
        EXPECT_EQ(GlobalIn(buffer, "_GlobalSnowStrength"), Vector4(world.snow->m_Strength, 0, 0, 0));
    }
    // The rain had already answered when it finished, so being replaced by snow must not call it
    // again.
    EXPECT_EQ(rain, 1);

    // None: the snow stops; the main weather keeps its name, so the mask stays asked for.
    Request(EnvironmentType::None, Counter(none), {});
    // The weight drops to 0 within the request, while the keyword is read only after the next
    // frame.
    EXPECT_EQ(EnvironmentDriver::MainWeatherFadePercentage, 0);
    EXPECT_EQ(EnvironmentDriver::MainWeatherType, EnvironmentType::Snow);
    EXPECT_TRUE(world.environment->GetWeatherMaskData().enable);
    EXPECT_FALSE(world.snowFx->GetSceneObject()->ActiveSelf());
    frames.Step();
    EXPECT_EQ(KeywordIn(Apply(), "WEATHER_SNOW_ON"), false);
    // Night, no weather: the night lamp is full, the day lamp hidden.
    EXPECT_NEAR(world.nightLamp->intensity, 3, 0.01f);
    // The callback given with None is not called, while each of the real requests answered once.
    EXPECT_EQ(std::tuple(dusk, rain, snow, none), std::tuple(1, 1, 1, 0));
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST_F(Environment, ASlowDuskDimsTheDayLampsEveryFrame) {
    world.Start();
    Request(EnvironmentType::Day2Night, {}, {true, 20.0f});
    // Each frame is compared with the one before, so the check is for steady movement and not for
    // particular values.
    float day = world.dayLamp->intensity, night = 0;
    world.nightLamp->GetSceneObject()->SetActive(false);
    int frame = 0;
    // 60 frames a second: each frame moves the dusk by less than the items' own end margin.
    for (; frame < 20 * 60 - 1; ++frame) {
        // 20 s at 60 frames a second are 1200 frames, and the loop stops one short of the last. A
        // frame moves the dusk by 1/1200, about 0.0008, so an item that ignored such small steps
        // near its ends would stand still and fail here.
        frames.Step(1.0 / 60);
        ASSERT_LT(world.dayLamp->intensity, day) << frame;
        ASSERT_GT(world.nightLamp->intensity, night) << frame;
        day = world.dayLamp->intensity;
        night = world.nightLamp->intensity;
    }
    // A few frames past the end leave room for rounding in the summed frame times before the lamps
    // must be at their final state.
    frames.StepFrames(3);
    EXPECT_FALSE(world.dayLamp->GetSceneObject()->ActiveSelf());
    EXPECT_NEAR(world.nightLamp->intensity, 3, 0.01f);
    // A slow rain hides the night lamp little by little too.
    Request(EnvironmentType::Rain, {}, EnvironmentWorld::Weather(true, 20, 0));
    // Read after the request and before the next frame, as the level from which the rain must dim
    // the lamp.
    night = world.nightLamp->intensity;
    // With a sky share of 0 the rain counts from its first frame. 100 of its 1200 frames are
    // enough to see a slow fall without the lamp reaching its end.
    for (frame = 0; frame < 100; ++frame) {
        frames.Step(1.0 / 60);
        ASSERT_LT(world.nightLamp->intensity, night) << frame;
        night = world.nightLamp->intensity;
    }
}

TEST_F(Environment, StoppingTheWeatherShowsWhatItHid) {
    world.Start();
    // A fade of 0 s brings the rain to full at once, which hides the day lamp that isn't meant for
    // rain.
    Request(EnvironmentType::Rain, {}, EnvironmentWorld::Weather(true, 0));
    frames.StepFrames(2);
    EXPECT_FALSE(world.dayLamp->GetSceneObject()->ActiveSelf());
    Request(EnvironmentType::None, {}, {});
    // The items follow the weather when a frame updates them, so one step stands between the
    // request and the check.
    frames.Step();
    EXPECT_TRUE(world.dayLamp->GetSceneObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(world.dayLamp->intensity, 2);
}

TEST_F(Environment, DisabledMidRainItRainsAgainAtFullStrength) {
    world.Start();
    Request(EnvironmentType::Rain, {}, EnvironmentWorld::Weather(true, 2));
    frames.RunFor(1.5);
    // At 1.5 s of 2 s the particle count is only partly faded in. Teardown sets it to 0, so the
    // later full count must come from the authored number kept aside and not from what the system
    // holds when the driver starts again.
    world.environment->SetEnabled(false);
    EXPECT_EQ(EnvironmentDriver::GetInstance(), nullptr);
    EXPECT_EQ(world.rainFx->maxParticles, 0);
    EXPECT_FALSE(world.rainFx->GetSceneObject()->ActiveSelf());
    world.environment->SetEnabled(true);
    // Disabling and enabling the driver must find the region again, and list it once.
    ASSERT_EQ(world.environment->Regions().size(), 1u);
    Request(EnvironmentType::Rain, {}, EnvironmentWorld::Weather(true, 1));
    frames.RunFor(1.2);
    EXPECT_TRUE(world.rainFx->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(world.rainFx->maxParticles, EnvironmentWorld::RAIN_PARTICLES);
    EXPECT_FLOAT_EQ(world.rainFx->startSize.constantMax, EnvironmentWorld::RAIN_DROP_SIZE);
    // A full limit alone doesn't prove rain: the system must also be playing and emitting.
    EXPECT_GT(world.rainFx->ParticleCount(), 0);
}

TEST_F(Environment, DropsBetweenTwoSizesNeverShrinkBelowTheSmaller) {
    world.rainFx->startSize = MinMaxCurve(0.06f, 0.08f);
    world.Start();
    Request(EnvironmentType::Rain, {}, EnvironmentWorld::Weather(true, 1, 0));
    // Each call runs on from the last, so the two checks fall at 0.5 s and 1.1 s of a 1 s fade.
    // The mode is checked as well, because a single constant would lose the range between the two
    // sizes.
    const auto sizesAt = [&](float seconds) {
        frames.RunFor(seconds);
        const MinMaxCurve& size = world.rainFx->startSize;
        EXPECT_EQ(size.mode, MinMaxCurve::Mode::TwoConstants);
        return std::pair(size.constantMin, size.constantMax);
    };
    // Half way the scaled maximum (0.04) would fall under the minimum, which it then stays at.
    EXPECT_EQ(sizesAt(0.5), std::pair(0.06f, 0.06f));
    EXPECT_EQ(sizesAt(0.6), std::pair(0.06f, 0.08f));
}

TEST_F(Environment, TornDownAtNightTheItemsFollowTheDayAgain) {
    world.Start();
    // A fade of 0 s goes straight to full night.
    Request(EnvironmentType::Day2Night, {}, {true, 0.0f});
    frames.StepFrames(2);
    EXPECT_FALSE(world.dayLamp->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(world.nightLamp->GetSceneObject()->ActiveSelf());
    // Teardown puts the static percentage back to 0 although the night was complete. After the
    // restart the items must follow that 0, even though they were last shown for the night.
    world.environment->SetEnabled(false);
    EXPECT_EQ(EnvironmentDriver::Day2NightPercentage, 0);
    world.environment->SetEnabled(true);
    frames.StepFrames(2);
    EXPECT_TRUE(world.dayLamp->GetSceneObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(world.dayLamp->intensity, 2);
    EXPECT_FALSE(world.nightLamp->GetSceneObject()->ActiveSelf());
}

TEST_F(Environment, ALampDimmedAtNightComesBackToItsAuthoredLight) {
    world.Start();
    // The third argument is the target: a quarter of the way to night leaves the day lamp at 2 ×
    // 0.75 = 1.5.
    Request(EnvironmentType::Day2Night, {}, {true, 0.0f, 0.25f});
    frames.StepFrames(2);
    EXPECT_FLOAT_EQ(world.dayLamp->intensity, 2 * 0.75f);
    // The region goes and returns while the lamp stands at 1.5. If that were taken for its
    // authored light, the return to day would end at 1.5 and not at 2.
    world.region->SetEnabled(false);
    world.region->SetEnabled(true);
    Request(EnvironmentType::Day2Night, {}, {false, 0.0f});
    frames.StepFrames(2);
    EXPECT_FLOAT_EQ(world.dayLamp->intensity, 2);
}

TEST_F(Environment, RequestsThatNoDriverTakes) {
    int calls = 0;
    // No live driver: nothing, and no answer.
    Request(EnvironmentType::Rain, Counter(calls), EnvironmentWorld::Weather(true, 0));
    world.Start();
    // A type that none of the world's drivers takes gets no answer and doesn't become the main
    // weather, so the counter still stands at 0 from both requests.
    Request(EnvironmentType::LensFlare, Counter(calls), {});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(EnvironmentDriver::MainWeatherType, EnvironmentType::None);
    // Rain goes on through a time-of-day request.
    Request(EnvironmentType::Rain, Counter(calls), EnvironmentWorld::Weather(true, 0));
    // Two fades of 0 s give two answers, and the weight of 1 shows that the rain was not stopped
    // by the change of time.
    Request(EnvironmentType::Day2Night, Counter(calls), {true, 0.0f});
    frames.Step();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(EnvironmentDriver::MainWeatherFadePercentage, 1);
    // Paused: the time of day stands still.
    EnvironmentDriver::PauseSystem(true);
    // Asks for day over 1 s while paused, so half a second passes and the percentage must stay
    // exactly 1.
    Request(EnvironmentType::Day2Night, {}, {false, 1.0f});
    frames.RunFor(0.5);
    EXPECT_EQ(EnvironmentDriver::Day2NightPercentage, 1);
    // Time spent paused is not made up for: another 0.5 s of the 1 s fade brings the dusk to about
    // 0.5.
    EnvironmentDriver::PauseSystem(false);
    frames.RunFor(0.5);
    EXPECT_LT(EnvironmentDriver::Day2NightPercentage, 0.6f);
}

TEST_F(Environment, WithoutRegionsCamerasStillGetTheCurrentValues) {
    // A region that is off when the driver starts joins only when it is switched on itself.
    world.region->SetEnabled(false);
    world.Start();
    // With no region joined the driver reports itself not ready, yet it must still write the scene
    // colour and fog that cameras read.
    EXPECT_TRUE(world.environment->NotReady());
    frames.Step();
    const CommandBuffer buffer = Apply();
    EXPECT_TRUE(GlobalIn(buffer, "_GlobalSceneColor").has_value());
    EXPECT_TRUE(GlobalIn(buffer, "_GlobalFogParams").has_value());
    // Switching the region on makes it join by itself, which makes the explicit call that follows
    // a duplicate.
    world.region->SetEnabled(true);
    world.environment->AddRegion(*world.region);  // listed once
    EXPECT_EQ(world.environment->Regions().size(), 1u);
}

/// Each driver's request, re-issued from inside its own finish callback, runs and answers once more.
TEST_F(Environment, AFinishCallbackMayRequestAgain) {
    world.Start();
    struct Case {
        EnvironmentType type;
        std::vector<Value> args;
        double seconds;
    };
    // Each run time is a little longer than its request, so the first answer falls into the first
    // run and the answer to the repeated request into the second.
    const Case cases[] = {
        {EnvironmentType::Day2Night, {true, 0.5f, 1.0f, 0.0f, true}, 0.6},
        {EnvironmentType::Rain, EnvironmentWorld::Weather(true, 0.5f), 0.6},
        {EnvironmentType::Snow, EnvironmentWorld::Weather(true, 0.5f), 0.6},
        {EnvironmentType::Dust, EnvironmentWorld::Weather(true, 0.5f), 0.6},
        {EnvironmentType::Flash, {true}, 2.2},
    };
    // Equal ends take the chance out of the interval, so the episode's length fits the time given
    // in the table.
    world.flash->m_FlashIntervalTimeRange = {0.1f, 0.1f};
    for (const Case& c : cases) {
        int first = 0, second = 0;
        Action<> again = [&second] { ++second; };
        // The repeat carries the other callback and not this one, so the chain ends after two
        // requests and each has its own counter.
        Action<> once = [&] {
            ++first;
            Request(c.type, again, c.args);
        };
        Request(c.type, once, c.args);
        frames.RunFor(c.seconds);
        EXPECT_EQ(first, 1) << static_cast<int>(c.type);
        // The repeated request must take its full time again; an immediate answer would already
        // show here.
        EXPECT_EQ(second, 0) << static_cast<int>(c.type);
        frames.RunFor(c.seconds);
        EXPECT_EQ(first, 1) << static_cast<int>(c.type);
        EXPECT_EQ(second, 1) << static_cast<int>(c.type);
    }
}

TEST_F(Environment, BadRequestArgumentsAreAnsweredOnceAndChangeNothing) {
    world.Start();
    // A long fade that keeps running under the refused requests, so a change to it can be seen.
    Request(EnvironmentType::Day2Night, {}, {true, 10.0f});
    frames.RunFor(1);
    // Wrong types leave a running dusk as it was, and answer once.
    for (const std::vector<Value>& args : std::initializer_list<std::vector<Value>>{
             {true, 10}, {true, 1.0f, 0.3}, {Value(), 1.0f}, {true, 1.0f, 0.5f, 0.5f, 1}}) {
        // Each list is wrong in one place: an int as the time, a double as the target, an empty
        // value as the flag, an int as `restart`.
        int calls = 0;
        Request(EnvironmentType::Day2Night, Counter(calls), args);
        // No frame is stepped in this loop, so the refusal is answered inside the request.
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(world.dayAndNight->m_Enable);
        EXPECT_EQ(world.dayAndNight->m_TargetPercent, 1);
    }
    // One message for each list, in the same order. The log is not cleared before this, so a
    // second message from any of them would fail too.
    EXPECT_THAT(
        log.errors,
        testing::ElementsAre(testing::StartsWith("m_TotalFadeTime : Specified cast is not valid,expected 'Single' but"),
                             testing::StartsWith("targetPercent : Specified cast"),
                             "m_FadeIn : Specified cast is not valid,expected 'Boolean' but 'null'!",
                             testing::StartsWith("restart : Specified cast")));
    frames.RunFor(1);
    // 2 s of the 10 s fade give 0.2: the four refused requests neither restarted the dusk nor
    // moved it.
    EXPECT_NEAR(EnvironmentDriver::Day2NightPercentage, 0.2f, 0.01f);
    struct Case {
        EnvironmentType type;
        std::vector<Value> args;
        const char* error;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A null error marks a list that is too short, which is answered without a message. The
    // weathers and the flash name the expected types 'bool' and 'float', where the time of day
    // says 'Boolean' and 'Single'.
    const Case cases[] = {
        {EnvironmentType::Day2Night, {true}, nullptr},
        {EnvironmentType::Rain, {true, 1.0f}, nullptr},
        {EnvironmentType::Rain,
         {true, std::string("1"), 0.3f},
         "m_TotalFadeTime : Specified cast is not valid,expected 'float' but"},
        {EnvironmentType::Snow,
         {true, 1.0f, Value()},
         "m_SkyFadeMaxPercentage : Specified cast is not valid,expected 'float' but 'null'!"},
        {EnvironmentType::Dust, {1, 1.0f, 0.3f}, "m_FadeIn : Specified cast is not valid,expected 'bool' but"},
        {EnvironmentType::Flash, {}, nullptr},
        {EnvironmentType::Flash, {0.5f}, "enabled : Specified cast is not valid,expected 'bool' but"},
    };
    for (const Case& c : cases) {
        log.errors.clear();
        int calls = 0;
        Request(c.type, Counter(calls), c.args);
        // The half second would bring out a second, late answer.
        frames.RunFor(0.5);
        EXPECT_EQ(calls, 1) << static_cast<int>(c.type);
        if (c.error) {
            // Asserted and not just expected, because the next line reads the first entry.
            ASSERT_EQ(log.errors.size(), 1u) << c.error;
            EXPECT_THAT(log.errors[0], testing::StartsWith(c.error));
        } else {
            EXPECT_THAT(log.errors, testing::IsEmpty());
        }
        // A refused weather is off and owns nothing.
        EXPECT_EQ(EnvironmentDriver::MainWeatherFadePercentage, 0);
        EXPECT_FALSE(world.rain->m_Enable || world.snow->m_Enable || world.dust->m_Enable);
    }
    // The 10 s dusk had run 2 s before the table and the seven rows add 3.5 s, so it hasn't simply
    // finished: it was switched off on the way.
    EXPECT_FALSE(world.dayAndNight->m_Enable);

    // Times that are not numbers: an instant change, never a value that is not a number.
    int calls = 0;
    // Not-a-number in each numeric place still has to end at full night, with one answer.
    Request(EnvironmentType::Day2Night, Counter(calls), {true, nan, nan, nan});
    Request(EnvironmentType::Rain, Counter(calls), {true, nan, nan});
    frames.StepFrames(3);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(EnvironmentDriver::Day2NightPercentage, 1);
    EXPECT_FALSE(std::isnan(EnvironmentDriver::MainWeatherFadePercentage));
    // Checked in the written colour as well, since one such value in the percentages would spread
    // through every blend made with it.
    EXPECT_FALSE(std::isnan(GlobalIn(Apply(), "_GlobalSceneColor")->x));

    // An endless fade would never answer: it is an instant change too.
    const float endless = std::numeric_limits<float>::infinity();
    Request(EnvironmentType::Day2Night, Counter(calls), {false, endless});
    Request(EnvironmentType::Snow, Counter(calls), {true, endless, 0.3f});
    // Two more answers before any frame is stepped: both requests were completed inside their
    // calls.
    EXPECT_EQ(calls, 4);
    frames.StepFrames(3);
    EXPECT_EQ(EnvironmentDriver::Day2NightPercentage, 0);
    EXPECT_EQ(EnvironmentDriver::MainWeatherFadePercentage, 1);
}

TEST_F(Environment, RegionsComeAndGoFromInsideFinishCallbacks) {
    world.Start();
    // A second whole environment, needed to have two drivers alive at once.
    EnvironmentWorld other;
    other.root->SetActive(true);  // a second driver takes over
    EXPECT_THAT(log.errors, testing::ElementsAre("EnvironmentDriver.m_Instance not null!"));
    // The first driver is no longer the instance when it goes, so it logs that and leaves the
    // second one in place.
    world.environment->SetEnabled(false);
    EXPECT_EQ(log.errors.back(), "EnvironmentDriver.m_Instance not this!");
    EXPECT_EQ(EnvironmentDriver::GetInstance(), other.environment.Get());
    log.errors.clear();
    // The second goes off before the first returns, so that one driver is live for the rest of the
    // test.
    other.environment->SetEnabled(false);
    world.environment->SetEnabled(true);

    int calls = 0;
    Request(
        EnvironmentType::Rain,
        [&] {
            // Runs from within the rain's own update: its region leaves the list and joins again
            // while the driver is still working through it. The extra call then tries to add it a
            // second time.
            ++calls;
            world.region->SetEnabled(false);
            world.region->SetEnabled(true);
            world.environment->AddRegion(*world.region);
        },
        EnvironmentWorld::Weather(true, 0.2f));
    frames.RunFor(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(world.environment->Regions().size(), 1u);
    // The region came back with its drivers, which start from nothing.
    Request(
        EnvironmentType::Rain, [&] { ++calls; }, EnvironmentWorld::Weather(true, 0));
    // The fade of 0 s answers within the call, which shows that the returned rain driver takes
    // requests again.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(EnvironmentDriver::MainWeatherFadePercentage, 1);
}

TEST_F(Environment, ARegionHiddenByAnotherRegionsItemIsNotUpdatedThatFrame) {
    // The first region's item that no weather or time shows is the second region's object: hiding it removes the
    // second region, whose own lamp must then stay as it is.
    const Ref<SceneObject> secondObject = SceneObject::Create("Second region", world.root->GetTransform());
    const Ref<ES::EnvironmentRegion> second = secondObject->AddComponent<ES::EnvironmentRegion>();
    const Ref<Light> lamp = EnvironmentWorld::Lamp("Second lamp", 1);
    // An item with nothing set but its object is shown by no time or weather, so an update of this
    // region would hide the lamp.
    second->showHideController.showHideItem = std::vector<ES::ShowHideItem>{{._go = lamp->GetSceneObject()}};
    world.region->showHideController.showHideItem->push_back({._go = secondObject});
    world.Start();
    ASSERT_EQ(world.environment->Regions().size(), 2u);

    // Updating the first region hides the second region's object, which takes that region off the
    // list during the same pass. The lamp stays on only if the pass then leaves the removed region
    // out.
    frames.Step();
    EXPECT_FALSE(secondObject->ActiveSelf());
    EXPECT_EQ(world.environment->Regions().size(), 1u);
    EXPECT_TRUE(lamp->GetSceneObject()->ActiveSelf());
}

TEST_F(Environment, ALightningEpisodeFlickersTheSceneAndEnds) {
    world.Start();
    // A fixed seed makes the random flicker the same in each run.
    Random::Global().Seed(7);
    int calls = 0;
    Request(EnvironmentType::Flash, Counter(calls), {true});
    frames.RunFor(0.5);
    Request(EnvironmentType::Flash, Counter(calls), {true});  // the same episode, a new callback
    // The episode has now run 1.1 s and must be in its flashing part; the second request didn't
    // end it.
    frames.RunFor(0.6);
    EXPECT_TRUE(world.flash->IsFlashing());
    float brightest = 0;
    // Samples 0.4 s in steps of 0.05 s and keeps the highest value, because a single frame may
    // fall between two flashes. The daytime colour is 1, so more than 1.05 can only come from the
    // lightning.
    for (int i = 0; i < 8; ++i) {
        frames.Step(0.05);
        brightest = std::max(brightest, GlobalIn(Apply(), "_GlobalSceneColor")->x);
    }
    EXPECT_GT(brightest, 1.05f);
    frames.RunFor(1.5);
    EXPECT_FALSE(world.flash->IsFlashing());
    // Two requests, one answer: the second callback took the place of the first.
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(GlobalIn(Apply(), "_GlobalSceneColor")->x, 1);
    // Switched off while idle: answered at once.
    Request(EnvironmentType::Flash, Counter(calls), {false});
    // No frame has passed, so the answer came from inside the request.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(world.flash->m_Enable);
    // The driver goes while an episode runs; the environment runs on.
    Request(EnvironmentType::Flash, Counter(calls), {true});
    frames.RunFor(1.1);
    // Destroyed in the middle of an episode with its callback still pending; the frames that
    // follow must run without an error from the region that held it.
    DestroyNow(world.flash);
    frames.RunFor(2);
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST_F(Environment, CloudsFadeByTheirMaterialAlpha) {
    const auto cloud = EnvironmentWorld::Effect("Cloud", 10, 1);
    const auto renderer = cloud->GetSceneObject()->GetComponent<ParticleRenderer>();
    // The fade is written to the renderer's material, so one with a `_Color` to read back is set
    // before the world starts.
    renderer->SetMaterial(MakeRef<Material>(Shader::Find("Unlit")));
    world.cloud->cloud = cloud->GetSceneObject();
    world.Start();
    int calls = 0;
    Request(EnvironmentType::Cloud, Counter(calls), {true});
    EXPECT_TRUE(cloud->GetSceneObject()->ActiveSelf());
    // A single step of 0.25 s gives an alpha of 0.25, so the whole fade lasts 1 s. The driver's
    // own value and the material's must agree.
    frames.Step(0.25);
    ASSERT_TRUE(world.cloud->ps && world.cloud->psr) << bool(world.cloud->ps);
    EXPECT_NEAR(world.cloud->alpha, 0.25f, 1e-5f);
    EXPECT_NEAR(renderer->OwnMaterial()->GetColor("_Color").a, 0.25f, 1e-5f);
    frames.Step(1);  // a long frame completes the fade and writes its end
    EXPECT_FLOAT_EQ(renderer->OwnMaterial()->GetColor("_Color").a, 1);
    EXPECT_EQ(calls, 1);
    Request(EnvironmentType::Cloud, Counter(calls), {false});
    // The object is switched off only when the fade out has ended, so the run is a little longer
    // than its 1 s.
    frames.RunFor(1.1);
    EXPECT_FALSE(cloud->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(calls, 2);
}

TEST_F(Environment, TheStormShowsAfterAnInstantFadeIn) {
    // Holds back loads until the test delivers them, so the texture can arrive after the fade has
    // already finished.
    ScriptedResources resources;
    const auto volume = SceneObject::Create("Volume")->AddComponent<Volume>();
    volume->profile = MakeRef<VolumeProfile>();
    SandStorm& storm = volume->profile->Add<SandStorm>();
    world.environment->m_PostProcessVolume = volume;
    world.dust->m_DustData.m_NoiseTexName = "Weather_Dust_Noise.png";
    world.Start();
    Request(EnvironmentType::Dust, {}, EnvironmentWorld::Weather(true, 0));
    // The request itself starts the load; no frame has been stepped.
    ASSERT_EQ(resources.loads.size(), 1u);
    EXPECT_EQ(resources.loads.front().priority, ZoEngine::LoadPriority::MostPrior);
    const auto noise = MakeRef<Texture2D>(4, 4);
    // The fade in is over by now, so the storm must take the late texture and show at full
    // strength without another fade step to trigger it.
    resources.Deliver("Weather_Dust_Noise.png", noise);
    EXPECT_TRUE(storm.IsActive());
    EXPECT_EQ(storm.Intensity.Value(), 1);
    EXPECT_EQ(storm.NoiseTex.Value(), noise);
    // A second storm lets the first texture go.
    Request(EnvironmentType::Dust, {}, EnvironmentWorld::Weather(true, 0));
    // The first load is released once, when the second storm starts its own.
    EXPECT_EQ(resources.loads.front().releases, 1);
    Request(EnvironmentType::None, {}, {});
    // Stopping writes 0 to the shared profile, which would otherwise go on showing the storm.
    EXPECT_EQ(storm.Intensity.Value(), 0);
}

TEST_F(Environment, SnowAddsExposureAndFreezesWhatItLists) {
    const auto volume = SceneObject::Create("Volume")->AddComponent<Volume>();
    volume->profile = MakeRef<VolumeProfile>();
    AutoExposure& exposure = volume->profile->Add<AutoExposure>();
    world.environment->m_PostProcessVolume = volume;
    // Stands for an effect that snow should bring to a stop, running at a speed of 1 beforehand.
    const auto frozen = EnvironmentWorld::Effect("Fountain", 10, 1);
    world.snow->m_SnowPausePS = {frozen};
    world.Start();
    Request(EnvironmentType::Snow, {}, EnvironmentWorld::Weather(true, 0));
    // At full weight the snow adds 0.4 to the exposure, and with a fade of 0 s it is there before
    // any frame.
    EXPECT_FLOAT_EQ(exposure.keyValueAdd.Value(), 0.4f);
    EXPECT_EQ(frozen->simulationSpeed, 0);
    // Another weather replaces the snow, which has to take back both changes: the exposure returns
    // to 0 and the listed effect to its own speed.
    Request(EnvironmentType::Rain, {}, EnvironmentWorld::Weather(true, 0));
    EXPECT_EQ(exposure.keyValueAdd.Value(), 0);
    EXPECT_EQ(frozen->simulationSpeed, 1);
}

class RainClock : public RuntimeTest {};

TEST_F(RainClock, TheFlipbookCountsFromTheLevelsLoad) {
    ES::RainDriver rain;
    const auto uvw = [&rain] {
        CommandBuffer buffer;
        rain.ApplyUvAddParam(buffer);
        return *GlobalIn(buffer, "_RainUVW");
    };
    // Time passed before the load separates the two clocks: 1 s after it, time since the level's
    // load is 1 s, but time since the start is 3.5 s.
    frames.RunFor(2.5);
    Scene::Load("valley", nullptr, SceneLoadMode::Single);
    frames.RunFor(1);
    EXPECT_FLOAT_EQ(Time::SinceLevelLoad(), 1);
    // The expected value comes from the same formula with the time given as 1, so the test checks
    // which clock the driver reads and not the formula.
    const Vector4 atOneSecond = ES::RainDriver::ComputeUvAnimation(1, {4, 4}, 24, 0.2f, {0.2f, 0.1f}).uvw;
    EXPECT_EQ(uvw(), atOneSecond);
    // An additive load leaves the clock running.
    Scene::Load("houses", nullptr, SceneLoadMode::Additive);
    frames.RunFor(0.5);
    EXPECT_FLOAT_EQ(Time::SinceLevelLoad(), 1.5f);
    EXPECT_NE(uvw(), atOneSecond);
}

TEST(RainValues, MatchTheirFormulas) {
    CommandBuffer buffer;
    ES::RainDriver rain;
    // The square root of 0.25 is 0.5, so each ramp stands at half its full value: 10 becomes 5, 1
    // / 0.15 becomes 3.3333, -3 becomes -1.5 and -0.5 / 0.15 becomes -1.6667.
    rain.SetShaderParams(buffer, 0.25f);
    ExpectVector(GlobalIn(buffer, "_RainPercent"), {5, 3.3333f, -1.5f, -1.6667f}, 1e-3f);
    ExpectVector(GlobalIn(buffer, "_RainPercentColor"), {-25, 0.9025f, 0, 0}, 1e-3f);
    ExpectVector(GlobalIn(buffer, "_RainUVScale"), {24, 40, 0.25f, 0.25f});
    // A pure function of its arguments, so the results can be compared exactly and need no running
    // clock.
    const auto uv = ES::RainDriver::ComputeUvAnimation(1, {4, 4}, 24, 0.2f, {0.2f, 0.1f});
    EXPECT_EQ(uv.uvw, Vector4(8, 0, 16, 0));
    EXPECT_EQ(uv.uvAdd, Vector4(-0.125f, 0.1875f, -0.125f, 0.0625f));
    // Snow writes nothing at weight 0 with the default ramps.
    CommandBuffer snowBuffer;
    ES::SnowDriver().SetShaderParams(snowBuffer, 0);
    EXPECT_TRUE(snowBuffer.commands.empty());
}

}  // namespace
}  // namespace velk::test
