/*
 * Draws the same lit yard by day, at dusk and at dusk in the rain, and compares brightness at
 * fixed world points and pixel by pixel. The fixture registers the weather mask feature, resets
 * the driver's static state, builds the scene and starts the environment, and its teardown takes
 * the feature out again and requires an empty error log.
 */
#include <cstdlib>

#include "base/io/file.h"
#include "render/environment/weather_mask/environment_renderer_feature.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/shader.h"
#include "tests/render/environment/environment_world.h"
#include "tests/support/lit_scene.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

using ES::EnvironmentDriver;
using ES::EnvironmentType;

class EnvironmentFrames : public PixelTest {
protected:
    EnvironmentFrames() : PixelTest(128) {}

    void SetUp() override {
        PixelTest::SetUp();
        RenderPipeline::AddFeature(feature);
        // Static values outlive a test, so a dusk or rain left by an earlier one would colour the
        // day picture.
        EnvironmentDriver::Day2NightPercentage = 0;
        EnvironmentDriver::MainWeatherType = EnvironmentType::None;
        EnvironmentDriver::MainWeatherFadePercentage = 0;
        LitScene::AddYard();
        // The light and the effect's settings are put in place before `Start()`, so the drivers
        // begin with them.
        world.environment->m_LightData.m_MainLight = scene.sun;
        // The drops fall around the camera.
        const auto drops = world.rainFx->GetSceneObject()->GetComponent<ParticleRenderer>();
        drops->SetMaterial(MakeRef<Material>(Shader::Find("Unlit")));
        world.rainFx->GetTransform()->SetPosition({2, 4, -2});
        world.rainFx->startSpeed = 6;
        world.rainFx->startSize = 0.2f;
        world.rainFx->shape.shape = ParticleShape::Box;
        world.rainFx->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
        world.Start();
    }

    void TearDown() override {
        // Takes the same shared pointer that `SetUp` added; left in, the feature would go on into
        // later tests.
        RenderPipeline::RemoveFeature(feature);
        EXPECT_THAT(log.errors, testing::IsEmpty());
        PixelTest::TearDown();
    }

    // Writes nothing unless the environment variable names a folder, so ordinary runs leave no
    // files.
    static void Keep(const Bitmap& picture, std::string_view name) {
        if (const char* folder = std::getenv("VELK_ENVIRONMENT_PICTURES"))
            File::Replace(std::string(folder) + "/" + std::string(name) + ".png", picture.EncodePng());
    }

    std::shared_ptr<Quarv::Rendering::EnvironmentRendererFeature> feature =
        std::make_shared<Quarv::Rendering::EnvironmentRendererFeature>();
    LitScene scene;
    EnvironmentWorld world;
};

TEST_F(EnvironmentFrames, DuskDimsTheSceneAndRainWetsTheYard) {
    const Bitmap day = DrawFrame();
    Keep(day, "environment-day");
    // Stops at 0.6 of the night, and the 2.5 s that follow outlast the 2 s fade, so the dusk
    // stands still before the rain is added.
    EnvironmentDriver::EnableEnvironment(EnvironmentType::Day2Night, {}, std::vector<Value>{true, 2.0f, 0.6f});
    frames.RunFor(2.5);
    const Bitmap dusk = DrawFrame();
    Keep(dusk, "environment-dusk");
    EnvironmentDriver::EnableEnvironment(EnvironmentType::Rain, {}, std::vector<Value>{true, 1.0f, 0.3f});
    frames.RunFor(1.5);
    const Bitmap rain = DrawFrame();
    Keep(rain, "environment-dusk-rain");

    // The yard, and the grass of the terrain far behind it: the rain wets that too, but seen this low its shine makes
    // up for the darkening, so what is left there is the rain's tint.
    const Vector3 yard(4, 0, 12), grass(-2, 0, 26);
    EXPECT_LT(Brightness(scene.At(dusk, yard)), Brightness(scene.At(day, yard)) * 0.8f);
    EXPECT_LT(Brightness(scene.At(dusk, grass)), Brightness(scene.At(day, grass)) * 0.8f);
    // Dividing by the dusk picture cancels the darkening that dusk itself caused and leaves the
    // rain's share. Together the two bounds below put the yard under 0.95 × 0.8 = 0.76 of its dusk
    // brightness.
    const float yardShare = Brightness(scene.At(rain, yard)) / Brightness(scene.At(dusk, yard));
    const float grassShare = Brightness(scene.At(rain, grass)) / Brightness(scene.At(dusk, grass));
    EXPECT_LT(grassShare, 0.95f);
    EXPECT_LT(yardShare, grassShare * 0.8f);
    // The drops: bright specks that weren't in the dusk, in front of the camera.
    int specks = 0;
    // Both pictures come from the same view and size, so equal indices are the same spot. Asking
    // for a rise in red and in green passes over small changes of tint.
    for (std::size_t i = 0; i < rain.pixels.size(); ++i)
        if (rain.pixels[i].r > dusk.pixels[i].r + 60 && rain.pixels[i].g > dusk.pixels[i].g + 60)
            ++specks;
    EXPECT_GT(specks, 20);
}

}  // namespace
}  // namespace velk::test
