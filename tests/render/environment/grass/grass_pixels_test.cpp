#include <algorithm>
#include <cmath>

#include "base/io/file.h"
#include "render/environment/grass/terrain_grass_runtime.h"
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

TEST_F(GrassPixels, AFadingPatchShowsAShareOfItsPixels) {
    world.MoveTo({400, 400});
    frames.StepFrames(2);
    world.MoveTo({100, 100});
    frames.Step();
    frames.Step(0.25);
    const Bitmap halfway = DrawFrame();
    int green = 0;
    for (int py = 16; py < 48; ++py)
        for (int px = 16; px < 48; ++px)
            green += IsGreen(halfway, {px, py});
    EXPECT_GT(green, 1024 / 8);
    EXPECT_LT(green, 1024 * 7 / 8);
}

}  // namespace
}  // namespace velk::test
