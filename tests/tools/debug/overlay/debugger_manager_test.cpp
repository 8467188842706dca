/*
 * Drives the debug overlay as a user would: the fixture puts a manager into the scene "Valley",
 * and the tests click controls by their exact text, step frames and compare both the drawn
 * controls and the engine settings behind them. Labels carry current values, so a text that was
 * right before a click is often wrong after it, and the order of clicks matters. Drawn controls
 * describe the last pass, which is why a change made outside the click helpers needs a step before
 * it can be read. Screen, quality, pipeline and input state is static and shared with the overlay.
 */
#include <gmock/gmock.h>

#include "base/io/file.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/quality_settings.h"
#include "runtime/graphics/resources/bitmap.h"
#include "runtime/input/input.h"
#include "runtime/system/system_info.h"
#include "tests/tools/debug/overlay/overlay_fixture.h"
#include "tools/debug/overlay/debugger.h"

namespace velk::Orsk::Debugger::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Overlay = OverlayFixture<>;

TEST_F(Overlay, TheBarOpensTheMenuWithOneEntryAPageFiftyPixelsApart) {
    EXPECT_EQ(BarText(), "Valley#0#1280x720");
    EXPECT_EQ(DebugGui::DrawnControls().size(), 2u);
    // The entries form a column 500 wide in the middle of the screen, (1280 - 500) / 2 = 390, and
    // this button begins where the column ends, at 390 + 500 = 890.
    EXPECT_EQ(DebugGui::FindControl("截图")->rect, (Rect{890, 5, 500, 40}));
    EXPECT_EQ(DebugGui::FindControl("截图")->color, (Color{1, 0.92f, 0.016f, 1}));

    Click(BarText());
    const char* const entries[] = {"游戏帧率限制：60", "分辨率：1280X720", "OverDraw模式：【已关闭】",
                                   "UI 相机：NULL",    "Rener 显隐调试",   "Pipeline管线调试",
                                   "Quality调试",      "Grass Set Lod"};
    // Entries are 40 high at a step of 50, so the last one, i = 7, lies at y = 55 + 350 = 405.
    for (int i = 0; i < 8; ++i) {
        const DebugGui::Control* entry = DebugGui::FindControl(entries[i]);
        ASSERT_NE(entry, nullptr) << entries[i];
        EXPECT_EQ(entry->rect, (Rect{390, 55.0f + 50 * static_cast<float>(i), 500, 40})) << entries[i];
    }

    Click(BarText());
    EXPECT_EQ(DebugGui::DrawnControls().size(), 2u);
}

TEST_F(Overlay, TheResolutionPageScalesTheStartingScreenToAPresetAndBack) {
    Screen::SetResolution(2400, 1080, true);
    manager->RegisterDebugger();  // the page takes the screen it starts on
    frames.Step();
    Click(BarText());
    Click("分辨率：2400X1080");
    EXPECT_FALSE(Drawn("Grass Set Lod"));
    Click("810 P");
    // 2400 * 810 / 1080 = 1800: the height is the preset and the width keeps the starting shape.
    EXPECT_EQ(Screen::Width, 1800);
    EXPECT_EQ(Screen::Height, 810);
    EXPECT_TRUE(Screen::FullScreen);
    EXPECT_EQ(BarText(), "Valley#0#1800x810");
    Click("640 P");
    // 2400 * 640 / 1080 = 1422.2, cut to 1422.
    EXPECT_EQ(Screen::Width, 1422);
    Click("1080 P");
    // The full width returns because the starting size is scaled, not the current one: 1422 * 1080
    // / 640 would give 2399.6 and lose a pixel.
    EXPECT_EQ(Screen::Width, 2400);

    Click("返回上一级:2400x1080");
    EXPECT_TRUE(Drawn("分辨率：2400X1080"));
}

TEST_F(Overlay, PipelineRowsWriteThePipelineThroughItsSettings) {
    // The rows need 55 + 50 * 37 = 1905 pixels, and a click can only land on a row that is on the
    // screen.
    Screen::SetResolution(1280, 2000, false);  // all 37 rows in view
    normal->m_ShadowDistance = 37.6f;
    frames.Step();
    Click(BarText());
    Click("Pipeline管线调试");
    // Drawing the details makes a fractional shadow distance whole.
    EXPECT_EQ(normal->m_ShadowDistance, 37);
    // The label was drawn with the old value in the same pass that then cut it, so 37 appears one
    // frame later.
    EXPECT_TRUE(Drawn("ShadowDistance 37.6"));
    frames.Step();
    EXPECT_TRUE(Drawn("ShadowDistance 37"));
    EXPECT_TRUE(Drawn("RenderScale 1"));

    Click("Depth Texture【已关闭】");
    EXPECT_TRUE(normal->m_RequireDepthTexture);
    EXPECT_TRUE(Drawn("Depth Texture【已开启】"));
    // A choice row has buttons labelled with the current value, a bar and the value the button
    // sets. The part before the bar therefore changes after each choice.
    Click("Opaque Downsamp _2xBilinear|_4xBox");
    EXPECT_EQ(normal->m_OpaqueDownsampling, Downsampling::_4xBox);
    Click("Main ShadowResolution _2048|512");
    EXPECT_EQ(normal->m_MainLightShadowmapResolution, ShadowResolutionSetting::_512);
    Click("Lut Size 32|16");
    EXPECT_EQ(normal->m_ColorGradingLutSize, 16);

    DragSliderAfter("RenderScale 1", 0.5f);
    // A drag lands near a place on the slider, not exactly on it, so a fractional setting is
    // compared with a tolerance; the light limit below is whole and can be compared exactly.
    EXPECT_NEAR(normal->m_RenderScale, 1.05f, 0.03f);
    DragSliderAfter("Per Obj Limit 4", 0.3f);
    EXPECT_EQ(normal->m_AdditionalLightsPerObjectLimit, 2);

    Click("返回上一级");
    EXPECT_TRUE(Drawn("Pipeline管线调试"));
    // The index follows the order of the menu entries, counted from 0: 5 is the pipeline page and
    // 6 the quality page.
    EXPECT_EQ(manager->Debuggers()[5]->GetDetailsGuiHeight(), 50 * 37);
    EXPECT_THAT(BarText(), HasSubstr("#1280x2000"));
}

TEST_F(Overlay, QualityRowsWriteTheEngineQualitySettings) {
    Screen::SetResolution(1280, 1200, false);  // all 20 rows in view
    // A fractional value that the page has to show and leave alone, unlike the shadow distance on
    // the pipeline page, which drawing cuts to a whole number.
    QualitySettings::lodBias = 1.5f;
    frames.Step();
    Click(BarText());
    Click("Quality调试");
    Click("T-Quality 0|2[Quarter]");
    EXPECT_EQ(QualitySettings::globalTextureMipmapLimit, 2);
    EXPECT_TRUE(Drawn("T-Quality 2|0[Full]"));
    Click("Aniso-T Enable|ForceEnable");
    EXPECT_EQ(QualitySettings::anisotropicFiltering, AnisotropicFiltering::ForceEnable);
    Click("R-R-Probes 【已开启】");
    EXPECT_FALSE(QualitySettings::realtimeReflectionProbes);
    Click("ShadowMask Shadowmask|DistanceShadowmask");
    EXPECT_EQ(QualitySettings::shadowmaskMode, ShadowmaskMode::DistanceShadowmask);
    Click("Skin Weights FourBones|Unlimited");
    EXPECT_EQ(QualitySettings::skinWeights, SkinWeights::Unlimited);
    EXPECT_TRUE(Drawn("LOD Bias 1.5"));
    DragSliderAfter("MaximumLODLevel 0", 0.9f);
    EXPECT_EQ(QualitySettings::maximumLODLevel, 2);
    EXPECT_EQ(QualitySettings::lodBias, 1.5f);  // untouched
    EXPECT_EQ(manager->Debuggers()[6]->GetDetailsGuiHeight(), 50 * 20);
}

TEST_F(Overlay, TheDetailsScrollAndTheirRowsFollowTheOffset) {
    Click(BarText());
    Click("Pipeline管线调试");
    const float before = DebugGui::FindControl("Mixed Light【已开启】")->rect.y;
    // Row 36 counted from 0, at y = 1855 on a screen 720 high: rows out of view are still recorded
    // with their place.
    EXPECT_EQ(before, 55 + 50 * 36);
    DebugGui::InjectDrag({840, 80}, {840, 400});  // the vertical bar, 120 pixels wide at the area's right
    while (DebugGui::PendingInjections() > 0)
        frames.Step();
    frames.Step();
    // Dragging the bar down moves the rows up. The content is taller than the view, so it travels
    // further than the bar's 320 pixels; the test asks just for a clear 200.
    EXPECT_LT(DebugGui::FindControl("Mixed Light【已开启】")->rect.y, before - 200);
}

TEST_F(Overlay, ASingleModeLoadClosesEverythingAndAnAdditiveOneNothing) {
    Click(BarText());
    Click("Quality调试");
    ASSERT_TRUE(Drawn("LOD Bias 1"));

    // An additive load leaves the scene's name in the bar as well as the open page. The single
    // load further down replaces the name and closes both levels, so two controls remain.
    Scene::Load("Caves", {}, SceneLoadMode::Additive);
    frames.Step();
    EXPECT_TRUE(Drawn("LOD Bias 1"));
    EXPECT_EQ(BarText(), "Valley#0#1280x720");

    Scene::Load("Town", {}, SceneLoadMode::Single);
    frames.Step();
    EXPECT_EQ(BarText(), "Town#0#1280x720");
    EXPECT_EQ(DebugGui::DrawnControls().size(), 2u);
    Click(BarText());
    EXPECT_TRUE(Drawn("Quality调试"));  // the menu, not the details
}

TEST_F(Overlay, ClosingTheMenuKeepsTheDetailsForItsReopening) {
    Click(BarText());
    Click("游戏帧率限制：60");
    Click("FrameRate 30 帧");
    EXPECT_EQ(Application::TargetFrameRate, 30);
    Click("vSyncCount 2");
    EXPECT_TRUE(Drawn("返回上一级：30|2"));
    // The first click closes the menu and the second reopens it, straight on the details. A
    // single-mode load, in contrast, forgets the open page.
    Click(BarText());
    Click(BarText());
    EXPECT_TRUE(Drawn("返回上一级：30|2"));
}

TEST_F(Overlay, TheFrameRateCountsWholeWindowsOfRealTime) {
    manager->m_UpdateInterval = 0.5f;
    // The window began in the first frame; a window of exactly the interval stays open.
    frames.StepFrames(15);
    EXPECT_EQ(manager->CurrentFPS(), 0);
    // Brings the window to exactly 0.5 s. One frame is 0.53125 - 0.5 = 1/32 s, which binary
    // floating point holds exactly, so the comparison with the interval is not blurred by
    // rounding.
    frames.Step(0.5 - 15 * velk::test::FrameDriver::FRAME);
    EXPECT_EQ(manager->CurrentFPS(), 0);
    frames.Step();
    // 18 frames, the closing one included, in 0.53125 s.
    EXPECT_EQ(manager->CurrentFPS(), 33);
    frames.Step();
    EXPECT_THAT(BarText(), HasSubstr("#33#"));
}

TEST_F(Overlay, TheUiPageFindsTheCameraOnItsLayerAndSwitchesIt) {
    const Ref<SceneObject> object = SceneObject::Create("UICamera");
    // The page picks its camera by this layer; the camera on "Main" stays on the default layer and
    // must not be chosen.
    object->SetLayer(5);
    const Ref<Camera> camera = object->AddComponent<Camera>();
    SceneObject::Create("Main")->AddComponent<Camera>();
    Click(BarText());
    // The entry still reads NULL although the camera exists by now: the search runs when the page
    // is opened.
    Click("UI 相机：NULL");
    Click("UI 相机：UICamera【已开启】");
    EXPECT_FALSE(camera->Enabled());
    EXPECT_TRUE(Drawn("UI 相机：UICamera【已关闭】"));
    // The page still refers to the camera here, so it has to notice the destruction and fall back
    // to NULL instead of reading the name of a dead object.
    DestroyNow(object);
    frames.Step();
    EXPECT_TRUE(Drawn("UI 相机：NULL"));
}

TEST_F(Overlay, TheRendererPageHidesWhatItCollectedAndShowsOnlyThat) {
    const auto add = [](const char* name, int layer) {
        const Ref<SceneObject> object = SceneObject::Create(name);
        object->SetLayer(layer);
        return Ref<Renderer>(object->AddComponent<MeshRenderer>());
    };
    const Ref<Renderer> first = add("Rock", 0), second = add("Tree", 26), gone = add("Crate", 0);
    Click(BarText());
    Click("Rener 显隐调试");
    // The count is 0 until something is hidden. The click collects the renderers present at that
    // moment, on layer 26 as well as on layer 0, and disables them.
    Click("Mesh Renders 0【已显示】");
    EXPECT_TRUE(Drawn("Mesh Renders 3【已隐藏】"));
    EXPECT_FALSE(first->Enabled());
    EXPECT_FALSE(second->Enabled());

    DestroyNow(gone->GetSceneObject());
    const Ref<Renderer> late = add("Late", 0);  // active only after the hiding
    frames.Step();
    // The label still counts 3 although one of them is destroyed: the collection is not revised in
    // between. Showing must skip the dead entry without logging an error and then empty the
    // collection, hence the 0 below.
    Click("Mesh Renders 3【已隐藏】");
    EXPECT_TRUE(first->Enabled());
    EXPECT_TRUE(second->Enabled());
    EXPECT_TRUE(late->Enabled());
    EXPECT_TRUE(Drawn("Mesh Renders 0【已显示】"));
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(Overlay, TheOverdrawPageSwitchesThePipelineAndKeepsItAcrossScenes) {
    Click(BarText());
    // Opening the page is itself the switch, so one click on the entry changes the pipeline.
    Click("OverDraw模式：【已关闭】");
    EXPECT_EQ(RenderPipelineAsset::current, overdraw);
    Scene::Load("Town", {}, SceneLoadMode::Single);
    frames.Step();
    // The load closed the menu, so it has to be opened again. Its entry now reads as switched on,
    // and a click on it leads back to the normal asset.
    Click(BarText());
    Click("OverDraw模式：【已开启】");
    EXPECT_EQ(RenderPipelineAsset::current, normal);
}

TEST_F(Overlay, TheAKeyHidesTheOverlayUntilThePictureOfTheScreenIsWritten) {
    SystemInfo::platform = RuntimePlatform::Android;
    frames.clock.SetUtcNow({2024, 3, 4, 17, 6, 0});
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->clearMode = ClearMode::Color;
    camera->background = {0.2f, 0.4f, 0.6f, 1};
    frames.Step();
    // With the manager disabled the frame holds the game alone, which gives the reference the
    // saved picture must match pixel for pixel.
    manager->SetEnabled(false);
    frames.Step();
    const Bitmap plain = GraphicsDevice::Current().ReadScreen();
    manager->SetEnabled(true);
    frames.Step();
    ASSERT_NE(GraphicsDevice::Current().ReadScreen().pixels, plain.pixels);  // the bar is there

    // Press and release go in before the same frame, so the key is not held during the frames that
    // follow.
    Input::Push(Input::KeyChange{Key::A, true});
    Input::Push(Input::KeyChange{Key::A, false});
    const std::string folder = data.Path() + "/ProfilerPhoto";
    // The key shows in the frame after the push; the picture is taken two frames later, all three without the overlay.
    frames.Step();
    EXPECT_TRUE(manager->IsHidden());
    // Adds 1 for each frame that drew no controls, beginning with the one just run. The loop ends
    // in the frame that writes the file, which is still without the overlay: 1 + 2 = 3.
    int emptyPasses = DebugGui::DrawnControls().empty();
    while (!Directory::Exists(folder) || Directory::Files(folder).empty()) {
        frames.Step();
        emptyPasses += DebugGui::DrawnControls().empty();
        ASSERT_LT(emptyPasses, 5);
    }
    EXPECT_EQ(emptyPasses, 3);
    const std::vector<std::string> files = Directory::Files(folder);
    ASSERT_EQ(files.size(), 1u);
    // 17:06 appears as 05_06, so the hour runs on a 12-hour clock.
    EXPECT_THAT(files[0], HasSubstr("profiler_2024_03_04_05_06_0"));
    const Bitmap saved = Bitmap::Decode(File::ReadBytes(files[0]));
    EXPECT_EQ(saved.width, 1280);
    EXPECT_EQ(saved.height, 720);
    EXPECT_FALSE(saved.hasAlpha);
    EXPECT_EQ(saved.pixels, plain.pixels);

    // The flag is already cleared in the frame that wrote the file, but the controls come back
    // with the next pass, hence the step before the bar is read.
    EXPECT_FALSE(manager->IsHidden());
    frames.Step();
    EXPECT_EQ(BarText(), "Valley#0#1280x720");
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(Overlay, AnUnwritableScreenshotFolderBringsTheOverlayBackWithOneError) {
    SystemInfo::platform = RuntimePlatform::Android;
    File::Replace(data.Path() + "/ProfilerPhoto", Bytes{1});  // a file where the folder should be
    Click("截图");
    frames.StepFrames(2);
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("could not be written")));
    EXPECT_FALSE(manager->IsHidden());
    EXPECT_EQ(BarText(), "Valley#0#1280x720");
    // Further frames must not try again: the count of errors stays at one.
    frames.StepFrames(3);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(Overlay, ADestroyedManagerHearsNoMoreSceneLoads) {
    // A plain pointer, valid only until the `frames.Step()` below, which frees the manager. The
    // unchanged name it reads shows that the load did not reach the manager.
    const DebuggerManager* destroyed = manager.Get();
    DestroyNow(manager->GetSceneObject());
    // The manager is freed only when the frame ends; a load before that must not reach it.
    Scene::Load("Town", {}, SceneLoadMode::Single);
    EXPECT_EQ(destroyed->SceneName(), "Valley");
    frames.Step();
    EXPECT_THAT(log.errors, IsEmpty());
    EXPECT_THAT(DebugGui::DrawnControls(), IsEmpty());
}

}  // namespace
}  // namespace velk::Orsk::Debugger::test
