/*
 * Covers the grass page and what the overlay and the overdraw pipeline put on the screen. The
 * grass tests compare labels and distances in a small grass world, while the pixel tests draw two
 * quads and sample chosen pixels of the finished frame. For a picture of the game alone the
 * manager is disabled first, and it needs a frame after being enabled again before anything can be
 * clicked. With VELK_PICTURE_FOLDER set, the pixel tests also write their frames there for
 * viewing.
 */
#include <cstdlib>

#include <gmock/gmock.h>

#include "base/io/file.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/resources/bitmap.h"
#include "runtime/scene/transform.h"
#include "tests/render/environment/grass/grass_world.h"
#include "tests/tools/debug/overlay/overlay_fixture.h"
#include "tools/debug/overlay/grass_debugger.h"

namespace velk::Orsk::Debugger::test {
namespace {

using testing::IsEmpty;

// These tests read labels and distances and no pixels, so they replace the fixture's default pixel
// base.
class GrassPage : public OverlayFixture<velk::test::RuntimeTest> {};

TEST_F(GrassPage, ShowsEachDistanceAsThreeDigitsAndTakesTheSlidersAtOnce) {
    velk::test::GrassWorld world;
    world.lod->lods.push_back({90, world.mesh, world.material, ""});
    world.Start();
    frames.Step();
    world.resources.Deliver(world.AreaName(0, 0), world.Cell(0, 0, {81, 81}, 2));
    frames.Step();
    world.runtime->SetGrassLOD({35.6f, 0.4f});
    manager->InitDebuggerOnEnter("Valley");  // the page finds the grass when a scene is entered
    frames.Step();

    Click(BarText());
    Click("Grass Set Lod");
    // The labels round to whole numbers and pad to three digits: 35.6 becomes 036 and 0.4 becomes
    // 000.
    EXPECT_TRUE(Drawn("036"));
    EXPECT_TRUE(Drawn("000"));
    DragSliderAfter("036", 0.5f);
    EXPECT_NEAR(world.runtime->GetGrassLOD()[0], 250, 10);
    // The second distance keeps its 0.4 although its label reads 000: the rounding is for display
    // and is not written back.
    EXPECT_NEAR(world.runtime->GetGrassLOD()[1], 0.4f, 1e-4f);

    Click("返回上一级");
    EXPECT_TRUE(Drawn("Grass Set Lod"));
}

TEST_F(GrassPage, WithoutGrassTheDetailsHoldOnlyTheWayBack) {
    Click(BarText());
    Click("Grass Set Lod");
    ASSERT_EQ(DebugGui::DrawnControls().size(), 4u);  // bar, screenshot, scroll view, back row
    Click("返回上一级");
    EXPECT_TRUE(Drawn("Grass Set Lod"));
    EXPECT_THAT(log.errors, IsEmpty());
}

using OverlayPixels = OverlayFixture<>;

/// A lit-free scene: two overlapping quads in front of a camera that clears to grey.
void AddScene() {
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->clearMode = ClearMode::Color;
    camera->background = {0.3f, 0.3f, 0.3f, 1};
    camera->GetTransform()->SetPosition({0, 0, -10});
    // x serves as depth too. The red quad spans -3 to 1 at z = -1 and the blue one -1 to 3 at z =
    // 1, so they overlap around the middle, with red nearer to the camera.
    for (const auto& [x, color] : {std::pair(-1.0f, Color{0.8f, 0.2f, 0.2f, 1}), {1.0f, Color{0.2f, 0.2f, 0.8f, 1}}}) {
        const auto quad = SceneObject::Create("Quad")->AddComponent<MeshRenderer>();
        quad->GetTransform()->SetPosition({x, 0, x});
        quad->GetTransform()->SetLocalScale({4, 4, 1});
        quad->mesh = Mesh::Quad();
        quad->SetMaterial(MakeRef<Material>(Shader::Find("Unlit")));
        quad->SharedMaterial()->SetColor("_Color", color);
    }
}

TEST_F(OverlayPixels, TheOverdrawPageDrawsAFrameOfOverdraw) {
    AddScene();
    // The overlay is off for both pictures, so the pipeline alone can make them differ.
    manager->SetEnabled(false);
    const Bitmap normalFrame = DrawFrame();
    manager->SetEnabled(true);
    frames.Step();
    Click(BarText());
    Click("OverDraw模式：【已关闭】");
    manager->SetEnabled(false);
    const Bitmap overdrawFrame = DrawFrame();
    EXPECT_NE(overdrawFrame.pixels, normalFrame.pixels);
    // Where the quads overlap, two draws add up to twice the tint of one.
    const Color32 both = overdrawFrame.PixelAt(620, 360), one = overdrawFrame.PixelAt(460, 360);
    EXPECT_NEAR(both.r, 2 * one.r, 2);
    EXPECT_GT(one.r, 0);
    // The corner is black, not the camera's grey: where nothing is drawn, nothing adds up.
    EXPECT_EQ(overdrawFrame.PixelAt(5, 5), (Color32{0, 0, 0, 255}));
    if (const char* folder = std::getenv("VELK_PICTURE_FOLDER"))
        File::Replace(std::string(folder) + "/overdraw.png", SideBySide(normalFrame, overdrawFrame).EncodePng());
}

TEST_F(OverlayPixels, TheBarAndAnOpenPageAreDrawnOverTheGame) {
    AddScene();
    Click(BarText());
    Click("Quality调试");
    const Bitmap picture = DrawFrame();
    // The bar is a yellow-tinted button at the top middle: in bitmap rows, from the bottom.
    const Color32 bar = picture.PixelAt(400, 720 - 10);
    EXPECT_GT(bar.r, bar.b + 20);
    // The grey background shows through untouched: 0.3 * 255 = 76.5, cut to 76.
    EXPECT_EQ(picture.PixelAt(5, 5), (Color32{76, 76, 76, 255}));
    if (const char* folder = std::getenv("VELK_PICTURE_FOLDER")) {
        Bitmap copy = picture;
        // Written without alpha, so the file shows the colours as the screen did.
        copy.hasAlpha = false;
        File::Replace(std::string(folder) + "/debug-overlay.png", copy.EncodePng());
    }
}

}  // namespace
}  // namespace velk::Orsk::Debugger::test
