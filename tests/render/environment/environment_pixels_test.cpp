#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/io/file.h"
#include "render/environment/base_environment.h"
#include "render/environment/light_shafts/ovel_main_light.h"
#include "render/environment/light_shafts/ovel_volumetric_lighting.h"
#include "render/environment/params/simple_env_params.h"
#include "render/environment/snow_driver.h"
#include "render/environment/weather_mask/environment_renderer_feature.h"
#include "render/environment/weather_mask/weather_mask_mgr.h"
#include "render/lighting/post_processing/quarv_post_process_data.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/graphics/post_processing/volume.h"
#include "runtime/scene/scene.h"
#include "tests/support/lit_scene.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

using Quarv::Rendering::WeatherMaskMgr;
using Quarv::Rendering::WeatherMaskRenderer;

/// A driver that rains on everything that the weather mask leaves open.
class RainDriver final : public Component, public Quarv::Rendering::IWeatherDriver {
public:
    void OnApply(CommandBuffer& buffer) override {
        ES::BaseEnvironment::EnableRainKeyword(buffer, raining);
        buffer.SetGlobalVector("_RainStrengths", {1, 1, 0.6f, 0});
        if (flipbook) {
            buffer.SetGlobalTexture("_RainNormalTexArray", flipbook);
            buffer.SetGlobalVector("_RainUVScale", {1, 1, 0.25f, 0.25f});
            buffer.SetGlobalVector("_RainUVW", {frame, frame, 2, 0});
        }
    }
    Quarv::Rendering::WeatherMaskData GetWeatherMaskData() override { return {.enable = raining}; }

    bool raining = true;
    Ref<Texture2DArray> flipbook;
    float frame = 0;

private:
    void OnEnable() override { WeatherMaskMgr::Instance().EnableDriver(Ref<IWeatherDriver>(this)); }
    void OnDisable() override { WeatherMaskMgr::Instance().DisableDriver(Ref<IWeatherDriver>(this)); }
};

/// A driver that snows at `weight` on everything that the weather mask leaves open.
class SnowDriver final : public Component, public Quarv::Rendering::IWeatherDriver {
public:
    void OnApply(CommandBuffer& buffer) override {
        ES::BaseEnvironment::EnableSnowKeyword(buffer, weight > 0);
        snow.SetShaderParams(buffer, weight);
    }
    Quarv::Rendering::WeatherMaskData GetWeatherMaskData() override { return {.enable = weight > 0}; }

    ES::SnowDriver snow;
    float weight = 1;

private:
    void OnEnable() override { WeatherMaskMgr::Instance().EnableDriver(Ref<IWeatherDriver>(this)); }
    void OnDisable() override { WeatherMaskMgr::Instance().DisableDriver(Ref<IWeatherDriver>(this)); }
};

/// A two-sided quad of the standard surface in `color`, turned by `euler` from facing along -z.
Ref<MeshRenderer> Panel(std::string name, Vector3 at, Vector3 euler, float side, Color color) {
    const auto panel = SceneObject::Create(std::move(name))->AddComponent<MeshRenderer>();
    panel->mesh = Mesh::Quad();
    panel->GetTransform()->SetPosition(at);
    panel->GetTransform()->SetRotation(Quaternion::Euler(euler));
    panel->GetTransform()->SetLocalScale({side, side, 1});
    panel->SetMaterial(MakeRef<Material>(Shader::Find("Standard")));
    panel->SharedMaterial()->state.cullBack = false;
    panel->SharedMaterial()->SetColor("_Color", color);
    return panel;
}

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 0.02f);
    EXPECT_NEAR(actual.g, expected.g, 0.02f);
    EXPECT_NEAR(actual.b, expected.b, 0.02f);
}

/// The lit test scene with the environment's feature in the pipeline.
class EnvironmentPixels : public PixelTest {
protected:
    EnvironmentPixels() : PixelTest(128) {}

    void SetUp() override {
        PixelTest::SetUp();
        RenderPipeline::AddFeature(feature);
    }

    void TearDown() override {
        RenderPipeline::RemoveFeature(feature);
        PostProcessCustomData::SetCustomData(nullptr);
        EXPECT_THAT(log.errors, testing::IsEmpty());
        PixelTest::TearDown();
    }

    /// Kept for looking at when `VELK_ENVIRONMENT_PICTURES` names a folder.
    static void Keep(const Bitmap& picture, std::string_view name) {
        if (const char* folder = std::getenv("VELK_ENVIRONMENT_PICTURES"))
            File::Replace(std::string(folder) + "/" + std::string(name) + ".png", picture.EncodePng());
    }

    std::shared_ptr<Quarv::Rendering::EnvironmentRendererFeature> feature =
        std::make_shared<Quarv::Rendering::EnvironmentRendererFeature>();
    LitScene scene;
};

TEST_F(EnvironmentPixels, FogMatchesTheFormulaOfItsGlobals) {
    const auto params = SceneObject::Create("Environment")->AddComponent<ES::SimpleEnvParams>();
    const Bitmap clear = DrawFrame();
    params->m_fog.m_Enabled = true;
    params->m_fog.m_Start = 4;
    params->m_fog.m_DistanceEV = -3;
    params->m_fog.m_HeightEnabled = false;
    params->m_fog.m_FogColor = {1, 0, 1, 1};
    const Bitmap fogged = DrawFrame();
    Keep(fogged, "fog");

    // Visibility = exp(min(0, -r d + start r)) with r = 0.004 × 2^3.
    const Vector3 eye = scene.camera->GetTransform()->Position();
    const float rate = 0.004f * 8;
    for (const float z : {2.0f, 14.0f, 30.0f}) {
        const Vector3 ground(6, 0, z);
        const float d = Vector3::Distance(eye, ground);
        const float expected = 1 - std::exp(std::min(0.0f, -rate * d + 4 * rate));
        const Color before = scene.At(clear, ground), after = scene.At(fogged, ground);
        const float share = (before.g - after.g) / before.g;
        EXPECT_NEAR(share, expected, 0.03f) << z;
        EXPECT_NEAR((after.r - before.r) / (1 - before.r), expected, 0.03f) << z;
    }
}

TEST_F(EnvironmentPixels, FarFogThickensTheFarHillsAndNotTheNearGround) {
    const auto params = SceneObject::Create("Environment")->AddComponent<ES::SimpleEnvParams>();
    params->m_fog.m_Enabled = true;
    params->m_fog.m_Start = 4;
    params->m_fog.m_DistanceEV = -3;
    // A thick height fog that clears quickly upwards, so that only the far fog reaches the hills' slopes.
    params->m_fog.m_HeightEnabled = true;
    params->m_fog.m_HeightBase = 0;
    params->m_fog.m_HeightDistanceEV = -4;
    params->m_fog.m_FogColor = {1, 0, 1, 1};
    // So slow a far fog that it never shows.
    params->m_fog.m_FarFogDisRate = 1e-4f;
    const Bitmap nearOnly = DrawFrame();
    params->m_fog.m_FarFogDisRate = 0.125f;
    const Bitmap far = DrawFrame();
    Keep(far, "far-fog");

    Vector3 hill(0, 0, 100);
    hill.y = scene.terrain->SampleHeight(hill);
    const Vector3 ground(6, 0, 2);
    EXPECT_GT(scene.At(far, hill).r - scene.At(nearOnly, hill).r, 0.15f);
    EXPECT_LT(scene.At(far, hill).g, scene.At(nearOnly, hill).g - 0.15f);
    EXPECT_EQ(scene.At(far, ground), scene.At(nearOnly, ground));
}

TEST_F(EnvironmentPixels, SnowWhitensOpenRoofsButNeitherWallsNorWhatTheMaskShelters) {
    // A shelter on the mask's rendering layer only, out of the camera's sight, over the ground on the left.
    const auto shelter = Panel("Shelter", {-4, 4, 10}, {90, 0, 0}, 6, {1, 1, 1, 1});
    shelter->renderingLayerMask = Quarv::Rendering::RenderingLayerMaskDef::WeatherMask;
    shelter->GetSceneObject()->SetLayer(5);
    scene.camera->cullingMask &= ~(1u << 5);
    const Color brown{0.35f, 0.2f, 0.12f, 1};
    const auto roof = Panel("Roof", {3, 2.5f, 5}, {90, 0, 0}, 2, brown);
    const auto wall = Panel("Wall", {-2.5f, 1.5f, 2}, {0, 0, 0}, 2, brown);

    const Bitmap bare = DrawFrame();
    const auto snow = SceneObject::Create("Snow")->AddComponent<SnowDriver>();
    const Bitmap white = DrawFrame();
    Keep(white, "snow");

    const Vector3 roofTop(3, 2.5f, 5), wallFace(-2.5f, 1.5f, 2), sheltered(-4, 0, 10), open(4, 0, 10), grass(6, 0, 2);
    for (const Vector3 at : {roofTop, open, grass}) {
        const Color before = scene.At(bare, at), after = scene.At(white, at);
        EXPECT_GT(Brightness(after), Brightness(before) + 0.15f) << at.x << " " << at.z;
        // White rather than brighter in its own colour.
        const auto tint = [](Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };
        EXPECT_LT(tint(after), tint(before) * 0.5f) << at.x << " " << at.z;
    }
    for (const Vector3 at : {wallFace, sheltered})
        EXPECT_NEAR(Brightness(scene.At(white, at)), Brightness(scene.At(bare, at)), 0.02f) << at.x << " " << at.z;

    // As it thins the snow melts back; at weight 0 nothing is left.
    snow->weight = 0.05f;
    const Bitmap thin = DrawFrame();
    EXPECT_LT(Brightness(scene.At(thin, roofTop)), Brightness(scene.At(white, roofTop)) - 0.1f);
    snow->weight = 0;
    EXPECT_TRUE(DrawFrame().pixels == bare.pixels);
    (void)roof;
    (void)wall;
}

TEST_F(EnvironmentPixels, CharactersAndEffectsTakeTheirOwnColoursNotTheScenes) {
    // A character beside the standard sphere, both in the sun.
    const auto character = SceneObject::Create("Character")->AddComponent<MeshRenderer>();
    character->mesh = SphereMesh();
    character->GetTransform()->SetPosition({-3.5f, 1.5f, 6});
    character->GetTransform()->SetLocalScale(Vector3::One() * 3);
    character->SetMaterial(MakeRef<Material>(Shader::Find("Character/Skin")));
    character->SharedMaterial()->SetColor("_Color", {0.85f, 0.85f, 0.9f, 1});
    // And an after-image in front of the sphere's lower half.
    const auto effect = Panel("Effect", {0, 0.8f, 3}, {0, 0, 0}, 1, {});
    // The after-images' shader is the sample content's.
    effect->SetMaterial(
        MakeRef<Material>(MakeRef<Shader>("MotionShadow", File::ReadText(SAMPLE_CONTENT "/acts/MotionShadow.shader"))));
    effect->SharedMaterial()->SetColor("_Color", {0.2f, 0.8f, 0.3f, 1});
    const auto params = SceneObject::Create("Environment")->AddComponent<ES::SimpleEnvParams>();
    const auto redness = [](Color c) { return c.r / std::max(c.g, 1e-3f); };
    const Vector3 face(-3.5f, 2.2f, 4.6f), sphere(0, 2.2f, 4.6f), glow(0, 0.8f, 3);
    const Bitmap neutral = DrawFrame();
    ExpectColor(scene.At(neutral, glow), {0.2f, 0.8f, 0.3f, 1});

    // A red scene whose characters take none of its tint: only their brightness follows the scene's grey.
    params->m_envColor.m_SceneColor = {1, 0.4f, 0.4f, 1};
    params->m_envColor.m_CharacterSaturate = 0;
    const Bitmap grey = DrawFrame();
    EXPECT_GT(redness(scene.At(grey, sphere)), redness(scene.At(neutral, sphere)) * 1.5f);
    EXPECT_NEAR(redness(scene.At(grey, face)), redness(scene.At(neutral, face)), 0.06f);
    EXPECT_LT(Brightness(scene.At(grey, face)), Brightness(scene.At(neutral, face)) - 0.05f);
    // The effect dims by the grey of the scene's tint, to the power 0.9, and keeps its colour.
    const float dim = std::pow(0.299f + 0.587f * 0.4f + 0.114f * 0.4f, 0.9f);
    ExpectColor(scene.At(grey, glow), {0.2f * dim, 0.8f * dim, 0.3f * dim, 1});

    // Taking the full tint, the character turns as red as the scene.
    params->m_envColor.m_CharacterSaturate = 1;
    const Bitmap red = DrawFrame();
    Keep(red, "character-tint");
    EXPECT_GT(redness(scene.At(red, face)), redness(scene.At(neutral, face)) * 1.5f);
}

TEST_F(EnvironmentPixels, NeutralValuesReachEveryCameraThatNoDriverServes) {
    const Bitmap plain = DrawFrame();
    // A dark scene tint from a driver on a layer the camera's volumes don't see has no effect.
    const auto params = SceneObject::Create("Elsewhere")->AddComponent<ES::SimpleEnvParams>();
    params->GetSceneObject()->SetLayer(3);
    params->m_envColor.m_SceneColor = {0.2f, 0.2f, 0.2f, 1};
    EXPECT_TRUE(DrawFrame().pixels == plain.pixels);
    params->GetSceneObject()->SetLayer(0);
    const Bitmap dark = DrawFrame();
    Keep(dark, "night-tint");
    EXPECT_LT(Brightness(scene.At(dark, {6, 0, 14})), Brightness(scene.At(plain, {6, 0, 14})) * 0.6f);
}

TEST_F(EnvironmentPixels, RainWetsTheGroundThatTheMaskLeavesOpen) {
    // A roof on the mask's rendering layer only, out of the camera's sight.
    const auto roof = SceneObject::Create("Roof")->AddComponent<MeshRenderer>();
    roof->mesh = Mesh::Quad();
    roof->GetTransform()->SetPosition({-4, 4, 10});
    roof->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
    roof->GetTransform()->SetLocalScale({6, 6, 1});
    roof->SetMaterial(MakeRef<Material>(Shader::Find("Standard")));
    roof->SharedMaterial()->state.cullBack = false;
    roof->renderingLayerMask = Quarv::Rendering::RenderingLayerMaskDef::WeatherMask;
    roof->GetSceneObject()->SetLayer(5);
    scene.camera->cullingMask &= ~(1u << 5);

    LitScene::AddYard();

    const Bitmap dry = DrawFrame();
    Keep(dry, "dry-yard");
    const auto rain = SceneObject::Create("Rain")->AddComponent<RainDriver>();
    const Bitmap wet = DrawFrame();
    Keep(wet, "rain-under-roof");

    // The yard under the roof and beside it, and the terrain's grass before it.
    const Vector3 sheltered(-4, 0, 10), open(4, 0, 10), grass(6, 0, 2);
    EXPECT_NEAR(Brightness(scene.At(wet, sheltered)), Brightness(scene.At(dry, sheltered)), 0.02f);
    EXPECT_LT(Brightness(scene.At(wet, open)), Brightness(scene.At(dry, open)) * 0.8f);
    EXPECT_LT(Brightness(scene.At(wet, grass)), Brightness(scene.At(dry, grass)) * 0.8f);

    WeatherMaskRenderer* renderer = nullptr;
    ASSERT_TRUE(WeatherMaskMgr::Instance().GetRender(*scene.camera, renderer));
    ASSERT_TRUE(renderer->MaskTexture());
    // The finest cascade, 1 m a texel about the camera snapped to 2 m: the roof covers x -7..-1 and z 7..13, at a
    // height of 4 m in a slab from 64 m below the centre to 448 m above it.
    const Vector3 center = renderer->Slice(0).centerPos;
    EXPECT_EQ(center, Vector3(0, 4, -8));
    const Bitmap mask = GraphicsDevice::Current().ReadPixels(renderer->MaskTexture(), {0, 0, 128, 128});
    const auto texel = [&](float x, float z) { return mask.PixelAt(Math::ToInt(x + 64), Math::ToInt(z + 8 + 64)); };
    EXPECT_EQ(texel(-4, 10).g, 255);
    EXPECT_NEAR(texel(-4, 10).r, 255.0f * (4 - (center.y - 64)) / 512, 1.5f);
    EXPECT_EQ(texel(4, 10).g, 0);
    EXPECT_EQ(texel(-4, 16).g, 0);
    // Half a second without the mask frees its textures; the next use draws all three cascades again.
    rain->raining = false;
    frames.Step(0.6);
    DrawFrame();
    EXPECT_FALSE(renderer->MaskTexture());
    rain->raining = true;
    const Bitmap again = DrawFrame();
    EXPECT_LT(Brightness(scene.At(again, open)), Brightness(scene.At(dry, open)) * 0.8f);
}

TEST_F(EnvironmentPixels, DropsRippleTheWetGroundByTheFramesOfTheirFlipbook) {
    LitScene::AddYard();
    const auto rain = SceneObject::Create("Rain")->AddComponent<RainDriver>();
    const Vector3 open(4, 0, 10);
    const Bitmap plain = DrawFrame();
    // Frame 0 is flat; frame 1 tilts every normal towards +x, away from the sun's side.
    rain->flipbook = MakeRef<Texture2DArray>(4, 4, 2);
    for (const auto& [slice, color] : {std::pair{0, Color32{128, 128, 255, 255}}, {1, Color32{250, 128, 180, 255}}}) {
        Bitmap frame = Bitmap::OfSize(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                frame.PixelAt(x, y) = color;
        rain->flipbook->SetSlice(slice, frame);
    }
    rain->flipbook->Apply();
    rain->frame = 0;
    EXPECT_NEAR(Brightness(scene.At(DrawFrame(), open)), Brightness(scene.At(plain, open)), 0.01f);
    rain->frame = 1;
    const Bitmap rippled = DrawFrame();
    EXPECT_GT(std::abs(Brightness(scene.At(rippled, open)) - Brightness(scene.At(plain, open))), 0.03f);
}

TEST_F(EnvironmentPixels, CascadesRedrawByDistanceAndByTheirPeriods) {
    WeatherMaskRenderer mask(Quarv::Rendering::RenderingLayerMaskDef::WeatherMask);
    RenderContext context;
    RenderingData data{.camera = scene.camera.Get()};
    const auto begin = [&](Vector3 center) {
        mask.OnBeginCameraRendering(context, *scene.camera, center, false);
        const int flags = mask.RenderSliceFlag();
        mask.Execute(context, data, {});
        mask.OnEndCameraRendering(context, *scene.camera);
        return flags;
    };
    EXPECT_EQ(begin({}), 7);
    for (const auto& [distance, flags] : {std::pair{9.0f, 1}, {17.0f, 3}, {33.0f, 7}}) {
        WeatherMaskRenderer moved(Quarv::Rendering::RenderingLayerMaskDef::WeatherMask);
        moved.OnBeginCameraRendering(context, *scene.camera, {}, false);
        moved.Execute(context, data, {});
        moved.OnBeginCameraRendering(context, *scene.camera, {distance, 0, 0}, false);
        EXPECT_EQ(moved.RenderSliceFlag(), flags) << distance;
    }
    // Standing still: the finest cascade each second; the next one only in a frame where the finest is not due.
    frames.Step(0.5);
    EXPECT_EQ(begin({}), 0);
    frames.Step(0.5);
    EXPECT_EQ(begin({}), 1);
    frames.Step(4.5);
    EXPECT_EQ(begin({}), 1);
    EXPECT_EQ(begin({}), 2);
    // Centres snap to the next cascade's texels, halves to the even one.
    begin({3, 0, 1});
    EXPECT_EQ(mask.Slice(0).centerPos.x, 0);
    WeatherMaskRenderer snapped(Quarv::Rendering::RenderingLayerMaskDef::WeatherMask);
    snapped.OnBeginCameraRendering(context, *scene.camera, {3, 0, 1}, true);
    EXPECT_EQ(snapped.Slice(0).centerPos.x, 4);
    EXPECT_EQ(snapped.Slice(0).centerPos.z, 0);
}

/// Light shafts of full strength from the sun, whose disc is drawn as the sky draws it, without depth.
struct Shafts {
    explicit Shafts(LitScene& scene) {
        PostProcessCustomData::SetCustomData(QuarvPostProcessData::CreateDefault());
        scene.camera->postProcessing = true;
        sunAt = scene.PutSunInSight({64, 112, 150});
        disc = Scene::FindObject("Sun Disc")->GetComponent<MeshRenderer>();
        disc->SetMaterial(MakeRef<Material>(Shader::Find("Environment/SkyLayer")));
        marker = scene.sun->GetSceneObject()->AddComponent<Ovel::OvelMainLight>();
        const auto volume = SceneObject::Create("Volume")->AddComponent<Volume>();
        volume->profile = MakeRef<VolumeProfile>();
        auto& shafts = volume->profile->Add<Ovel::OvelVolumetricLighting>();
        shafts.strength.Override(1);
        // Each march reaches all the way to the light.
        shafts.sampleDensity.Override(1);
    }

    Vector3 sunAt;
    Ref<MeshRenderer> disc;
    Ref<Ovel::OvelMainLight> marker;
};

TEST_F(EnvironmentPixels, LightShaftsStreamFromTheMainLight) {
    Shafts shafts(scene);
    const Vector3 sunAt = shafts.sunAt;
    const auto marker = shafts.marker;
    marker->SetEnabled(false);
    const Bitmap without = DrawFrame();
    marker->SetEnabled(true);
    // The first frame with shafts asks the camera for its depth, which the next one has.
    DrawFrame();
    EXPECT_TRUE(scene.camera->depthTexture);
    const Bitmap with = DrawFrame();
    Keep(with, "light-shafts");

    // Beside the disc the picture brightens, and more so nearer to it.
    const Vector3 screen = scene.camera->WorldToScreenPoint(sunAt);
    const auto at = [&](const Bitmap& picture, int dx) {
        return Brightness(picture.PixelAt(Math::ToInt(screen.x) + dx, Math::ToInt(screen.y)).ToColor());
    };
    EXPECT_GT(at(with, 8), at(without, 8) + 0.05f);
    EXPECT_GT(at(with, 8), at(with, 24));
    EXPECT_LT(at(with, 60) - at(without, 60), at(with, 8) - at(without, 8));
}

TEST_F(EnvironmentPixels, LightShaftsDoNotStartFromABrightWall) {
    Shafts shafts(scene);
    // In place of the disc, a white wall beside the light's place in the dark sky.
    shafts.disc->SetEnabled(false);
    const Vector3 screen = scene.camera->WorldToScreenPoint(shafts.sunAt);
    const auto wall = SceneObject::Create("Wall")->AddComponent<MeshRenderer>();
    wall->mesh = Mesh::Quad();
    wall->GetTransform()->SetPosition(scene.camera->ScreenToWorldPoint({screen.x + 16, screen.y, 100}));
    wall->GetTransform()->SetRotation(scene.camera->GetTransform()->Rotation());
    wall->GetTransform()->SetLocalScale({12, 40, 1});
    wall->SetMaterial(MakeRef<Material>(Shader::Find("Unlit")));
    shafts.marker->SetEnabled(false);
    const Bitmap without = DrawFrame();
    shafts.marker->SetEnabled(true);
    DrawFrame();
    const Bitmap with = DrawFrame();
    const auto at = [&](const Bitmap& picture, int dx) {
        return Brightness(picture.PixelAt(Math::ToInt(screen.x) + dx, Math::ToInt(screen.y)).ToColor());
    };
    ASSERT_GT(at(without, 16), 0.9f) << "the wall stands there";
    // The dark sky casts its faint shafts alike on both sides; the wall adds none beyond it.
    const auto gain = [&](int dx) { return at(with, dx) - at(without, dx); };
    for (const int dx : {30, 40})
        EXPECT_NEAR(gain(dx), gain(-dx), 0.015f) << dx;
}

}  // namespace
}  // namespace velk::test
