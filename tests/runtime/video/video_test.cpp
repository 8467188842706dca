/*
 * Plays a generated clip through a VideoPlayer and checks what comes out against what the clip was
 * made of: its bar on the screen, its tone in the loopback audio and the events raised. The
 * fixture joins clip, player, raw image and material before each test, and its handlers count the
 * player's events into fields. The tests then drive frames by hand until a count or the player's
 * time shows that playback has got there.
 */
#include "bar_clip.h"
#include "base/io/file.h"
#include "runtime/display/display.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/system/screen.h"
#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/graphics/image.h"
#include "runtime/video/video_player.h"
#include "tests/support/loopback_audio.h"
#include "tests/support/runtime_test.h"

namespace velk {
namespace {

using test::FrameDriver;

/// The generated clip, played by a player into a raw image that fills a screen of 400 x 400.
class Video : public test::RuntimeTest {
protected:
    void SetUp() override {
        ASSERT_EQ(test::StartLoopbackAudio(), AudioResult::OK);
        clip.Write(path);
        Screen::Width = Screen::Height = 400;
        const auto canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->renderMode = CanvasMode::Camera;
        canvas->worldCamera = SceneObject::Create()->AddComponent<Camera>();
        const Ref<UiRect> area = UiRect::Create("Screen", canvas->GetTransform());
        // With its anchors at the canvas's corners and no offsets, the image covers the whole
        // screen, so clip columns scale to screen columns by 400 / clip.width alone, which BarAt
        // relies on.
        area->SetAnchors({0, 0}, {1, 1});
        area->SetOffsets({}, {});
        image = area->GetSceneObject()->AddComponent<RawImage>();

        player = SceneObject::Create("Player")->AddComponent<VideoPlayer>();
        player->url = path;
        player->targetRawImage = image;
        player->targetMaterial = material;
        player->prepareCompleted += [this](const Ref<VideoPlayer>&) { ++prepared; };
        player->started += [this](const Ref<VideoPlayer>&) { ++started; };
        player->loopPointReached += [this](const Ref<VideoPlayer>&) { ++loops; };
        player->errorReceived +=
            [this](const Ref<VideoPlayer>&, const std::string& reason) { errors.push_back(reason); };
    }

    /// Runs frames until the video's time reaches `time`, and gives the bar's middle on the screen with where the
    /// clip drew it in the picture shown.
    std::pair<double, double> BarAt(double time) {
        // EXPECT, since ASSERT cannot be used in a function that returns a value: a wait that
        // fails is recorded and the reading still goes on.
        EXPECT_TRUE(frames.RunUntil([&] { return player->Time() >= time; }, FrameDriver::FRAME));
        // Rounds down to the start of the picture on show: at 30 frames a second, 0.51 s is frame
        // 15.3, so frame 15, from 0.5 s. The small addend keeps a product like 14.9999999 from
        // falling back to frame 14.
        const double shown =
            std::floor(player->Time() * sample::BarClip::FRAME_RATE + 1e-6) / sample::BarClip::FRAME_RATE;
        frames.Step(0);
        const Bitmap screen = GraphicsDevice::Current().ReadScreen();
        // The outermost red columns of the middle row. Columns 100 to 119 give 110, midway between
        // their outer edges; with no bar both stay -1 and the result is -0.5.
        int first = -1, last = -1;
        for (int x = 0; x < 400; ++x) {
            if (screen.PixelAt(x, 200).r > 128) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        return {(first + last + 1) / 2.0, clip.BarMiddle(shown) * 400 / clip.width};
    }

    std::unique_ptr<Display> display = Display::OpenOffscreen();
    sample::BarClip clip;
    std::string path = data.Path() + "/bar.mp4";
    Ref<RawImage> image;
    Ref<Material> material = Graphic::DefaultMaterial()->Clone();
    Ref<VideoPlayer> player;
    int prepared = 0, started = 0, loops = 0;
    std::vector<std::string> errors;
};

TEST_F(Video, AClipPlaysItsPicturesAndItsToneUnderTheMasterVolume) {
    player->Prepare();
    ASSERT_TRUE(frames.RunUntil([&] { return prepared == 1; }));
    EXPECT_NEAR(player->Length(), clip.seconds, 0.05);
    EXPECT_EQ(player->Width(), clip.width);
    EXPECT_EQ(image->GetTexture(), player->GetTexture());
    EXPECT_EQ(material->MainTexture(), player->GetTexture());

    player->Play();
    EXPECT_EQ(started, 1);
    const test::Heard full = test::Listen(frames, 0.25);
    EXPECT_NEAR(test::PeakFrequency(full.left), clip.toneHertz, 5);
    AudioSystem::Instance().SetMasterVolume(0.5f);
    const test::Heard half = test::Listen(frames, 0.15);
    const double level = test::Rms(full.left, test::LOOPBACK_RATE / 10);
    // Without this floor, silence would pass the next check, as half of nothing is nothing. That
    // check allows a tenth of the full level either way: 0.3 must drop to between 0.12 and 0.18.
    EXPECT_GT(level, 0.1);
    EXPECT_NEAR(test::Rms(half.left, test::LOOPBACK_RATE / 20), level / 2, level * 0.1);

    // In rising order, because BarAt only runs forward to a time.
    for (const double time : {0.5, 1.5}) {
        const auto [seen, drawn] = BarAt(time);
        EXPECT_NEAR(seen, drawn, 3) << time;
    }
    ASSERT_TRUE(frames.RunUntil([&] { return loops == 1; }, FrameDriver::FRAME));
    EXPECT_FALSE(player->IsPlaying());
    frames.StepFrames(3);
    EXPECT_EQ(loops, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Video, ALoopingClipReachesItsLoopPointOnceAPass) {
    player->isLooping = true;
    player->Play();
    for (int pass = 1; pass <= 2; ++pass) {
        ASSERT_TRUE(frames.RunUntil([&] { return loops == pass; }, FrameDriver::FRAME));
        EXPECT_LT(player->Time(), 0.1);
        EXPECT_TRUE(player->IsPlaying());
    }
    // The time has just started over, so this waits for a picture of the third pass, and the loop
    // count must still be 2 after it.
    const auto [seen, drawn] = BarAt(0.5);
    EXPECT_NEAR(seen, drawn, 3);
    EXPECT_EQ(loops, 2);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(prepared, 1);
}

TEST_F(Video, AFileThatCannotBePlayedRaisesTheErrorAndTheFrameGoesOn) {
    const Bytes whole = File::ReadBytes(path);
    File::Replace(data.Path() + "/cut.mp4", ByteView(whole).first(whole.size() / 2));
    File::Replace(data.Path() + "/noise.mp4", AsBytes("this is not a video at all"));
    for (const char* name : {"cut.mp4", "noise.mp4", "missing.mp4"}) {
        // Emptied before Play, or the error of the file before would end the wait at once.
        errors.clear();
        player->url = data.Path() + "/" + name;
        player->Play();
        ASSERT_TRUE(frames.RunUntil([&] { return !errors.empty(); })) << name;
        EXPECT_THAT(errors[0], testing::HasSubstr(name));
        EXPECT_FALSE(player->IsPlaying());
        frames.StepFrames(2);
    }
    EXPECT_EQ(prepared, 0);
    EXPECT_EQ(started, 0);
}

}  // namespace
}  // namespace velk
