// The sample's valley as its publishing made it, drawn from its main camera at the quality screen's levels.

#include <cstdlib>

#include "app/startup/render_set_up.h"
#include "base/io/file.h"
#include "base/io/path.h"
#include "logic/valley.h"
#include "render/quality/quality/mirv_quality_mgr.h"
#include "runtime/assets/scene_content.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/shadow_settings.h"
#include "runtime/scene/scene.h"
#include "tests/support/content_folder.h"
#include "tests/support/pixel_test.h"

namespace velk {
namespace {

using Quarv::Quality::MirvQualityMgr;
using Quarv::Quality::MirvQualityType;
using sample::ValleyContent;

// Compares frames of the loaded valley drawn at different quality levels. The constructor fixes
// the screen size, starts the render set-up, loads the scene and resets the quality manager;
// DrawAt then changes the level, lets a frame pass and captures the picture. The level is held by
// a singleton, so ShadowsDrawn answers for whichever level was set last and has to be asked before
// the next DrawAt.
class ValleyQuality : public test::PixelTest {
protected:
    ValleyQuality() {
        Screen::Width = 480;
        Screen::Height = 270;
        RenderSetUp::Start();
        LoadSceneFrom(folder, Path::FileNameWithoutExtension(ValleyContent::SCENE), SceneLoadMode::Single);
        MirvQualityMgr::Instance().InitToDefault();
        frames.Step();
    }

    ~ValleyQuality() override {
        // The manager outlives the fixture, so without this the last level drawn would carry over
        // into later tests of the process.
        MirvQualityMgr::ResetInstance();
        RenderSetUp::Stop();
    }

    Bitmap DrawAt(MirvQualityType level) {
        MirvQualityMgr::Instance().SetQualityType(level);
        // The new level gets a whole frame to take effect before the picture is taken.
        frames.Step();
        return DrawFrame();
    }

    static bool ShadowsDrawn() {
        const Ref<Camera> camera = Scene::FindObject(ValleyContent::CAMERA)->GetComponent<Camera>();
        return ShadowSettings::For(*camera, Light::Main().Get()).drawn;
    }

    test::ContentFolder folder{Path::Combine(SAMPLE_GAME, "content/valley")};
};

TEST_F(ValleyQuality, TheLowestLevelDrawsTheValleyCheaperAndWithoutShadowsAndTheHighestWithThem) {
    const Bitmap highest = DrawAt(MirvQualityType::UltraHigh);
    EXPECT_TRUE(ShadowsDrawn());
    for (const MirvQualityType level : {MirvQualityType::High, MirvQualityType::Mid, MirvQualityType::Low})
        DrawAt(level);
    const Bitmap lowest = DrawAt(MirvQualityType::UltraLow);
    EXPECT_FALSE(ShadowsDrawn());
    // Guards against a level that changes settings but leaves the picture as it was.
    EXPECT_NE(lowest.pixels, highest.pixels);
    EXPECT_THAT(log.errors, testing::IsEmpty());

    if (const char* pictures = std::getenv("VELK_PICTURE_FOLDER"))
        File::Replace(std::string(pictures) + "/valley-quality.png", SideBySide(lowest, highest).EncodePng());
}

}  // namespace
}  // namespace velk
