/*
 * Runs four small environment components on hand-built scenes and checks what they leave behind: a
 * turned light, a switched lens flare, a stopped particle system and the globals recorded in a
 * command buffer. The sun test steps `frames` and hands the same interval to `DoUpdate`, while the
 * roof test only steps frames and lets the component react. Expected numbers are written as the
 * arithmetic that gives them.
 */
#include "render/environment/camera_weather_effect_ctrl.h"
#include "render/environment/day_and_night_driver.h"
#include "render/environment/environment_driver.h"
#include "render/environment/params/test_scene_env_params.h"
#include "runtime/graphics/components/lens_flare.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/render/environment/recorded_globals.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using ES::EnvironmentType;

class SmallDrivers : public RuntimeTest {};

TEST_F(SmallDrivers, TheSunTurnsOnceInACycle) {
    const auto region = SceneObject::Create("Region");
    const auto time = region->AddComponent<ES::TimeDriver>();
    const auto sun = SceneObject::Create("Sun")->GetTransform();
    time->m_Sun.m_Lights = {sun};
    time->DoInit();
    int calls = 0;
    // The second value is the length of the cycle in seconds. 120 s for 360 degrees makes 3
    // degrees a second, so the first update of 0.5 s has to turn the sun by 1.5 degrees.
    const std::vector<Value> args{true, 120.0f};
    time->DoEnable([&] { ++calls; }, &args);
    frames.Step(0.5);
    time->DoUpdate(0.5f);
    EXPECT_NEAR(sun->Rotation().EulerAngles().y, 1.5f, 1e-3f);
    // With the update above, the loop makes 240 updates of 0.5 s, which is the whole 120 s.
    // Directions are compared instead of angles, since a full turn may read as 0 or as 360. The
    // callback is still due at this point: it takes one more update to end the cycle.
    for (int i = 1; i < 240; ++i) {
        frames.Step(0.5);
        time->DoUpdate(0.5f);
    }
    EXPECT_NEAR(Vector3::Distance(sun->Forward(), Vector3::Forward()), 0, 1e-3f);
    EXPECT_EQ(calls, 0);
    frames.Step(0.5);
    time->DoUpdate(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(time->m_Enable);
    // A wrong type is answered once and starts nothing.
    const std::vector<Value> bad{true, 120};
    // Here 120 is an int, and the driver doesn't convert it to a float. The callback runs all the
    // same, so a caller that waits for it can go on.
    time->DoEnable([&] { ++calls; }, &bad);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(time->m_Enable);
    EXPECT_THAT(log.errors, testing::ElementsAre(testing::StartsWith(
                                "m_TotalFadeTime : Specified cast is not valid,expected 'float' but '")));
}

TEST_F(SmallDrivers, TheLensFlareFollowsTheTimeOfDayAndTheWeather) {
    const auto flare = SceneObject::Create("Flare")->AddComponent<LensFlare>();
    const auto driver = SceneObject::Create("Region")->AddComponent<ES::LensFlareDriver>();
    driver->m_LensFlare = flare;
    driver->m_DayDefaultEnabled = true;
    driver->m_NightSnowEnabled = true;
    EXPECT_TRUE(driver->m_Enable);
    struct Case {
        float night;
        EnvironmentType weather;
        bool on;
    };
    // Only two switches were set above: the day's default and the night's snow. A share of 0.5
    // already counts as night and 0.2 still as day. Rain by day has its own switch, which is off,
    // while Flash by day comes out like the default.
    for (const Case c : {Case{0, EnvironmentType::None, true}, Case{0.5f, EnvironmentType::Snow, true},
                         Case{0.5f, EnvironmentType::None, false}, Case{0.2f, EnvironmentType::Rain, false},
                         Case{0.2f, EnvironmentType::Flash, true}}) {
        ES::EnvironmentDriver::Day2NightPercentage = c.night;
        ES::EnvironmentDriver::MainWeatherType = c.weather;
        driver->DoUpdate(0);
        EXPECT_EQ(flare->Enabled(), c.on) << c.night << " " << static_cast<int>(c.weather);
    }
}

TEST_F(SmallDrivers, CameraEffectsStopUnderARoof) {
    const auto rain = SceneObject::Create("Rain")->AddComponent<ParticleSystem>();
    rain->GetSceneObject()->AddComponent<CameraWeatherEffectCtrl>();
    const auto control = rain->GetSceneObject()->GetComponent<CameraWeatherEffectCtrl>();
    const auto roof = SceneObject::Create("Roof");
    roof->SetLayer(17);
    roof->AddComponent<BoxCollider>();
    roof->GetTransform()->SetPosition({0, 0, 10});
    frames.Step();
    EXPECT_FALSE(control->IsStopped());
    // 3 m from the test centre: playing goes on.
    rain->GetTransform()->SetPosition({0, 0, 5.5f});
    frames.Step();
    EXPECT_FALSE(control->IsStopped());
    // Moving 2 m nearer leaves 1 m to the roof, and the effect stops. Back at 3 m it stays stopped
    // although it played there before, so the outcome between the two limits depends on the state
    // it came from. This keeps it from flickering at a single limit.
    rain->GetTransform()->SetPosition({0, 0, 7.5f});
    frames.Step();
    EXPECT_TRUE(control->IsStopped());
    EXPECT_FALSE(rain->IsEmitting());
    // Stopped, it stays so until nothing is within 4 m.
    rain->GetTransform()->SetPosition({0, 0, 5.5f});
    frames.Step();
    EXPECT_TRUE(control->IsStopped());
    rain->GetTransform()->SetPosition({0, 0, 2});
    frames.Step();
    EXPECT_FALSE(control->IsStopped());
    EXPECT_TRUE(rain->IsEmitting());
}

TEST_F(SmallDrivers, ATestSceneWritesItsFixedRainAndSnow) {
    const auto params = SceneObject::Create("Test scene")->AddComponent<ES::TestSceneEnvParams>();
    params->m_snow.percent = 0.5f;
    params->m_rain.percent = 0.5f;
    CommandBuffer buffer;
    // Rain without its normal map shows no rain.
    EXPECT_TRUE(params->ApplyImpl(buffer, true));
    EXPECT_EQ(KeywordIn(buffer, "WEATHER_SNOW_ON"), true);
    EXPECT_EQ(KeywordIn(buffer, "WEATHER_RAIN_ON"), false);
    EXPECT_FALSE(GlobalIn(buffer, "_RainPercent"));
    EXPECT_TRUE(params->GetWeatherMaskData().enable);
    // The percentage stands for its square root: at 0.5 the colour starts at 0.38 - 0.5 × 0.38.
    ExpectVector(GlobalIn(buffer, "_GlobalSnowRange"), {1 / 0.15f, -20, -0.5f / 0.15f, 0.19f * 0.19f / 0.05f}, 1e-3f);
    ExpectVector(GlobalIn(buffer, "_GlobalSnowColor"), {0.75f, 0.75f, 0.75f, 0.2f});
    EXPECT_EQ(GlobalIn(buffer, "_GlobalSnowStrength"), Vector4(0.9f, 0, 0, 0));
    EXPECT_EQ(GlobalIn(buffer, "_GlobalSnowUVScale"), Vector4(1, 0, 0, 0));

    params->m_rain.normalMap = MakeRef<Texture2D>(2, 2);
    // The buffer is emptied before each further call, so that the lookups can't find a command of
    // an earlier one.
    buffer = {};
    EXPECT_TRUE(params->ApplyImpl(buffer, true));
    EXPECT_EQ(KeywordIn(buffer, "WEATHER_RAIN_ON"), true);
    // Each pair can be read as a scale and an offset. 10 v - 3 is (v - 0.3) / 0.1, and the second
    // pair is (v - 0.5) / 0.15, the same as for snow.
    ExpectVector(GlobalIn(buffer, "_RainPercent"), {10, 1 / 0.15f, -3, -0.5f / 0.15f}, 1e-3f);
    ExpectVector(GlobalIn(buffer, "_RainPercentColor"), {-25, 0.19f * 0.19f / 0.04f, 0, 0}, 1e-3f);

    // This way out writes no commands at all, so the keywords keep whatever was set before.
    // Passing false further down also returns false, but it does write both keywords as off.
    params->m_disableInRunning = true;
    buffer = {};
    EXPECT_FALSE(params->ApplyImpl(buffer, true));
    EXPECT_TRUE(buffer.commands.empty());
    EXPECT_FALSE(params->GetWeatherMaskData().enable);
    params->m_disableInRunning = false;
    buffer = {};
    EXPECT_FALSE(params->ApplyImpl(buffer, false));
    EXPECT_EQ(KeywordIn(buffer, "WEATHER_SNOW_ON"), false);
    EXPECT_EQ(KeywordIn(buffer, "WEATHER_RAIN_ON"), false);
}

}  // namespace
}  // namespace velk::test
