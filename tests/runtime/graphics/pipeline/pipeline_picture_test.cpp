/*
 * Draws the same lit scene twice, first plain and then through a volume of post effects, and
 * compares the two pictures by differences and ratios instead of against stored pixels. The plain
 * frame has to come first, because both are drawn from one scene that the test then changes. When
 * an environment variable names a folder, the two pictures are also written there as a single PNG.
 */
#include <fstream>

#include "runtime/graphics/post_processing/post_effects.h"
#include "runtime/graphics/post_processing/volume.h"
#include "tests/support/lit_scene.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

constexpr int WIDTH = 320, HEIGHT = 180;

class PipelinePicture : public PixelTest {
protected:
    // The scene member is already built when this body runs; the screen takes its size here,
    // before a test draws.
    PipelinePicture() {
        Screen::Width = WIDTH;
        Screen::Height = HEIGHT;
    }

    void TearDown() override {
        EXPECT_THAT(log.errors, testing::IsEmpty());
        PixelTest::TearDown();
    }

    /// The largest step in brightness between neighbours along a row, over a stretch of it.
    static int Detail(const Bitmap& picture, int y, int from, int to) {
        int most = 0;
        // Each step also reads x + 1, so `to` itself must still lie inside the picture.
        for (int x = from; x < to; ++x)
            most = std::max(most, std::abs(picture.PixelAt(x, y).g - picture.PixelAt(x + 1, y).g));
        return most;
    }

    static int Brightness(const Bitmap& picture, int x, int y) {
        const Color32 pixel = picture.PixelAt(x, y);
        return pixel.r + pixel.g + pixel.b;
    }

    LitScene scene;
};

TEST_F(PipelinePicture, AVolumeFocusesOnTheSphereAndDarkensTheEdges) {
    const Bitmap plain = DrawFrame();

    scene.camera->postProcessing = true;
    const auto profile = MakeRef<VolumeProfile>();
    auto& field = profile->Add<FastDepthOfField>(true);
    field.start.SetValue(20);
    field.end.SetValue(45);
    field.maxRadius.SetValue(4);
    auto& vignette = profile->Add<Vignette>(true);
    vignette.intensity.SetValue(0.3f);
    vignette.smoothness.SetValue(0.5f);
    vignette.rounded.SetValue(false);
    profile->Add<Tonemapping>(true).mode.SetValue(TonemappingMode::None);
    auto& colors = profile->Add<ColorAdjustments>(true);
    colors.postExposure.SetValue(0.2f);
    colors.saturation.SetValue(20);
    colors.contrast.SetValue(10);
    auto& bloom = profile->Add<Bloom>(true);
    bloom.intensity.SetValue(0.6f);
    bloom.threshold.SetValue(0.8f);
    SceneObject::Create("Volume")->AddComponent<Volume>()->profile = profile;
    const Bitmap processed = DrawFrame();

    // The hills in the distance lose their detail; the sphere in focus keeps its outline.
    const int hills = HEIGHT * 5 / 8, sphere = HEIGHT / 2;
    // Row 112 crosses the hills and row 90 the sphere. The 20 pixels left out at either end keep
    // the darkened edges from deciding the result.
    EXPECT_LT(Detail(processed, hills, 20, WIDTH - 20), Detail(plain, hills, 20, WIDTH - 20));
    EXPECT_GE(Detail(processed, sphere, WIDTH / 3, WIDTH * 2 / 3), Detail(plain, sphere, WIDTH / 3, WIDTH * 2 / 3) / 2);
    // The corners darken more than the middle does.
    const auto change = [&](int x, int y) {
        return static_cast<float>(Brightness(processed, x, y)) / static_cast<float>(Brightness(plain, x, y));
    };
    // Exposure brightens the whole picture, so a corner is judged by its own ratio of processed to
    // plain, which must stay below 80% of the ratio near the middle.
    for (const auto& [x, y] : {std::pair(1, 1), {WIDTH - 2, 1}, {1, HEIGHT - 2}, {WIDTH - 2, HEIGHT - 2}})
        EXPECT_LT(change(x, y), change(WIDTH / 2, HEIGHT / 4) * 0.8f) << x << ", " << y;

    // The picture for the documentation: without and with the volume, side by side.
    if (const char* folder = std::getenv("VELK_PICTURE_FOLDER")) {
        // The strip is 640 by 180: plain in columns 0 to 319, processed from 320 on.
        Bitmap strip = Bitmap::OfSize(2 * WIDTH, HEIGHT);
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x) {
                strip.PixelAt(x, y) = plain.PixelAt(x, y);
                strip.PixelAt(WIDTH + x, y) = processed.PixelAt(x, y);
            }
        strip.hasAlpha = false;
        const Bytes png = strip.EncodePng();
        // Binary mode keeps the PNG's bytes from being changed by newline translation.
        std::ofstream(std::string(folder) + "/pipeline.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
}

}  // namespace
}  // namespace velk::test
