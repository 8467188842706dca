#include <algorithm>
#include <cmath>

#include "base/io/file.h"
#include "render/environment/grass/terrain_grass_runtime.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/light_probes.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/time.h"
#include "tests/render/environment/grass/grass_world.h"
#include "tests/support/lit_scene.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

/// The walk's dense patch drawn for real: 64 x 64 pixels over 48 m, 0.75 m each.
class GrassPixels : public PixelTest {
protected:
    static constexpr int Side = 64;
    static constexpr float Metres = 48;

    GrassPixels() : PixelTest(Side) {
        world.Start();
        frames.Step();
        world.resources.Deliver(world.AreaName(0, 0), world.Cell(0, 0, {81, 81}, 20));
        // No actor stands near the patch.
        TerrainGrassRuntime::playerStandingPositions[0] = {1000, 0, 1000, 1};
        frames.RunFor(1);
    }

    /// The world point at the centre of a pixel, for the camera at (100, 20, 100) looking down with +z up.
    static Vector2 WorldOf(int px, int py) {
        const float step = Metres / Side;
        return {100 - Metres / 2 + (static_cast<float>(px) + 0.5f) * step,
                100 - Metres / 2 + (static_cast<float>(py) + 0.5f) * step};
    }

    static Vector2Int PixelOf(Vector2 world) {
        const float step = Metres / Side;
        return {static_cast<int>((world.x - (100 - Metres / 2)) / step),
                static_cast<int>((world.y - (100 - Metres / 2)) / step)};
    }

    static bool IsGreen(const Bitmap& picture, Vector2Int p) {
        const Color32 pixel = picture.PixelAt(p.x, p.y);
        return pixel.g > 127 && pixel.r < 64 && pixel.b < 64;
    }

    /// For the documentation.
    static void Save(const Bitmap& picture, const std::string& name) {
        if (const char* folder = std::getenv("VELK_PICTURE_FOLDER"))
            File::Replace(std::string(folder) + "/" + name, picture.EncodePng());
    }

    /// Gives the patch's area a density texture of one colour, as its cell asset would.
    void SetDensity(Color density) {
        const InstancingItemArea* area = world.runtime->settings.Find({0, 0});
        ASSERT_TRUE(area && area->setting);
        area->setting->grassAndHeightTexture = FlatTexture(density);
        for (const auto& data : area->instancingDataList)
            for (PropertyBlock& block : data->materialPropertyBlock)
                area->SetMatererialBlock(block);
    }

    /// Green pixels over the middle of the patch, of 1024.
    static int GreenInTheMiddle(const Bitmap& picture) {
        int green = 0;
        for (int py = 16; py < 48; ++py)
            for (int px = 16; px < 48; ++px)
                green += IsGreen(picture, {px, py});
        return green;
    }

    /// A directional light that shines along `forward`.
    static Ref<Light> AddSun(Vector3 forward) {
        const auto sun = SceneObject::Create("Sun")->AddComponent<Light>();
        sun->type = LightType::Directional;
        sun->GetTransform()->SetRotation(Quaternion::LookRotation(forward, {0, 0, 1}));
        return sun;
    }

    GrassWorld world;
};

TEST_F(GrassPixels, TheVisibleItemsCoverTheirSquaresAndNothingElse) {
    const Bitmap picture = DrawFrame();
    Save(picture, "grass.png");
    int green = 0;
    for (int py = 0; py < Side; ++py)
        for (int px = 0; px < Side; ++px) {
            const Vector2 at = WorldOf(px, py);
            const float inside = std::min({at.x - 80, 120 - at.x, at.y - 80, 120 - at.y});
            if (std::abs(inside) < 0.5f)
                continue;  // on the patch's edge
            EXPECT_EQ(IsGreen(picture, {px, py}), inside > 0) << px << ", " << py;
            green += IsGreen(picture, {px, py});
        }
    EXPECT_GT(green, 2500);
}

TEST_F(GrassPixels, AtNightTheGrassTakesTheScenesTintAndDimsWithItsLight) {
    const Vector2Int patch = PixelOf({100.4f, 100.4f});
    const float day = DrawFrame().PixelAt(patch.x, patch.y).ToColor().g;
    struct Case {
        Color scene, mainLight;
        float share;
    };
    // The scene's tint alone, then with a dim main light that leaves the sky's share and a quarter of the rest.
    for (const auto& [scene, mainLight, share] :
         {Case{{0.5f, 0.5f, 0.5f, 1}, {}, 0.5f}, Case{{0.5f, 0.5f, 0.5f, 1}, {0.25f, 0.25f, 0.25f, 1}, 0.25625f}}) {
        Shader::Globals().SetColor(PropertyId("_GlobalSceneColor"), scene);
        Shader::Globals().SetColor(PropertyId("_GlobalSceneMainLightColor"), mainLight);
        const float night = DrawFrame().PixelAt(patch.x, patch.y).ToColor().g;
        EXPECT_NEAR(night, day * share, 0.02f);
    }
    Shader::Globals().SetColor(PropertyId("_GlobalSceneColor"), {});
    Shader::Globals().SetColor(PropertyId("_GlobalSceneMainLightColor"), {});
}

TEST_F(GrassPixels, GrassBendsAwayWhereTheHeroStands) {
    const Vector2Int hero = PixelOf({100.4f, 100.4f});
    const Vector2Int aside = PixelOf({108, 108});
    ASSERT_TRUE(IsGreen(DrawFrame(), hero));

    TerrainGrassRuntime::playerStandingPositions[0] = {100.4f, 0, 100.4f, 1};
    const Bitmap bent = DrawFrame();
    Save(bent, "grass-bent.png");
    EXPECT_FALSE(IsGreen(bent, hero)) << "the blades under the hero lean away";
    EXPECT_TRUE(IsGreen(bent, aside));

    // Walking on: the grass behind stands up again and the grass ahead leans.
    TerrainGrassRuntime::playerStandingPositions[0] = {108.4f, 0, 108.4f, 1};
    const Bitmap walked = DrawFrame();
    EXPECT_TRUE(IsGreen(walked, hero));
    EXPECT_FALSE(IsGreen(walked, PixelOf({108.4f, 108.4f})));
}

TEST_F(GrassPixels, TheBladesSwayByTheGrassTimeMoreInGustsAndNotWhenTimeStands) {
    // Close up on the patch's right edge at x = 120, 3 m across.
    world.camera->orthographicSize = 1.5f;
    world.MoveTo({120, 100});
    const auto edge = [this] {
        const Bitmap picture = DrawFrame();
        int green = 0;
        for (int px = 0; px < Side; ++px)
            green += IsGreen(picture, {px, Side / 2});
        return green;
    };
    // How far the edge moves, in pixels of 4.7 cm, over 2 s in steps of a fifth of a second.
    const auto swing = [&] {
        int least = Side, most = 0;
        for (int i = 0; i < 10; ++i) {
            const int at = edge();
            least = std::min(least, at);
            most = std::max(most, at);
            frames.Step(0.2);
        }
        return most - least;
    };
    const int calm = swing();
    EXPECT_GE(calm, 3);

    // Gusts from a wind texture that runs from still to full across its width.
    const auto wind = MakeRef<Texture2D>(8, 1);
    for (int x = 0; x < 8; ++x)
        wind->SetPixel(x, 0, Color{static_cast<float>(x) / 7, 0, 0, 1});
    wind->wrapMode = WrapMode::Repeat;
    wind->Apply();
    auto& globals = Shader::Globals();
    globals.SetTexture(PropertyId("_WindTex"), wind);
    globals.SetFloat(PropertyId("_Global_Gust_Freq"), 0.5f);
    globals.SetFloat(PropertyId("_Global_Gust_Speed"), 100);
    globals.SetFloat(PropertyId("_Global_Gust_Strength"), 1.35f);
    globals.SetFloat(PropertyId("_Global_Gust_Highlight_Strength"), 0);
    const int gusty = swing();
    Save(DrawFrame(), "grass-gust.png");
    EXPECT_GT(gusty, calm * 2);

    // No gust and the game's clock stopped: nothing moves.
    globals.SetFloat(PropertyId("_Global_Gust_Strength"), 0);
    Time::Scale = 0;
    frames.Step();
    EXPECT_EQ(swing(), 0);
    Time::Scale = 1;
}

TEST_F(GrassPixels, NoiseColoursAndGustsTintTheBlades) {
    const Vector2Int patch = PixelOf({100.4f, 100.4f});
    const auto green = [&] { return DrawFrame().PixelAt(patch.x, patch.y).ToColor().g; };
    auto& globals = Shader::Globals();
    // Half as bright in a grey scene, so that a brighter blade shows.
    globals.SetColor(PropertyId("_GlobalSceneColor"), {0.5f, 0.5f, 0.5f, 1});
    const float plain = green();
    EXPECT_NEAR(plain, 0.5f, 0.02f);
    // A full gust everywhere brightens by a quarter of the highlight strength.
    const auto still = MakeRef<Texture2D>(1, 1);
    still->SetPixel(0, 0, Color{1, 1, 1, 1});
    still->Apply();
    globals.SetTexture(PropertyId("_WindTex"), still);
    globals.SetFloat(PropertyId("_Global_Gust_Freq"), 1);
    globals.SetFloat(PropertyId("_Global_Gust_Speed"), 100);
    globals.SetFloat(PropertyId("_Global_Gust_Strength"), 1);
    globals.SetFloat(PropertyId("_Global_Gust_Highlight_Strength"), 2);
    EXPECT_NEAR(green(), plain * 1.5f, 0.02f);
    globals.SetFloat(PropertyId("_Global_Gust_Strength"), 0);
    globals.SetColor(PropertyId("_GlobalSceneColor"), {});

    // Where the noise is red the blades take the first noise colour by its alpha, elsewhere the second.
    struct Case {
        float red;
        Color first, second;
        float green;
    };
    for (const auto& [red, first, second, expected] :
         {Case{1, {1, 0, 0, 0.5f}, {0, 0, 0, 1}, 0.5f}, Case{0, {0, 0, 0, 1}, {0, 0.2f, 0, 1}, 0.2f}}) {
        const auto noise = MakeRef<Texture2D>(1, 1);
        noise->SetPixel(0, 0, Color{red, 0, 0, 1});
        noise->Apply();
        globals.SetTexture(PropertyId("_Grass_NoiseTex"), noise);
        globals.SetColor(PropertyId("_GrassNoiseColor11"), first);
        globals.SetColor(PropertyId("_GrassNoiseColor12"), second);
        EXPECT_NEAR(green(), expected, 0.02f) << red;
    }
    globals.SetColor(PropertyId("_GrassNoiseColor11"), {});
    globals.SetColor(PropertyId("_GrassNoiseColor12"), {});
}

TEST_F(GrassPixels, AnAreasColourAndLightMapTintItsBlades) {
    const Vector2Int patch = PixelOf({100.4f, 100.4f});
    const auto green = [&] { return DrawFrame().PixelAt(patch.x, patch.y).ToColor().g; };
    EXPECT_NEAR(green(), 1, 0.02f);
    // The area's cell gains a colour texture and a light map that each halve the green, and its batches take them.
    const InstancingItemArea* area = world.runtime->settings.Find({0, 0});
    ASSERT_TRUE(area && area->setting);
    area->setting->colorAndMaskTexture = FlatTexture({1, 0.5f, 1, 1});
    area->setting->lightmap = FlatTexture({0.5f, 0.5f, 0.5f, 1});
    area->setting->terrainLightmapTillingOffset = {1, 1, 0, 0};
    for (const auto& data : area->instancingDataList)
        for (PropertyBlock& block : data->materialPropertyBlock)
            area->SetMatererialBlock(block);
    EXPECT_NEAR(green(), 0.25f, 0.02f);
    Shader::Globals().SetFloat(PropertyId("_Global_Lightmap_Multiplier"), 2);
    EXPECT_NEAR(green(), 0.5f, 0.02f);
    Shader::Globals().SetFloat(PropertyId("_Global_Lightmap_Multiplier"), 1);
}

TEST_F(GrassPixels, TheAreasDensityThinsTheBladesAndItsHeightShortensThem) {
    EXPECT_EQ(GreenInTheMiddle(DrawFrame()), 1024);
    SetDensity({0, 1, 1, 1});
    EXPECT_EQ(GreenInTheMiddle(DrawFrame()), 0);
    SetDensity({0.5f, 1, 1, 1});
    const int half = GreenInTheMiddle(DrawFrame());
    EXPECT_GT(half, 1024 / 8);
    EXPECT_LT(half, 1024 * 7 / 8);
    // The strength of the global factor makes up for a thin texture.
    Shader::Globals().SetVector(PropertyId("_GrassDensityHeightFactor"), {2, 1, 0, 0});
    EXPECT_EQ(GreenInTheMiddle(DrawFrame()), 1024);

    // Blades of no height lie flat, so that they don't lean away from the hero standing on them.
    const Vector2Int hero = PixelOf({100.4f, 100.4f});
    TerrainGrassRuntime::playerStandingPositions[0] = {100.4f, 0, 100.4f, 1};
    SetDensity({1, 1, 1, 1});
    EXPECT_FALSE(IsGreen(DrawFrame(), hero));
    SetDensity({1, 0, 1, 1});
    EXPECT_TRUE(IsGreen(DrawFrame(), hero));
    Shader::Globals().SetVector(PropertyId("_GrassDensityHeightFactor"), {1, 1, 0, 0});
}

TEST_F(GrassPixels, TheMainLightShinesThroughTheBladesTowardsTheCamera) {
    const Vector2Int middle = PixelOf({100.4f, 100.4f}), corner = PixelOf({82, 82});
    const auto greens = [&] {
        const Bitmap picture = DrawFrame();
        return std::pair(picture.PixelAt(middle.x, middle.y).ToColor().g,
                         picture.PixelAt(corner.x, corner.y).ToColor().g);
    };
    auto& globals = Shader::Globals();
    globals.SetColor(PropertyId("_GlobalSceneColor"), {0.5f, 0.5f, 0.5f, 1});
    // From below the ground, straight at the camera above.
    const auto sun = AddSun({0, 1, 0});
    const auto [plain, plainCorner] = greens();
    EXPECT_NEAR(plain, 0.5f, 0.02f);
    globals.SetVector(PropertyId("_Grass_Transmission_Param"), {0.25f, 8, 0, 0});
    const auto [through, throughCorner] = greens();
    EXPECT_NEAR(through, plain + 0.25f, 0.03f) << "straight through";
    EXPECT_LT(throughCorner - plainCorner, 0.05f) << "seen at 45 degrees off the light";
    // From above, behind the camera's back: none.
    sun->GetTransform()->SetRotation(Quaternion::LookRotation({0, -1, 0}, {0, 0, 1}));
    EXPECT_NEAR(greens().first, plain, 0.02f);
    // Nor with no focus, which spreads the light over every way the camera looks towards it.
    globals.SetVector(PropertyId("_Grass_Transmission_Param"), {0.25f, 0, 0, 0});
    EXPECT_NEAR(greens().first, plain, 0.02f) << "a focus of 0, from behind";
    globals.SetVector(PropertyId("_Grass_Transmission_Param"), {});
    globals.SetColor(PropertyId("_GlobalSceneColor"), {});
}

TEST_F(GrassPixels, TheMainLightsShadowDarkensTheBladesButForTheShareThatTheShadowFadeTakes) {
    const auto sun = AddSun({0, -1, 0});
    sun->shadows = LightShadows::Hard;
    // A board that only casts a shadow, over the patch's half towards -x.
    const auto board = SceneObject::Create("Board")->AddComponent<MeshRenderer>();
    board->mesh = Mesh::Quad();
    board->SetMaterial(MakeRef<Material>(Shader::Find("Standard")));
    board->shadowCastingMode = ShadowCastingMode::ShadowsOnly;
    board->GetTransform()->SetPosition({90, 10, 100});
    board->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
    board->GetTransform()->SetLocalScale({20, 40, 1});
    const Vector2Int shaded = PixelOf({95, 100.4f}), lit = PixelOf({110, 100.4f});
    const auto greens = [&] {
        const Bitmap picture = DrawFrame();
        return std::pair(picture.PixelAt(shaded.x, shaded.y).ToColor().g, picture.PixelAt(lit.x, lit.y).ToColor().g);
    };
    const auto [dark, light] = greens();
    EXPECT_NEAR(light, 1, 0.02f);
    EXPECT_NEAR(dark, 0.35f, 0.03f) << "the sky's share is left";
    Shader::Globals().SetFloat(PropertyId("_Global_Grass_Shadow_Fade"), 0.5f);
    EXPECT_NEAR(greens().first, 0.675f, 0.03f);
    Shader::Globals().SetFloat(PropertyId("_Global_Grass_Shadow_Fade"), 1);
    EXPECT_NEAR(greens().first, 1, 0.02f);
    Shader::Globals().SetFloat(PropertyId("_Global_Grass_Shadow_Fade"), 0);
}

TEST_F(GrassPixels, TheSceneLightProbesGiveTheSkysShareOfTheBladesLight) {
    const Vector2Int middle = PixelOf({100.4f, 100.4f});
    const auto green = [&] { return DrawFrame().PixelAt(middle.x, middle.y).ToColor().g; };
    EXPECT_NEAR(green(), 1, 0.02f);
    const std::vector<Vector3> positions = {{0, 0, 0}, {400, 0, 0}, {0, 400, 0}, {0, 0, 400}, {400, 400, 400}};
    const auto probes = MakeRef<LightProbes>(positions);
    LightProbes::scene = probes;
    // The main light's share stays; the probes' light, dark and then a fifth, takes the sky's place.
    for (const auto& [ambient, expected] : {std::pair{0.0f, 0.65f}, std::pair{0.2f, 0.85f}}) {
        SphericalHarmonics probe;
        probe.AddAmbient({ambient, ambient, ambient, 1});
        probes->SetBaked(std::vector<SphericalHarmonics>(positions.size(), probe));
        EXPECT_NEAR(green(), expected, 0.03f) << ambient;
    }
    LightProbes::scene = {};
}

TEST_F(GrassPixels, AFadingPatchShowsAShareOfItsPixels) {
    world.MoveTo({400, 400});
    frames.StepFrames(2);
    world.MoveTo({100, 100});
    frames.Step();
    frames.Step(0.25);
    const int green = GreenInTheMiddle(DrawFrame());
    EXPECT_GT(green, 1024 / 8);
    EXPECT_LT(green, 1024 * 7 / 8);
}

}  // namespace
}  // namespace velk::test
