/*
 * Tests the blur effect on two levels. The first group renders it into a command buffer without
 * drawing, then reads the recorded commands for shader passes, global values and the balance of
 * temporary textures. The second group draws a checkerboard through a camera with a
 * post-processing volume and measures how much contrast is left. Both cover the plain, directional
 * and radial kinds.
 */
#include "render/lighting/blurs/blurs.h"

#include <cmath>
#include <limits>
#include <set>

#include "render/lighting/blurs/layer_renderer.h"
#include "render/lighting/post_processing/post_screen_render.h"
#include "render/lighting/post_processing/quarv_post_process_data.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/pipeline/render_context.h"
#include "runtime/graphics/post_processing/volume.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

/// Runs one blur into a fresh command buffer, as the post-processing would.
class Recorded : public RuntimeTest {
protected:
    // Starts from an empty buffer, so the checks see the last run only. The result is what Render
    // returns: false when the blur declines to draw.
    bool Run(Blurs& blurs, int w, int h) {
        buffer = {};
        // Source and destination are named here but never acquired in the buffer. They belong to
        // the caller, which is why the balance check leaves them out.
        PostProcessComponentBase::RenderParams params{library.get(), &buffer, PropertyId("_Source"),
                                                      PropertyId("_Destination"), RenderTextureDescriptor{w, h, 0}};
        RenderingData data;
        return static_cast<PostProcessComponentBase&>(blurs).Render(params, data);
    }

    /// The shader passes of the draws, in order.
    std::vector<int> Passes() const {
        std::vector<int> passes;
        for (const auto& command : buffer.commands)
            if (const auto* draw = std::get_if<CommandBuffer::Draw>(&command))
                passes.push_back(draw->pass);
        return passes;
    }

    /// Fails for a temporary that is drawn into or read while it isn't there, or that is left at the end.
    void ExpectTemporariesBalanced() const {
        // The numbers of the temporaries held at the current point of the command list.
        std::set<int> live;
        const auto check = [&](const RenderTargetId& id) {
            if (id.GetKind() == RenderTargetId::Kind::Temporary && id.Temporary() != PropertyId("_Source") &&
                id.Temporary() != PropertyId("_Destination")) {
                EXPECT_TRUE(live.contains(id.Temporary().Number())) << "used while not held";
            }
        };
        // Walks the commands in recorded order, since a release before the last use is as wrong as
        // a missing one, and only the order shows it.
        for (const auto& command : buffer.commands) {
            if (const auto* get = std::get_if<CommandBuffer::GetTemporary>(&command)) {
                // The insertion fails when the number is already in the set, which means a second
                // get without a release in between.
                EXPECT_TRUE(live.insert(get->id.Number()).second) << "got twice";
                // Halving a small image again and again must stop at one pixel and not reach 0.
                EXPECT_GE(get->descriptor.width, 1);
                EXPECT_GE(get->descriptor.height, 1);
            } else if (const auto* release = std::get_if<CommandBuffer::ReleaseTemporary>(&command)) {
                EXPECT_EQ(live.erase(release->id.Number()), 1u) << "released while not held";
            } else if (const auto* target = std::get_if<CommandBuffer::SetTarget>(&command)) {
                check(target->target);
            } else if (const auto* global = std::get_if<CommandBuffer::GlobalTarget>(&command)) {
                // Binding a temporary as a global texture counts as a read, so it must be held at
                // that point too.
                check(global->target);
            }
        }
        EXPECT_TRUE(live.empty()) << live.size() << " left behind";
    }

    // A later value replaces an earlier one, so the last match is what the final draws see. A
    // property that was never set gives a default vector, and one set to something other than a
    // Vector4 makes std::get throw.
    Vector4 LastGlobal(PropertyId id) const {
        Vector4 found;
        for (const auto& command : buffer.commands)
            if (const auto* global = std::get_if<CommandBuffer::SetGlobal>(&command); global && global->id == id)
                found = std::get<Vector4>(global->value);
        return found;
    }

    // Run passes this as a plain pointer, so resetting it is how a test takes the library away.
    std::unique_ptr<PostProcessDataLibraryBase> library = QuarvPostProcessData::CreateDefault()->CreateLibrary(nullptr);
    CommandBuffer buffer;
};

TEST_F(Recorded, ARadiusPicksEachLayersKindAndWhetherItHandsOn) {
    Blurs blurs;
    // Radius 50 at 1080 pixels: layer 1 hands on with kind 0 (pass 0), so does layer 2, layer 3 stops with kind 2
    // (passes 4 and 5); layer 2 is even and combines in place (6); the final pass is 7.
    blurs.maxRadius.Override(1);
    // 282.93 is the plain blur's largest radius at a height of 1080, so this fraction of it asks
    // for a radius of 50.
    blurs.strength.Override(50 / 282.93f);
    ASSERT_TRUE(Run(blurs, 1920, 1080));
    EXPECT_EQ(Passes(), (std::vector<int>{0, 0, 4, 5, 6, 7}));
    ExpectTemporariesBalanced();

    // An 8-pixel image: layer 1 is 4 x 4, so nothing further.
    blurs.strength.Override(1);
    // Even at full strength the radius is only 282.93 × 8 / 1080, about 2.1 pixels.
    ASSERT_TRUE(Run(blurs, 8, 8));
    EXPECT_EQ(Passes(), (std::vector<int>{0, 7}));

    // With one strength map the variants 9 and up draw.
    blurs.strength.Override(50 / 282.93f);
    blurs.blurStrengthMap1.Override(Texture2D::Grey());
    ASSERT_TRUE(Run(blurs, 1920, 1080));
    // The numbers are those of the plain run raised by 9: 0 becomes 9, 4 and 5 become 13 and 14, 6
    // becomes 15 and 7 becomes 16. The combining pass also runs twice here, where the plain run
    // needed it once.
    EXPECT_EQ(Passes(), (std::vector<int>{9, 9, 13, 14, 15, 15, 16}));
    ExpectTemporariesBalanced();
    // With two, they are first merged by pass 8.
    blurs.blurStrengthMap2.Override(Texture2D::White());
    blurs.blurStrengthMap2Strength.Override(0.5f);
    ASSERT_TRUE(Run(blurs, 1920, 1080));
    EXPECT_EQ(Passes().front(), 8);
    ExpectTemporariesBalanced();
}

TEST_F(Recorded, TheRadiusScalesWithTheHeightAndTheTablesReach) {
    const LayerRendererBlur plain;
    // At 720 lines the radius shrinks to two thirds, about 188.62.
    EXPECT_NEAR(plain.CalculateMaxRadius(1, 1, 720), 282.93f * 720 / 1080, 1e-3f);
    // Above 1080 lines the radius stops growing, since the table reaches no further.
    EXPECT_NEAR(plain.CalculateMaxRadius(1, 1, 100000), 282.93f, 1e-3f);
    // A value that is not a number has to end as radius 0, so that it can't spread into later size
    // calculations.
    EXPECT_EQ(plain.CalculateMaxRadius(std::numeric_limits<float>::quiet_NaN(), 1, 1080), 0);
    const LayerRendererDirectionalBlur directional;
    EXPECT_NEAR(directional.CalculateMaxRadius(1, 1, 1080), 1157.32f, 1e-3f);
    EXPECT_EQ(LayerRenderer::CalculateCocParam(10, 5, 9, 3, 7), Vector4(2.5f, -0.75f, 2.5f, -1.25f));
}

TEST_F(Recorded, TheStreakBlursSetTheirDirectionAndCentre) {
    Blurs blurs;
    blurs.strength.Override(1);
    blurs.maxRadius.Override(1);
    blurs.blurType.Override(Blurs::BlurType::DirectionalBlur);
    blurs.blurDirectionAngle.Override(90);
    ASSERT_TRUE(Run(blurs, 1920, 1080));
    // At 90 degrees the cosine is 0 and the sine 1, which gives (0, 1) in x and y. The other two
    // components hold the perpendicular, (-1, 0). The comparisons allow a little rounding, because
    // the angle in radians is not exact.
    const Vector4 direction = LastGlobal("_Direction");
    EXPECT_NEAR(direction.x, 0, 1e-6f);
    EXPECT_NEAR(direction.y, 1, 1e-6f);
    EXPECT_NEAR(direction.z, -1, 1e-6f);
    EXPECT_NEAR(direction.w, 0, 1e-6f);
    EXPECT_EQ(Passes().back(), 9);
    ExpectTemporariesBalanced();

    blurs.blurType.Override(Blurs::BlurType::RadialBlur);
    ASSERT_TRUE(Run(blurs, 1920, 1080));
    // No radial parameter is overridden, so these values follow from the effect's defaults.
    EXPECT_EQ(LastGlobal("_CenterInfo"), Vector4(64, 64, 1.0f / 128, -0.15f));
    // The directional run above ended with pass 9, and the radial blur must stay clear of those
    // lower numbers.
    for (const int pass : Passes())
        EXPECT_GE(pass, 10);
    EXPECT_EQ(Passes().back(), 19);
    ExpectTemporariesBalanced();

    // A number that is none of the three kinds has to be refused.
    blurs.blurType.Override(static_cast<Blurs::BlurType>(4));
    EXPECT_FALSE(Run(blurs, 1920, 1080));
}

TEST_F(Recorded, NoSizeOrParameterLeavesATemporaryBehind) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Covers an empty image, a single pixel, odd and very flat shapes, and sizes just past and far
    // past 1080 lines, where halving and rounding are most likely to disagree.
    const int sizes[][2] = {{0, 0}, {1, 1}, {3, 7}, {5, 5}, {9, 1}, {1921, 1081}, {16384, 16384}};
    // From barely any blur to the full one, plus a value that is not a number.
    const float strengths[] = {0.002f, 0.3f, 1, nan};
    for (const auto type : {Blurs::BlurType::Blur, Blurs::BlurType::DirectionalBlur, Blurs::BlurType::RadialBlur})
        for (const auto& size : sizes)
            for (const float strength : strengths) {
                // A new effect for each of the 84 combinations, so no override carries over from
                // the one before.
                Blurs blurs;
                blurs.blurType.Override(type);
                blurs.strength.Override(strength);
                blurs.maxRadius.Override(1);
                // Both maps are set so that the merging step with its own target takes part as
                // well.
                blurs.blurStrengthMap1.Override(Texture2D::Grey());
                blurs.blurStrengthMap2.Override(Texture2D::Grey());
                blurs.blurStrengthMap2Strength.Override(strength);
                SCOPED_TRACE(testing::Message()
                             << static_cast<int>(type) << " " << size[0] << "x" << size[1] << " at " << strength);
                // The result is ignored on purpose: a run may decline to draw, but what it has
                // recorded must still balance.
                Run(blurs, size[0], size[1]);
                ExpectTemporariesBalanced();
            }
}

TEST_F(Recorded, WithoutTheLibraryNothingIsRecorded) {
    // Run now hands over a null library. The blur must return false before it records its first
    // command.
    library.reset();
    Blurs blurs;
    blurs.strength.Override(1);
    EXPECT_FALSE(Run(blurs, 64, 64));
    EXPECT_TRUE(buffer.commands.empty());
    // An effect with nothing overridden is off by default.
    EXPECT_FALSE(Blurs().IsActive());
}

/// A checkerboard of 4-pixel squares, drawn 32 x 32.
class BlurPixels : public PixelTest {
protected:
    BlurPixels() : PixelTest(32) {}

    void SetUp() override {
        PixelTest::SetUp();
        // This data is global and outlives the fixture, so TearDown sets it back to null.
        PostProcessCustomData::SetCustomData(QuarvPostProcessData::CreateDefault());
        const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        // With a half height of 16 around (16, 16) the camera shows 0 to 32 in both directions,
        // one unit to a pixel.
        camera->GetTransform()->SetPosition({16, 16, -10});
        camera->orthographic = true;
        camera->orthographicSize = 16;
        camera->postProcessing = true;
        // Eight texels across 32 pixels make squares of 4.
        const auto checker = MakeRef<Texture2D>(8, 8);
        std::vector<Color> pixels;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                pixels.push_back((x + y) % 2 ? Color::White() : Color::Black());
        checker->SetPixels(pixels);
        // Point sampling keeps the squares' edges hard; smoothing in the sampler would lower the
        // contrast before any blur ran.
        checker->filterMode = FilterMode::Point;
        checker->Apply();
        const auto quad = SceneObject::Create("Board")->AddComponent<MeshRenderer>();
        quad->GetTransform()->SetPosition({16, 16, 0});
        quad->GetTransform()->SetLocalScale({32, 32, 1});
        quad->mesh = Mesh::Quad();
        const auto material = MakeRef<Material>(Shader::Find("Unlit"));
        material->SetTexture("_MainTex", checker);
        quad->SetMaterial(material);
        const auto volume = SceneObject::Create("Volume")->AddComponent<Volume>();
        volume->profile = MakeRef<VolumeProfile>();
        profile = volume->profile.Get();
        blurs = &profile->Add<Blurs>();
        blurs->maxRadius.Override(1);
        blurs->radialBlurClearRadius.Override(0);
    }

    void TearDown() override {
        PostProcessCustomData::SetCustomData(nullptr);
        // An error logged at any time during the test, such as by a failing shader, fails it here.
        EXPECT_THAT(log.errors, testing::IsEmpty());
        PixelTest::TearDown();
    }

    /// The spread of grey levels in a strip down the left of the picture, outside the radial blur's clear centre.
    int Contrast() {
        const Bitmap picture = DrawFrame();
        // The extremes start the wrong way round, so the first pixel replaces both. Green stands
        // for grey on this board, and x from 1 to 6 crosses the edge at 4, so the strip holds
        // black and white squares.
        int low = 255, high = 0;
        for (int y = 8; y < 24; ++y)
            for (int x = 1; x < 7; ++x) {
                low = std::min<int>(low, picture.PixelAt(x, y).g);
                high = std::max<int>(high, picture.PixelAt(x, y).g);
            }
        return high - low;
    }

    Blurs* blurs = nullptr;
    VolumeProfile* profile = nullptr;
};

TEST_F(BlurPixels, EachKindLosesContrastAsItsStrengthRises) {
    // Without a strength set the board must come through nearly untouched, or the later
    // comparisons would mean little.
    EXPECT_GT(Contrast(), 250);
    for (const auto type : {Blurs::BlurType::Blur, Blurs::BlurType::DirectionalBlur, Blurs::BlurType::RadialBlur}) {
        blurs->blurType.Override(type);
        // One more than the largest possible spread, so the first strength of each kind always
        // passes.
        int last = 256;
        for (const float strength : {0.05f, 0.3f, 1.0f}) {
            blurs->strength.Override(strength);
            const int contrast = Contrast();
            // Equal contrast is allowed, since a weak blur may change nothing that 8 bits can
            // show.
            EXPECT_LE(contrast, last) << static_cast<int>(type) << " at " << strength;
            last = contrast;
        }
        // The radial blur grows away from its centre, so the strip is only partly blurred.
        EXPECT_LT(last, type == Blurs::BlurType::RadialBlur ? 200 : 128) << static_cast<int>(type);
    }
}

// Two swapping effects in one walk: the later one works on the earlier one's picture, whichever runs first.
TEST_F(BlurPixels, AnOverlayAfterTheBlurKeepsBothLooks) {
    auto& overlay = profile->Add<PostScreenRender>();
    overlay.m_Material.Override(MakeRef<Material>(Shader::Find("Hidden/PostProcess/ScreenOverlay")));
    overlay.m_Color.Override({1, 0, 0, 1});
    overlay.m_Progress.Override(0.5f);
    // The overlay alone halves the board's contrast.
    EXPECT_GT(Contrast(), 100);

    blurs->strength.Override(1);
    // Both: the board is blurred flat and tinted red; either one alone would leave one of the two looks out.
    EXPECT_LT(Contrast(), 64);
    const Color32 middle = DrawFrame().PixelAt(4, 16);
    // A board blurred to about 128 and mixed half with red gives roughly 191 red and 64 green, a
    // gap near 128. An untinted grey would have no gap.
    EXPECT_GT(middle.r - middle.g, 100);
}

}  // namespace
}  // namespace velk::test
