/*
 * Checks the screen-space post effects at three levels: the tiling arithmetic of
 * QuarvPostProcessUtil, the component lookup and mesh building on the CPU, and whole frames whose
 * pixels are read back. The frame tests share a fixture that sets up a camera, a volume and an
 * empty profile; a test adds a background and effects, draws, and compares pixels. Apart from
 * PostScreenRender, which brings its own material, the effects show only while
 * PostProcessCustomData holds a library, so a test that expects to see them sets one first. That
 * library is global state, and the fixture clears it after each test.
 */
#include "render/lighting/blurs/blurs.h"
#include "render/lighting/post_processing/open_eye.h"
#include "render/lighting/post_processing/post_processing_finder.h"
#include "render/lighting/post_processing/post_screen_render.h"
#include "render/lighting/post_processing/quarv_post_process_data.h"
#include "render/lighting/post_processing/quarv_post_process_util.h"
#include "render/lighting/post_processing/sand_storm.h"
#include "render/lighting/post_processing/screen_transition.h"
#include "render/lighting/post_processing/velk_cam_blur.h"
#include "render/lighting/post_processing/water_wave_effect.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

// The tolerance is 1e-5 up to an expected size of 1 and grows in proportion beyond it, so an
// expected 1000 may be off by 0.01. A fixed 1e-5 would be finer than the spacing of floats near
// 1000. The index streamed on failure names the component, 0 for x up to 3 for w.
void ExpectNear(Vector4 actual, Vector4 expected) {
    const float a[] = {actual.x, actual.y, actual.z, actual.w}, e[] = {expected.x, expected.y, expected.z, expected.w};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(a[i], e[i], 1e-5f * std::max(1.0f, std::abs(e[i]))) << i;
}

TEST(ScaleOffset, BecomesTheTilingThatPlacesTheTextureAboutItsOrigin) {
    // The scale sits in x and y of st and the offset in z and w; expected holds tiling and offset
    // in the same places.
    struct Case {
        Vector4 st;
        Vector4 expected;
    };
    // The tiling is the reciprocal of the scale, and the offset keeps the centre in place: scale 2
    // gives tiling 0.5 and offset 0.5 - 0.5 * 0.5 = 0.25. The last two rows hold the limit near
    // zero: scales 0 and -0.0001 give 1000 and -1000, not infinity and -10000. The sign survives,
    // and zero counts as positive.
    const Case cases[] = {
        {{1, 1, 0, 0}, {1, 1, 0, 0}},
        {{2, 2, 0, 0}, {0.5f, 0.5f, 0.25f, 0.25f}},
        {{0, 0, 0, 0}, {1000, 1000, -499.5f, -499.5f}},
        {{-0.0001f, 1, 0, 0.5f}, {-1000, 1, 500.5f, -0.5f}},
    };
    for (const Case& c : cases)
        ExpectNear(QuarvPostProcessUtil::ScaleOffsetToTillingOffset(c.st, QuarvPostProcessUtil::OriginCenter),
                   c.expected);
    // A texture twice as wide as high on a square screen keeps its shape: half the tiling across.
    const auto wide = MakeRef<Texture2D>(8, 4);
    // The texture's ratio is 8 / 4 = 2 against the screen's 1 / 1 = 1, so only the x tiling is
    // halved, and the centred origin then moves x by 0.25.
    ExpectNear(QuarvPostProcessUtil::ScaleOffsetToTillingOffsetFixedAspect(wide, true, {1, 1, 0, 0},
                                                                           QuarvPostProcessUtil::OriginCenter, 1, 1),
               {0.5f, 1, 0.25f, 0});
    // Without a texture there is no shape to keep. The result is the identity tiling, and the
    // scale of 3 and offset of 1 passed in are ignored.
    ExpectNear(QuarvPostProcessUtil::ScaleOffsetToTillingOffsetFixedAspect(nullptr, true, {3, 3, 1, 1},
                                                                           QuarvPostProcessUtil::OriginCenter, 1, 1),
               {1, 1, 0, 0});
    // This overload takes plain numbers in place of a texture. With the origin in the corner at
    // (0, 0) the halved tiling needs no offset, unlike the 0.25 of the centred case.
    ExpectNear(QuarvPostProcessUtil::ScaleOffsetToTillingOffsetFixedAspect({1, 1, 0, 0}, {0, 0}, 2, 1, 1, 1),
               {0.5f, 1, 0, 0});
}

class Finder : public RuntimeTest {};

TEST_F(Finder, LogsEachFailureAndFindsTheProfilesComponent) {
    // Two calls in a row show that a failure is not remembered: the second looks again and logs
    // again.
    EXPECT_EQ(PostProcessingFinder::FindPostProcessing<OpenEye>(), nullptr);
    EXPECT_EQ(PostProcessingFinder::FindPostProcessing<OpenEye>(), nullptr);
    EXPECT_THAT(log.errors, testing::ElementsAre("Not Find PostProcessVolume !!!", "Not Find PostProcessVolume !!!"));
    // ElementsAre compares the whole list, so the messages so far must go before the next two are
    // checked.
    log.errors.clear();

    const auto volume = SceneObject::Create("Global Volume")->AddComponent<Volume>();
    // A volume now exists but has no profile; the later call gets one step further and fails on
    // the missing component. Both cases return null and log a message that starts with the scene
    // object's name.
    EXPECT_EQ(PostProcessingFinder::FindPostProcessing<OpenEye>(), nullptr);
    volume->profile = MakeRef<VolumeProfile>();
    EXPECT_EQ(PostProcessingFinder::FindPostProcessing<OpenEye>(), nullptr);
    EXPECT_THAT(log.errors,
                testing::ElementsAre("Global Volume.profile ==null !!!", "Global Volume:No OpenEye Effect !!!"));
    // Comparing addresses proves that the finder hands out the profile's own component and not a
    // copy, so a caller's changes reach the picture.
    OpenEye& eye = volume->profile->Add<OpenEye>();
    EXPECT_EQ(PostProcessingFinder::FindPostProcessing<OpenEye>(), &eye);

    // The found volume is kept while it lives, even when another one appears; once it is gone the next call
    // finds the other.
    const auto other = SceneObject::Create("Cut-scene Volume")->AddComponent<Volume>();
    other->profile = MakeRef<VolumeProfile>();
    OpenEye& otherEye = other->profile->Add<OpenEye>();
    EXPECT_EQ(PostProcessingFinder::FindPostProcessing<OpenEye>(), &eye);
    // The volume is destroyed at once while the local handle to it still exists, so the finder has
    // to notice that its kept volume is dead and not merely that a pointer is set.
    DestroyNow(volume->GetSceneObject());
    EXPECT_EQ(PostProcessingFinder::FindPostProcessing<OpenEye>(), &otherEye);
}

TEST(PostScreenRenderMesh, SquareCoordinatesFollowThePicturesShape) {
    // One instance serves all the cases, so a mesh wrongly kept from the case before shows up as
    // wrong coordinates. The second and third rows have the same size and differ only in the
    // square flag, which must therefore bring a new mesh by itself.
    PostScreenRender render;
    struct Case {
        int w, h;
        bool square;
        Vector2 firstUv, lastUv;
    };
    // The longer side runs from 0 to 1 and the shorter takes the middle part of the texture: 1080
    // / 1920 = 0.5625, and (1 - 0.5625) / 2 = 0.21875 is left out at each end.
    const Case cases[] = {
        {1920, 1080, true, {0, 0.21875f}, {1, 0.78125f}},
        {1080, 1920, true, {0.21875f, 0}, {0.78125f, 1}},
        {1080, 1920, false, {0, 0}, {1, 1}},
        {1920, 1080, false, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        const MeshData& data = render.GetOrCreateMesh(Color::White(), 1, c.square, c.w, c.h)->Data();
        // The first and last vertices are expected to be opposite corners, so these two are enough
        // to fix the whole rectangle. A change of vertex order would break the checks.
        EXPECT_NEAR(data.vertices.front().uv.x, c.firstUv.x, 1e-6f) << c.w << "x" << c.h;
        EXPECT_NEAR(data.vertices.front().uv.y, c.firstUv.y, 1e-6f) << c.w << "x" << c.h;
        EXPECT_NEAR(data.vertices.back().uv.x, c.lastUv.x, 1e-6f);
        EXPECT_NEAR(data.vertices.back().uv.y, c.lastUv.y, 1e-6f);
    }
    // Without square coordinates a new size keeps the mesh as it was; a new alpha makes it again.
    const Ref<Mesh> kept = render.GetOrCreateMesh(Color::White(), 1, false, 640, 480);
    EXPECT_EQ(kept->Data().vertices.back().uv.x, 1);
    // The second argument ends up in the vertex alpha: 0.5 * 255 = 127.5, which rounds to 128.
    EXPECT_EQ(render.GetOrCreateMesh({1, 0, 0, 1}, 0.5f, false, 640, 480)->Data().vertices[0].color,
              (Color32{255, 0, 0, 128}));
    EXPECT_EQ(kept->Name(), "PostScreenRender Quad");
}

/// The camera shows an 8 x 8 picture, one unit a pixel.
class ScreenEffects : public PixelTest {
protected:
    void SetUp() override {
        PixelTest::SetUp();
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({4, 4, -10});
        camera->orthographic = true;
        // The size is half the view's height, so around y = 4 the view spans 0 to 8, and the
        // square picture gives the same span in x.
        camera->orthographicSize = 4;
        camera->postProcessing = true;
        volume = SceneObject::Create("Volume")->AddComponent<Volume>();
        volume->profile = profile;
    }

    // The custom data is held statically and outlives the fixture; left in place, it would switch
    // effects on in a later test that expects none. The log check makes each frame test fail on an
    // error logged along the way, even if its pixels are right.
    void TearDown() override {
        PostProcessCustomData::SetCustomData(nullptr);
        EXPECT_THAT(log.errors, testing::IsEmpty());
        PixelTest::TearDown();
    }

    // The quad is centred in the view and scaled to its full 8 units, so each pixel has this
    // colour before the effects run. The unlit shader keeps the colour independent of lights.
    void AddBackground(Color color) {
        const auto quad = SceneObject::Create("Quad")->AddComponent<MeshRenderer>();
        quad->GetTransform()->SetPosition({4, 4, 0});
        quad->GetTransform()->SetLocalScale({8, 8, 1});
        quad->mesh = Mesh::Quad();
        const auto material = MakeRef<Material>(Shader::Find("Unlit"));
        material->SetColor("_Color", color);
        quad->SetMaterial(material);
    }

    /// Every effect of this folder on, each strongly.
    void EnableEveryEffect() {
        profile->Add<VelkCamBlur>().Strength.Override(1);
        profile->Add<Blurs>().strength.Override(1);
        profile->Add<SandStorm>().Intensity.Override(1);
        profile->Add<ScreenTransition>().strength.Override(1);
        profile->Add<OpenEye>().strength.Override(1);
        auto& screen = profile->Add<PostScreenRender>();
        // This effect draws with the material it is given here instead of one from the custom
        // data.
        screen.m_Material.Override(MakeRef<Material>(Shader::Find("Hidden/PostProcess/ScreenOverlay")));
        screen.m_Progress.Override(1);
        profile->Add<WaterWaveEffect>().m_Progress.Override(1);
    }

    Ref<Camera> camera;
    // Volume and test share this one object, so effects added or changed between two frames count
    // in the next frame.
    Ref<VolumeProfile> profile = MakeRef<VolumeProfile>();
    Ref<Volume> volume;
};

TEST_F(ScreenEffects, WithoutCustomDataEveryLibraryEffectLeavesThePictureAsItWas) {
    AddBackground({0.25f, 0.5f, 0.75f, 1});
    const Bitmap before = DrawFrame();
    EnableEveryEffect();
    profile->Remove<PostScreenRender>();  // it needs no library, and so draws anyway
    const Bitmap after = DrawFrame();
    ASSERT_EQ(after.pixels.size(), before.pixels.size());
    // The match is exact, without the tolerance used elsewhere, so even a rounding difference of
    // one step in a single pixel fails.
    EXPECT_TRUE(after.pixels == before.pixels);
}

TEST_F(ScreenEffects, ATransitionColourBlendsOverThePictureByItsStrength) {
    PostProcessCustomData::SetCustomData(QuarvPostProcessData::CreateDefault());
    AddBackground({0.5f, 0.5f, 0.5f, 1});
    auto& transition = profile->Add<ScreenTransition>();
    transition.color1.Override({1, 0, 0, 1});
    transition.strength.Override(0.5f);
    // Red is 0.5 * 0.5 + 1 * 0.5 = 0.75, or 191 of 255; green and blue are 0.5 * 0.5 + 0 = 0.25,
    // or 64.
    const Color32 blended = DrawFrame().PixelAt(3, 3);
    EXPECT_NEAR(blended.r, 191, 2);
    EXPECT_NEAR(blended.g, 64, 2);
    EXPECT_NEAR(blended.b, 64, 2);

    // At 0.01 it is off, and the keyword of the last frame is gone.
    transition.strength.Override(0.01f);
    // A blend left over from the frame before would still read 191 here.
    EXPECT_NEAR(DrawFrame().PixelAt(3, 3).r, 128, 2);
}

TEST_F(ScreenEffects, DataSetOrTakenAwayAfterTheFirstFramesTakesEffectInTheNext) {
    AddBackground({0.5f, 0.5f, 0.5f, 1});
    auto& transition = profile->Add<ScreenTransition>();
    transition.color1.Override({1, 0, 0, 1});
    transition.strength.Override(0.5f);
    EXPECT_NEAR(DrawFrame().PixelAt(3, 3).r, 128, 2) << "no library yet";
    // The camera has already drawn without a library, so this fails if the first frame's answer is
    // kept. Taking the library away again must likewise stop the effect, although its strength
    // stays at 0.5.
    PostProcessCustomData::SetCustomData(QuarvPostProcessData::CreateDefault());
    EXPECT_NEAR(DrawFrame().PixelAt(3, 3).r, 191, 2);
    PostProcessCustomData::SetCustomData(nullptr);
    EXPECT_NEAR(DrawFrame().PixelAt(3, 3).r, 128, 2);
}

TEST_F(ScreenEffects, AnOpenEyeClosesFromTheTopAndBottomRows) {
    PostProcessCustomData::SetCustomData(QuarvPostProcessData::CreateDefault());
    AddBackground(Color::White());
    auto& eye = profile->Add<OpenEye>();
    eye.strength.Override(1);
    eye.openPercent.Override(0.5f);
    // The narrow fade keeps the edge of the lids away from the tested rows, which can then be
    // compared exactly. Row 3 has its centre 0.0625 of the height from the middle, rows 0 and 7
    // have theirs 0.4375 away.
    eye.fadeDistance.Override(0.01f);
    const Bitmap picture = DrawFrame();
    EXPECT_EQ(picture.PixelAt(3, 3).r, 255);
    EXPECT_EQ(picture.PixelAt(3, 0).r, 0);
    EXPECT_EQ(picture.PixelAt(3, 7).r, 0);
}

TEST_F(ScreenEffects, TwoSwappingEffectsChainAndTheOverlayReadsThePictureBeforeIt) {
    PostProcessCustomData::SetCustomData(QuarvPostProcessData::CreateDefault());
    AddBackground({0, 1, 0, 1});
    // The water wave runs first and leaves the flat green as it was; the overlay then mixes half red over it.
    profile->Add<WaterWaveEffect>().m_Progress.Override(1);
    auto& screen = profile->Add<PostScreenRender>();
    screen.m_Material.Override(MakeRef<Material>(Shader::Find("Hidden/PostProcess/ScreenOverlay")));
    screen.m_Color.Override({1, 0, 0, 1});
    screen.m_Progress.Override(0.5f);
    // Half red over full green gives 0.5 in both channels, or 128. The green part shows that the
    // overlay received the picture the wave passed on.
    const Color32 mixed = DrawFrame().PixelAt(3, 3);
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.g, 128, 2);
}

}  // namespace
}  // namespace velk::test
