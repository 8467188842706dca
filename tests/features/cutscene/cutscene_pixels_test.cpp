/*
 * Draws frames of a cut-scene and judges it by the pixels. The fixture sets up a camera, a board
 * and a director whose one track drives a post-processing volume; a test then moves the director's
 * time, evaluates it and reads the frame drawn next. Playing has to change the picture, and
 * stopping has to bring the sharp board back. The transition asset stays within reach of the
 * tests, so that one of them can alter it before the cut-scene plays.
 */
#include <cstdlib>

#include "base/io/file.h"
#include "base/text/format.h"
#include "features/cutscene/volume/volume_clip_assets.h"
#include "features/cutscene/volume/volume_track.h"
#include "render/lighting/post_processing/quarv_post_process_data.h"
#include "render/lighting/post_processing/screen_transition.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/post_processing/volume.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "runtime/sequencer/director.h"
#include "tests/support/pixel_test.h"

namespace velk::ZoEGame {
namespace {

// The callback is asked row by row from y = 0 with x running fastest, so a pixel lands at index y
// * width + x: in an 8 by 8 texture (3, 1) is entry 11.
Ref<Texture2D> Filled(int width, int height, std::function<Color(int, int)> colour) {
    const auto texture = MakeRef<Texture2D>(width, height);
    std::vector<Color> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(colour(x, y));
    texture->SetPixels(pixels);
    // Point filtering keeps the squares' edges hard; blending between texels would bring greys
    // into the board before any blur runs.
    texture->filterMode = FilterMode::Point;
    texture->Apply();
    return texture;
}

/// A black-and-white board under a cut-scene whose volume track blurs it from 0 to 2 s and then, from 2 to 3 s,
/// turns to a red picture, or to a capture of the main camera.
class CutscenePixels : public test::PixelTest {
protected:
    CutscenePixels() : PixelTest(32) {}

    void SetUp() override {
        PixelTest::SetUp();
        PostProcessCustomData::SetCustomData(QuarvPostProcessData::CreateDefault());
        camera = SceneObject::Create("Main Camera")->AddComponent<Camera>();
        camera->isMain = true;
        camera->GetTransform()->SetPosition({16, 16, -10});
        camera->orthographic = true;
        // The view is 2 * 16 = 32 units high and centred on (16, 16), so the 32 by 32 board fills
        // it, and a square of its 8 by 8 texture covers 4 by 4 pixels.
        camera->orthographicSize = 16;
        camera->postProcessing = true;
        const auto quad = SceneObject::Create("Board")->AddComponent<MeshRenderer>();
        quad->GetTransform()->SetPosition({16, 16, 0});
        quad->GetTransform()->SetLocalScale({32, 32, 1});
        quad->mesh = Mesh::Quad();
        const auto material = MakeRef<Material>(Shader::Find("Unlit"));
        material->SetTexture("_MainTex",
                             Filled(8, 8, [](int x, int y) { return (x + y) % 2 ? Color::White() : Color::Black(); }));
        quad->SetMaterial(material);
        volume = SceneObject::Create("Volume")->AddComponent<Volume>();
        volume->profile = MakeRef<VolumeProfile>();
        // As a scene authors it: the blur's values are the volume's, though it is off until the cut-scene.
        volume->profile->Add<Blurs>(true).active = false;

        auto blur = std::make_shared<BlurPlayableAsset>();
        blur->clipTemplate = {.Strength = 1, .MaxRadius = 1, .RadialBlurClearRadius = 0};
        transition = std::make_shared<ScreenTransitionPlayableAsset>();
        // The flag is kept apart from the texture: a test below clears the texture and leaves the
        // flag set, which asks for a capture instead.
        transition->clipTemplate.HasTexture1 = true;
        transition->clipTemplate.Texture1 = Filled(2, 2, [](int, int) { return Color{1, 0, 0, 1}; });
        auto track = std::make_shared<VolumeTrack>();
        track->name = "Screen";
        track->clips = {{.start = 0, .duration = 2, .asset = blur}, {.start = 2, .duration = 1, .asset = transition}};
        sequence = MakeRef<SequenceAsset>();
        sequence->tracks = {track};
        sequence->Link();
        director = SceneObject::Create("Cut-scene")->AddComponent<Director>();
        director->sequence = sequence;
        // Time moves only where a test sets it, so the pictures do not depend on how long a frame
        // takes.
        director->updateMode = DirectorUpdate::Manual;
        director->SetBinding(track.get(), volume);
    }

    void TearDown() override {
        // The custom data is set through a static call and would otherwise outlast the fixture.
        PostProcessCustomData::SetCustomData(nullptr);
        EXPECT_THAT(log.errors, testing::IsEmpty());
        PixelTest::TearDown();
    }

    // The evaluation has to come between the new time and the drawing, or the frame would still
    // show the volume as the previous time left it.
    Bitmap At(double time, const char* picture) {
        director->SetTime(time);
        director->Evaluate();
        const Bitmap frame = DrawFrame();
        // Pictures are written only when the variable names a folder; "cutscene_blur" then becomes
        // cutscene_blur.png in it, replacing an earlier one.
        if (const char* folder = std::getenv("VELK_CUTSCENE_PICTURES"))
            File::Replace(Format("{0}/{1}.png", folder, picture), frame.EncodePng());
        return frame;
    }

    /// The spread of green levels over the middle of the picture.
    static int Contrast(const Bitmap& picture) {
        // Starting from the opposite ends lets the first pixel set both bounds. A flat area gives
        // 0, and a black square beside a white one gives 255.
        int low = 255, high = 0;
        for (int y = 8; y < 24; ++y)
            for (int x = 8; x < 24; ++x) {
                low = std::min<int>(low, picture.PixelAt(x, y).g);
                high = std::max<int>(high, picture.PixelAt(x, y).g);
            }
        return high - low;
    }

    Ref<Camera> camera;
    Ref<Volume> volume;
    std::shared_ptr<ScreenTransitionPlayableAsset> transition;
    Ref<SequenceAsset> sequence;
    Ref<Director> director;
};

TEST_F(CutscenePixels, TheBoardBlursThenTurnsRedAndComesBackWhenTheCutsceneStops) {
    EXPECT_GT(Contrast(DrawFrame()), 250);
    director->Play();
    EXPECT_LT(Contrast(At(1, "cutscene_blur")), 128) << "blurred";
    const Bitmap red = At(2.5, "cutscene_transition");
    EXPECT_EQ(Sketch(red).find_first_not_of("r "), std::string::npos) << Sketch(red);
    director->Stop();
    const Bitmap after = DrawFrame();
    EXPECT_GT(Contrast(after), 250);
    // Equal red and green hold for black, white and any grey, so the check does not depend on
    // which square the pixel falls in.
    EXPECT_EQ(after.PixelAt(4, 4).r, after.PixelAt(4, 4).g) << "no red is left";
}

TEST_F(CutscenePixels, ALayerWithoutItsTextureShowsACaptureOfTheMainCamera) {
    transition->clipTemplate.Texture1 = {};
    director->Play();
    const Bitmap captured = At(2.5, "cutscene_capture");
    EXPECT_GT(Contrast(captured), 250) << "the board itself, as captured";
    const auto* st = volume->profile->TryGet<ScreenTransition>();
    ASSERT_TRUE(st);
    // This reference does not keep the texture alive: it turns false once the texture is
    // destroyed, which the last check relies on.
    const Ref<Texture> capture = st->texture1.Value();
    ASSERT_TRUE(capture);
    At(2.7, "cutscene_capture_later");
    EXPECT_EQ(st->texture1.Value(), capture) << "later frames reuse the capture";
    director->Stop();
    EXPECT_FALSE(st->texture1.Value());
    // The volume lets go of the capture at the stop, but its destruction is looked for only after
    // a frame has passed.
    frames.Step();
    EXPECT_FALSE(capture) << "the restore destroys it";
}

}  // namespace
}  // namespace velk::ZoEGame
