/*
 * Draws a lit scene with and without the client's render set-up and compares pixels, to see that
 * fog, rain, light shafts and projectors reach the picture. RenderSetUp::Start puts a pipeline
 * asset, two renderer features and the post-processing data into global places, and Stop takes
 * them out again. TearDown therefore calls Stop after each test, whether or not the test has
 * started anything. The pictures are compared with one another or with wide limits, not with exact
 * colours.
 */
#include <cstdlib>

#include "app/startup/render_set_up.h"
#include "base/io/file.h"
#include "render/environment/light_shafts/ovel_main_light.h"
#include "render/environment/light_shafts/ovel_volumetric_lighting.h"
#include "render/environment/params/test_scene_env_params.h"
#include "render/environment/weather_mask/environment_renderer_feature.h"
#include "render/lighting/post_processing/quarv_post_process_data.h"
#include "render/lighting/projection/projector_renderer_pass.h"
#include "render/lighting/projection/projector_tarn.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "runtime/graphics/post_processing/volume.h"
#include "runtime/scene/scene.h"
#include "tests/support/lit_scene.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

/// The lit test scene with a paved yard in front, drawn through the client's own pipeline once it is set up.
class ClientPipeline : public PixelTest {
protected:
    ClientPipeline() : PixelTest(128) { LitScene::AddYard(); }

    // The set-up is taken down before the base class ends its part of the test. An error logged
    // while drawing fails the test even when the compared pixels look right.
    void TearDown() override {
        RenderSetUp::Stop();
        EXPECT_THAT(log.errors, testing::IsEmpty());
        PixelTest::TearDown();
    }

    /// Kept for looking at when `VELK_PIPELINE_PICTURES` names a folder.
    static void Keep(const Bitmap& picture, std::string_view name) {
        if (const char* folder = std::getenv("VELK_PIPELINE_PICTURES"))
            File::Replace(std::string(folder) + "/" + std::string(name) + ".png", picture.EncodePng());
    }

    LitScene scene;
};

TEST_F(ClientPipeline, TheEnvironmentsFogAndRainReachThePictureOnlyOnceSetUp) {
    const auto params = SceneObject::Create("Environment")->AddComponent<ES::TestSceneEnvParams>();
    params->m_fog.m_Enabled = true;
    params->m_fog.m_Start = 4;
    params->m_fog.m_DistanceEV = -3;
    params->m_fog.m_HeightEnabled = false;
    params->m_fog.m_FogColor = {1, 0, 1, 1};
    // The fog is already switched on here, but nothing draws it before Start, which makes this the
    // picture to compare with.
    const Bitmap bare = DrawFrame();
    RenderSetUp::Start();
    const Bitmap fogged = DrawFrame();
    // Off again before the next two pictures, so that they differ by the rain alone.
    params->m_fog.m_Enabled = false;
    const Bitmap dry = DrawFrame();
    params->m_rain.percent = 1;
    params->m_rain.normalMap = Texture2D::LinearGrey();
    const Bitmap wet = DrawFrame();
    Keep(bare, "without-set-up");
    Keep(fogged, "fog");
    Keep(wet, "rain");

    // Far ground turns towards the magenta fog; the yard darkens, wet.
    const Color before = scene.At(bare, {6, 0, 30}), after = scene.At(fogged, {6, 0, 30});
    // Magenta raises red and lowers green, so red less green grows with the fog: the pure fog
    // colour would give 1 - 0 = 1. Brightness alone could not tell fog from light.
    EXPECT_GT(after.r - after.g, before.r - before.g + 0.2f);
    // Wet ground must be at least a fifth darker than the same spot when dry.
    EXPECT_LT(Brightness(scene.At(wet, {4, 0, 10})), Brightness(scene.At(dry, {4, 0, 10})) * 0.8f);
}

TEST_F(ClientPipeline, LightShaftsStreamFromTheMainLightThroughItsPostProcessingData) {
    scene.camera->postProcessing = true;
    const Vector3 sunAt = scene.PutSunInSight({64, 112, 150});
    // The disc drawn as the sky draws it, without depth, so that the shafts count it as sky.
    Scene::FindObject("Sun Disc")
        ->GetComponent<MeshRenderer>()
        ->SetMaterial(MakeRef<Material>(Shader::Find("Environment/SkyLayer")));
    const auto marker = scene.sun->GetSceneObject()->AddComponent<Ovel::OvelMainLight>();
    const auto volume = SceneObject::Create("Volume")->AddComponent<Volume>();
    volume->profile = MakeRef<VolumeProfile>();
    auto& shafts = volume->profile->Add<Ovel::OvelVolumetricLighting>();
    shafts.strength.Override(1);
    shafts.sampleDensity.Override(1);

    // Set up before the first frame, as the client does: post-processing takes its data when it is first drawn.
    RenderSetUp::Start();
    // With the marker disabled its light does not count as the main light for the shafts.
    // Pipeline, volume and sun stay the same, so the marker is the only difference between the two
    // pictures.
    marker->SetEnabled(false);
    const Bitmap without = DrawFrame();
    marker->SetEnabled(true);
    // The first frame with shafts asks the camera for the depth that they find the sky by.
    DrawFrame();
    const Bitmap with = DrawFrame();
    Keep(with, "light-shafts");
    const Vector3 screen = scene.camera->WorldToScreenPoint(sunAt);
    // Looks 8 pixels to the side of the sun's centre, because the centre itself is bright with or
    // without shafts.
    const auto beside = [&](const Bitmap& picture) {
        return Brightness(picture.PixelAt(Math::ToInt(screen.x) + 8, Math::ToInt(screen.y)).ToColor());
    };
    EXPECT_GT(beside(with), beside(without) + 0.05f);
}

TEST_F(ClientPipeline, AProjectorThrowsItsPictureOnTheYardOnceSetUp) {
    const auto material = MakeRef<Material>(Shader::Find("Projector/Projected"));
    material->SetColor("_Color", {1, 0, 0, 1});
    const Ref<SceneObject> object = SceneObject::Create("Projector");
    // Kept inactive while the component is added and filled in, so that the projector becomes
    // active with its size, range and material complete.
    object->SetActive(false);
    object->GetTransform()->SetPosition({4, 4, 10});
    // A quarter turn about the x axis makes it look straight down from a height of 4, and the far
    // plane at 6 lies below the ground.
    object->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
    const auto projector = object->AddComponent<Projection::Pipeline::ProjectorTARN>();
    // Half the height of the picture thrown: it covers 3 units, in z from 8.5 to 11.5.
    projector->orthographicSize = 1.5f;
    projector->farClipPlane = 6;
    // All bits set, so no layer is left out.
    projector->layersMask = ~0u;
    projector->material = material;
    object->SetActive(true);
    // Both points lie just above the yard. The second is 8 units from the first, well outside the
    // 1.5 that the projector reaches.
    const Vector3 under{4, 0.05f, 10}, beside{-4, 0.05f, 10};
    const Color bare = scene.At(DrawFrame(), under);
    RenderSetUp::Start();
    DrawFrame();
    const Bitmap thrown = DrawFrame();
    Keep(thrown, "projector");
    // The yard has to show some green first, or the fall below 0.2 under the red picture would
    // prove nothing.
    EXPECT_GT(bare.g, 0.25f) << "not yet drawn";
    EXPECT_GT(scene.At(thrown, under).r, 0.9f);
    EXPECT_LT(scene.At(thrown, under).g, 0.2f);
    EXPECT_NEAR(scene.At(thrown, beside).r, scene.At(DrawFrame(), beside).r, 0.02f) << "outside its frustum";
}

TEST_F(ClientPipeline, StartingTwiceInstallsOnceAndStopKeepsWhatOthersPutInPlace) {
    RenderSetUp::Start();
    const Ref<RenderPipelineAsset> pipeline = RenderPipelineAsset::current;
    ASSERT_TRUE(pipeline);
    // The second call must neither replace the asset nor add the features again, hence the same
    // pointer and still two features.
    RenderSetUp::Start();
    EXPECT_EQ(RenderPipelineAsset::current, pipeline);
    // Stops the test here on a wrong count, since the lines below index both features.
    ASSERT_EQ(RenderPipeline::Features().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<Quarv::Rendering::EnvironmentRendererFeature>(RenderPipeline::Features()[0]));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<Projection::Pipeline::ProjectorRendererFeature>(RenderPipeline::Features()[1]));
    EXPECT_TRUE(PostProcessCustomData::CustomData().As<QuarvPostProcessData>());
    RenderSetUp::Stop();
    EXPECT_FALSE(RenderPipelineAsset::current);
    EXPECT_TRUE(RenderPipeline::Features().empty());
    EXPECT_FALSE(PostProcessCustomData::CustomData());

    // A game's own pipeline asset is used, and left in force.
    const auto own = MakeRef<RenderPipelineAsset>();
    // In place before Start, so the set-up finds an asset and does not install one. Stop removes
    // only what Start has installed, so this one remains.
    RenderPipelineAsset::current = own;
    RenderSetUp::Start();
    RenderSetUp::Stop();
    EXPECT_EQ(RenderPipelineAsset::current, own);
    // Stop has left the asset in force, so the test clears it itself; otherwise the next test
    // would start with it.
    RenderPipelineAsset::current = nullptr;
}

}  // namespace
}  // namespace velk::test
