/*
 * Renders small scenes on a real GL device and reads pixels back to check screenshots, debug lines
 * and texture scaling; the remaining tests check areas, photo files, settings and templates
 * without drawing. In the Screenshots fixture world (x, y) falls on pixel (x + 32, y + 32), which
 * is how the expected pixels below are found. A requested screenshot arrives with the next frame
 * step, while a camera capture returns its texture at once.
 */
#include "app/modules/main_hero_mod.h"
#include "app/photo/photo_setting.h"
#include "app/photo/photo_template_data.h"
#include "app/photo/photo_utils.h"
#include "app/storage/streams/stream_tool.h"
#include "app/time/server_time_mod.h"
#include "app/util/sys_util.h"
#include "base/io/file.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/device/gl_device.h"
#include "runtime/system/screen.h"
#include "runtime/system/worker_pool.h"
#include "tests/app/services_test.h"

namespace velk {
namespace {

using testing::ElementsAre;
using testing::StartsWith;
using Photos = test::ServicesTest;

constexpr Color RED{1, 0, 0, 1};
constexpr Color BLUE{0, 0, 1, 1};

/// A blue screen of 64 x 64 on the real device, where a unit is a pixel and the origin is the centre.
struct Screenshots : test::ServicesTest {
    Screenshots() {
        Screen::Width = Screen::Height = 64;
        camera->GetTransform()->SetPosition({0, 0, -10});
        camera->orthographic = true;
        // An orthographic size is half the height: 2 x 32 units over 64 pixels.
        camera->orthographicSize = 32;
        camera->background = BLUE;
    }

    /// A red frame round the pixels 40 to 50, on both axes.
    static void DrawFrame() { Utils::SysUtil::DrawDebugDimension({10, 10, 1}, 2, {8.5f, 8.5f, 0}, RED); }

    static Ref<SceneObject> ObjectAt(Vector3 position) {
        const Ref<SceneObject> object = SceneObject::Create();
        object->GetTransform()->SetPosition(position);
        return object;
    }

    // The order matters: the device needs the context and the scope needs the device, and they are
    // destroyed in reverse.
    OffscreenContext context;
    GlDevice device;
    GraphicsDevice::Scope scope{device};
    Ref<Camera> camera = SceneObject::Create()->AddComponent<Camera>();
};

TEST_F(Screenshots, TheNewerRequestGetsItsOwnAreaAndItIsWrittenAsARealImage) {
    Ref<Texture2D> photo;
    // Replaced by the next request before a frame is drawn, so its callback must never be called.
    ScreenshotMod::StartCaptureScreen({0, 0, 8, 8}, [](const auto&) { ADD_FAILURE(); });
    // The first object marks the centre, pixel (48, 44), and the second the lower left corner,
    // pixel (32, 36). The area is twice the distance between them: 2 x 16 by 2 x 8 pixels.
    PhotoUtils::GetPixelScreen(camera, ObjectAt({16, 12, 0}), ObjectAt({0, 4, 0}),
                               [&](const auto& picture) { photo = picture; });
    DrawFrame();
    frames.Step();
    ASSERT_TRUE(photo);

    MainHeroMod::Inst().HumanID = 42;
    ServerTimeMod::Inst().UpdateServerTime(777'000);
    const std::string png = PhotoUtils::WriteLocalPhoto(photo, data.Path(), "", true, 0, ".png");
    // The name joins the human id 42, the server time of 777'000 milliseconds as 777, and the
    // 0.03125 seconds of the one frame stepped.
    EXPECT_EQ(png, data.PathOf("427770.03125.png"));
    const Bitmap stored = Bitmap::Decode(File::ReadBytes(png));
    EXPECT_EQ(std::pair(stored.width, stored.height), std::pair(32, 16));
    // The picture begins at screen pixel (32, 36), so (8, 9) is (40, 45) on the frame's left edge,
    // (13, 4) is (45, 40) on its lower edge and (13, 9) lies inside it.
    EXPECT_EQ(stored.PixelAt(8, 9).ToColor(), RED);
    EXPECT_EQ(stored.PixelAt(13, 4).ToColor(), RED);
    EXPECT_EQ(stored.PixelAt(13, 9).ToColor(), BLUE);

    PhotoUtils::WriteLocalPhoto(photo, data.Path(), "small", false, 80, ".jpg");
    // The bytes FF D8 open a JPEG file.
    EXPECT_THAT(data.Read("small.jpg"), StartsWith("\xFF\xD8"));
}

TEST_F(Screenshots, ACameraIsCapturedAtOnceAndDebugLinesLastOneFrame) {
    DrawFrame();
    // The frame's right edge is at 8.5 + 10 + 32 = 50.5, the centre of pixel 50.
    EXPECT_EQ(ScreenshotMod::CameraCapture(camera)->GetPixel(50, 45), RED);
    // The capture must not leave its own target on the camera, or later frames would miss the
    // screen.
    EXPECT_FALSE(camera->targetTexture);
    frames.Step();
    Utils::SysUtil::isDebug = false;
    DrawFrame();
    // The first lines went with their frame, and the second ones are not drawn while isDebug is
    // false.
    EXPECT_EQ(ScreenshotMod::CameraCapture(camera)->GetPixel(50, 45), BLUE);
}

TEST_F(Screenshots, ResizingKeepsHardEdgesAndScalingBlends) {
    const auto source = MakeRef<Texture2D>(2, 1);
    source->SetPixels(std::array{RED, BLUE});
    source->Apply();
    Ref<Texture2D> resized;
    PhotoUtils::ResizeTexture(source, 8, 2, resized);
    // Each source pixel fills four of the eight columns, so the colour changes sharply between
    // columns 3 and 4.
    EXPECT_EQ(resized->GetPixel(3, 1), RED);
    EXPECT_EQ(resized->GetPixel(4, 1), BLUE);
    // The resizing leaves the source's own filter as it was.
    EXPECT_EQ(source->filterMode, FilterMode::Bilinear);

    Ref<Texture2D> scaled = MakeRef<Texture2D>(8, 1);
    // The existing target decides the size: it stays 8 wide, whatever is asked for here.
    PhotoUtils::ScaleTexture(source, 100, 100, scaled);
    EXPECT_EQ(scaled->Width(), 8);
    EXPECT_EQ(scaled->GetPixel(0, 0), RED);
    EXPECT_THAT(scaled->GetPixel(3, 0).b, testing::AllOf(testing::Gt(0), testing::Lt(1)));

    // After this call the source can no longer be scaled; that is logged, as is a null source, and
    // neither throws.
    source->Apply(true);
    PhotoUtils::ScaleTexture(source, 1, 1, scaled);
    PhotoUtils::ScaleTexture({}, 1, 1, scaled);
    EXPECT_THAT(log.errors, ElementsAre(StartsWith("shuchu ScaleTexture "), "shuchu source == null"));
}

TEST_F(Photos, TheStandardAreaIsCentred) {
    // At 2400 x 1080 the height limits the area: 1080 x 16 / 9 = 1920 wide, with (2400 - 1920) / 2
    // = 240 left on each side. Upright, the width limits it: 1080 x 9 / 16 = 607.5 high, starting
    // at (2400 - 607.5) / 2 = 896.25. With isInBeyond a larger screen gets 1920 x 1080 in its
    // middle instead of its whole surface.
    const struct {
        int width, height;
        bool isInBeyond;
        Rect area;
    } CASES[] = {{2400, 1080, false, {240, 0, 1920, 1080}},
                 {1080, 2400, false, {0, 896.25f, 1080, 607.5f}},
                 {3840, 2160, true, {960, 540, 1920, 1080}},
                 {3840, 2160, false, {0, 0, 3840, 2160}}};
    for (const auto& [width, height, isInBeyond, area] : CASES) {
        Screen::Width = width;
        Screen::Height = height;
        EXPECT_EQ(PhotoUtils::GetStandardRect(16, 9, isInBeyond), area) << width;
    }
}

TEST_F(Photos, FileFailuresAreLoggedAndReported) {
    bool written = false;
    PhotoUtils::WriteLocalPhotoAsync(ToBytes("x"), data.PathOf("a"), [&](bool success) { written = success; });
    // Waits for the write to end, so that the result and the file can be looked at.
    WorkerPool::Shutdown();
    // Evaluated from left to right: the file is written, then deleted, then gone.
    EXPECT_TRUE(written && PhotoUtils::DeletePhoto(data.PathOf("a")) && !data.Has("a"));

    EXPECT_FALSE(PhotoUtils::WriteLocalPhoto(AsBytes("x"), data.PathOf("missing/a")));
    EXPECT_FALSE(PhotoUtils::DeletePhoto(data.Path()) || PhotoUtils::DeletePhoto(""));
    EXPECT_THAT(log.errors, ElementsAre(StartsWith("保存失败 "), StartsWith("删除失败 ")));
}

TEST_F(Photos, SettingsTakeTheirDefaultsAndIgnoreTheOwnPetWhenCompared) {
    content.Add<ZoEGame::ConfParam>({{"CAMERA_DEPTH_PARAM_PHOTO_SET", "1,0,2,1,1,1,1,1,1,0,0"}});
    // The setting takes its defaults from the table when it is constructed, so the table must be
    // installed first.
    Install();
    const PhotoSetting setting;
    EXPECT_TRUE(setting.ShowTitle && setting.ShowOtherPlayer && setting.ShowSelfPet);
    EXPECT_FALSE(setting.ShowLogo || setting.ShowGameInfo || setting.EyeFollow);

    const auto copy = setting.Clone();
    // The one difference that the comparison passes over.
    copy->ShowSelfPet = false;
    EXPECT_TRUE(setting.ValueEqual(copy.get()));
    copy->SetKeyIsOn(10, true);
    EXPECT_FALSE(setting.ValueEqual(copy.get()) || PhotoSetting::ValueEqual(&setting, nullptr));
}

TEST_F(Photos, TemplatesSurviveSavingAndAMissingListIsNotAnEmptyOne) {
    PhotoTemplateDatas saved;
    // The second template has no sticker list at all, which must come back from the saved bytes as
    // missing, not as empty.
    saved.Datas = {{.Name = "a", .Stickers = {{{.Angle = 1.5f, .Text = "hi"}}}}, {.Stickers = std::nullopt}};
    auto loaded = StreamTool::Decode(StreamTool::Encode(saved)).As<PhotoTemplateDatas>();
    EXPECT_TRUE(saved.ValueEqual(&loaded));
    // Creates an empty list where there was none, and that already counts as a difference.
    loaded.Datas->back().Stickers.emplace();
    EXPECT_FALSE(saved.ValueEqual(&loaded));

    saved.Datas.reset();
    // Cloning fills in a missing list, so the copy has one even though the original does not.
    EXPECT_TRUE(PhotoTemplateDatas::Clone(&saved)->Datas);
}

}  // namespace
}  // namespace velk
