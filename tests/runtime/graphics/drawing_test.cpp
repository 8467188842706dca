/*
 * Draws small scenes through the real renderer and checks the pixels that come out. The fixture
 * supplies an orthographic camera and helpers that add coloured or textured quads. A test changes
 * the scene, draws a frame and compares it with a sketch in which each letter is a pixel, rows run
 * from top to bottom and a dot is black. Static quality settings are saved when the fixture is
 * built and put back at teardown, where any error left in the log fails the test.
 */
#include "base/text/strings.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/debug_lines.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "runtime/graphics/quality_settings.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr Color RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1}, BLUE{0, 0, 1, 1};

/// The camera shows x and y from 0 to 4, one unit a pixel.
class Drawing : public PixelTest {
protected:
    Drawing() : PixelTest(4) {}

    // A test that provokes errors on purpose has to take them out of the log before it ends. The
    // settings are put back last, whether or not the checks passed.
    void TearDown() override {
        EXPECT_THAT(log.errors, testing::IsEmpty());
        PixelTest::TearDown();
        m_quality.PutBack();
    }

    // The orthographic size is half the height, so a camera at (2, 2) sees 0 to 4 on a square
    // screen. It stands at z -10 and looks towards greater z, so a larger z is further away.
    static Ref<Camera> AddCamera() {
        const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({2, 2, -10});
        camera->orthographic = true;
        camera->orthographicSize = 2;
        return camera;
    }

    // The mesh is a unit quad about its centre, hence the position at the area's centre and the
    // scale by its size. Each quad gets a material of its own, so a change to one leaves the
    // others alone.
    static Ref<MeshRenderer> AddQuad(Rect area, Color color, float z = 0, const char* shader = "Unlit") {
        const auto quad = SceneObject::Create("Quad")->AddComponent<MeshRenderer>();
        quad->GetTransform()->SetPosition({area.Center().x, area.Center().y, z});
        quad->GetTransform()->SetLocalScale({area.width, area.height, 1});
        quad->mesh = Mesh::Quad();
        quad->SetMaterial(MakeRef<Material>(Shader::Find(shader)));
        quad->SharedMaterial()->SetColor("_Color", color);
        return quad;
    }

    static Ref<Texture2D> FourColors() {
        const auto texture = MakeRef<Texture2D>(2, 2, TextureFormat::RGB24);
        // Pixels go row by row from the bottom: red and green below, blue and white above. Point
        // filtering keeps the colours unmixed, so each reads as one letter.
        texture->SetPixels(std::array{RED, GREEN, BLUE, Color::White()});
        texture->filterMode = FilterMode::Point;
        return texture;
    }

    /// Two levels: yellow at the top right of red, and their average, which reads as red.
    static Ref<Texture2D> RedAndYellowChain(TextureFormat format) {
        const auto chained = MakeRef<Texture2D>(2, 2, format, true);
        // The average of three reds and a yellow is (1, 0.25, 0), near enough to red for the
        // sketch to call it "r".
        chained->SetPixels(std::array{RED, RED, RED, Color(1, 1, 0, 1)});
        chained->filterMode = FilterMode::Point;
        chained->Apply();
        return chained;
    }

    std::string Frame() { return Sketch(DrawFrame()); }

    static constexpr Rect ALL{0, 0, 4, 4};
    Ref<Camera> camera = AddCamera();

private:
    /// The texture quality values that the tests change, as they were before, for the tests after.
    struct TextureQuality {
        // These initialisers run while the fixture is built, before a test body can change a
        // setting.
        int mipmapLimit = QualitySettings::globalTextureMipmapLimit;
        bool streaming = QualitySettings::streamingMipmapsActive;
        float streamingBudget = QualitySettings::streamingMipmapsMemoryBudget;
        int streamingReduction = QualitySettings::streamingMipmapsMaxLevelReduction;
        AnisotropicFiltering anisotropic = QualitySettings::anisotropicFiltering;
        int anisotropicMinimum = QualitySettings::anisotropicMinimum;
        int anisotropicMaximum = QualitySettings::anisotropicMaximum;

        void PutBack() const {
            QualitySettings::globalTextureMipmapLimit = mipmapLimit;
            QualitySettings::streamingMipmapsActive = streaming;
            QualitySettings::streamingMipmapsMemoryBudget = streamingBudget;
            QualitySettings::streamingMipmapsMaxLevelReduction = streamingReduction;
            QualitySettings::anisotropicFiltering = anisotropic;
            QualitySettings::SetGlobalAnisotropicFilteringLimits(anisotropicMinimum, anisotropicMaximum);
        }
    } m_quality;
};

TEST_F(Drawing, AnOverdrawPipelineAddsItsTintForEveryDrawWhateverHidesIt) {
    camera->clearMode = ClearMode::Color;
    camera->background = GREEN;
    AddQuad({0, 0, 2, 4}, RED, 1);
    AddQuad(ALL, BLUE, 2);
    // This quad lies furthest back and in a later queue. Depth hides it in the normal picture, so
    // just the overdraw count can show it.
    AddQuad({0, 0, 1, 4}, BLUE, 3)->SharedMaterial()->state.queue = 3000;
    EXPECT_EQ(Frame(), "rrbb rrbb rrbb rrbb");

    const auto overdraw = MakeRef<RenderPipelineAsset>();
    overdraw->drawsOverdraw = true;
    overdraw->overdrawTint = {0.25f, 0, 0, 1};
    RenderPipelineAsset::current = overdraw;
    // Each draw adds 0.25 of 255, about 64: three make 191, two make 128. The hidden quads count
    // in full.
    const Bitmap picture = DrawFrame();
    // Three draws cover the first column, two the second and one the rest; the background is black.
    const int expected[] = {191, 128, 64, 64};
    for (int x = 0; x < 4; ++x) {
        EXPECT_NEAR(picture.PixelAt(x, 1).r, expected[x], 1) << x;
        EXPECT_EQ(picture.PixelAt(x, 1).g, 0) << x;
    }

    RenderPipelineAsset::current = MakeRef<RenderPipelineAsset>();
    EXPECT_EQ(Frame(), "rrbb rrbb rrbb rrbb");
}

TEST_F(Drawing, NearOpaqueThingsHideFarOnesAndBackFacesAreNotDrawn) {
    AddQuad({0, 0, 2, 3}, RED, 1);
    // The green quad starts at x 1, but red lies nearer there, so green shows from x 2 on. Queue
    // 2500 is still treated as opaque here.
    AddQuad({1, 0, 3, 1}, GREEN, 2)->SharedMaterial()->state.queue = 2500;
    // Nearest of all and covering the whole view, this quad would hide everything if its back were
    // drawn.
    AddQuad(ALL, BLUE, -1)->GetTransform()->SetEulerAngles({0, 180, 0});
    EXPECT_EQ(Frame(), ".... rr.. rr.. rrgg");

    // With 90 degrees from z -1, the view at the red quad's depth reaches 2 units each way from
    // the origin. Red begins at x 0 and y 0 and so fills the upper right quarter.
    camera->orthographic = false;
    camera->fieldOfView = 90;
    camera->GetTransform()->SetPosition({0, 0, -1});
    EXPECT_EQ(Frame(), "..rr ..rr .... ....");
}

TEST_F(Drawing, TransparentThingsGoByLayerThenOrderThenDistance) {
    // These are drawn back to front, so whatever is drawn last shows. A larger order puts the far
    // quad on top, and a larger layer then outweighs that order.
    const auto near = AddQuad(ALL, RED, 1, "UI/Default");
    const auto far = AddQuad(ALL, GREEN, 2, "UI/Default");
    EXPECT_EQ(Frame()[0], 'r');
    far->sortingOrder = 1;
    EXPECT_EQ(Frame()[0], 'g');
    near->GetSceneObject()->AddComponent<SortingGroup>()->sortingLayer = 1;
    EXPECT_EQ(Frame()[0], 'r');

    // The renderer's own properties override its material's colour. At alpha 0.25 red gives 0.25 *
    // 255 = 64 and the green behind keeps 0.75 * 255 = 191.
    near->properties.SetColor("_Color", {1, 0, 0, 0.25f});
    const Color32 blended = DrawFrame().PixelAt(0, 0);
    EXPECT_NEAR(blended.r, 64, 1);
    EXPECT_NEAR(blended.g, 191, 1);
}

TEST_F(Drawing, CamerasDrawTheirOwnLayersInDepthOrder) {
    AddQuad({0, 0, 2, 2}, RED, -5);
    AddQuad({1, 1, 2, 2}, GREEN, 5)->GetSceneObject()->SetLayer(5);
    const Ref<Camera> second = AddCamera();
    second->cullingMask = 1 << 5;
    // Clearing depth alone keeps the first camera's colours but forgets its distances, so the
    // green quad at z 5 covers the red one at z -5.
    second->clearMode = ClearMode::Depth;
    camera->cullingMask = 1;
    camera->background = BLUE;
    EXPECT_EQ(Frame(), "bbbb bggb rggb rrbb");
    // Now the first camera draws last, and its clear to blue wipes out what the second one drew.
    camera->depth = 1;
    EXPECT_EQ(Frame(), "bbbb bbbb rrbb rrbb");
    camera->SetEnabled(false);
    EXPECT_EQ(Frame(), ".... .gg. .gg. ....");
}

TEST_F(Drawing, TexturesStandUprightAndShowChangesOnceApplied) {
    const Ref<Texture2D> texture = FourColors();
    AddQuad(ALL, Color::White())->SharedMaterial()->SetTexture("_MainTex", texture);
    EXPECT_EQ(Frame(), "bbww bbww rrgg rrgg");
    // This changes the copy in memory; the device keeps showing the old pixel until Apply uploads
    // the new one.
    texture->SetPixel(0, 0, Color::Black());
    EXPECT_EQ(Frame(), "bbww bbww rrgg rrgg");
    texture->Apply();
    EXPECT_EQ(Frame(), "bbww bbww ..gg ..gg");
}

TEST_F(Drawing, AMaterialSlotsSamplerWrapsAndFiltersItsTextureInPlaceOfTheTexturesOwn) {
    Screen::Width = Screen::Height = 8;
    camera->orthographicSize = 4;
    camera->GetTransform()->SetPosition({4, 4, -10});
    const Ref<Texture2D> texture = FourColors();
    texture->Apply();
    const auto quad = AddQuad({0, 0, 8, 8}, Color::White());
    quad->SharedMaterial()->SetTexture("_MainTex", texture);
    // Two copies across and up, from -1 to 1: the second copy, left of the first, reads backwards when mirrored.
    quad->SharedMaterial()->SetVector("_MainTex_ST", {2, 2, -1, -1});
    // The offset and scale make u run from -1 to 1 over 8 pixels, 0.25 a pixel. Clamping turns the
    // four pixels below 0 red, and the texture's own two halves follow as "rrgg".
    const auto bottomRow = [&] { return Split(Frame(), " ").back(); };
    EXPECT_EQ(bottomRow(), "rrrrrrgg") << "clamped, as the texture says";
    quad->SharedMaterial()->SetSampler("_MainTex", {FilterMode::Point, WrapMode::Repeat, WrapMode::Clamp});
    EXPECT_EQ(bottomRow(), "rrggrrgg");
    // Below zero the copy is reversed: the first pixel, at u -0.875, reads as 0.875, which is
    // green.
    quad->SharedMaterial()->SetSampler("_MainTex", {FilterMode::Point, WrapMode::MirroredRepeat, WrapMode::Clamp});
    EXPECT_EQ(bottomRow(), "ggrrrrgg");
    quad->SharedMaterial()->SetSampler("_MainTex", {FilterMode::Bilinear, WrapMode::Clamp, WrapMode::Clamp});
    const Bitmap blended = DrawFrame();
    // Pixel 6 lies at u 0.625, between the texel centres at 0.25 and 0.75, so it holds some of
    // both colours.
    EXPECT_GT(blended.PixelAt(6, 0).r, 20) << "filtered between red and green";
    EXPECT_GT(blended.PixelAt(6, 0).g, 20);
    // The copy of the material keeps its samplers; the texture's own settings are untouched.
    EXPECT_EQ(*quad->SharedMaterial()->Clone()->SamplerOf("_MainTex"),
              (TextureSampler{FilterMode::Bilinear, WrapMode::Clamp, WrapMode::Clamp}));
    EXPECT_EQ(texture->wrapMode, WrapMode::Clamp);
    // A slot that was given no sampler reports none, so there the texture's own settings apply.
    EXPECT_FALSE(quad->SharedMaterial()->SamplerOf("_BumpMap"));
}

TEST_F(Drawing, MirroredRepeatRunsEveryOtherCopyBackwardsWhenPixelsAreRead) {
    const auto texture = MakeRef<Texture2D>(3, 1);
    texture->SetPixels(std::array{RED, GREEN, BLUE});
    texture->wrapMode = WrapMode::MirroredRepeat;
    std::string read;
    // Three pixels mirrored repeat every six. Pixel 3 reads as 2 and pixel -1 as 0, so the colour
    // at each seam appears twice in a row.
    for (int x = -4; x <= 6; ++x) {
        const Color pixel = texture->GetPixel(x, 0);
        read += pixel == RED ? 'r' : pixel == GREEN ? 'g' : pixel == BLUE ? 'b' : '?';
    }
    EXPECT_EQ(read, "bbgrrgbbgrr");
}

TEST_F(Drawing, ARendererThatIsMirroredShowsItsFrontTurnedRound) {
    const auto quad = AddQuad(ALL, Color::White());
    quad->SharedMaterial()->SetTexture("_MainTex", FourColors());
    // A negative scale on one axis reverses the winding of the triangles. The quad must still
    // count as facing the camera, unlike one that is turned by 180 degrees.
    quad->GetTransform()->SetLocalScale({-4, 4, 1});
    EXPECT_EQ(Frame(), "wwbb wwbb ggrr ggrr");
    quad->GetTransform()->SetLocalScale({-4, -4, 1});
    EXPECT_EQ(Frame(), "ggrr ggrr wwbb wwbb") << "mirrored twice is turned";
}

TEST_F(Drawing, ANormalMapLeansTheSurfaceAlongTheMeshsTangents) {
    // A light far off to the right: a surface that leans right catches more of it.
    const auto light = SceneObject::Create("Light")->AddComponent<Light>();
    light->type = LightType::Point;
    light->range = 100;
    light->GetTransform()->SetPosition({40, 2, -4});
    const auto leaning = MakeRef<Texture2D>(1, 1, TextureFormat::RGB24);
    // A normal map stores each direction as colour * 2 - 1, so this is (0.7, 0, 0.7): a lean of 45
    // degrees along the tangent.
    leaning->SetPixels(std::array{Color{0.85f, 0.5f, 0.85f, 1}});
    const auto quad = AddQuad(ALL, Color::White(), 0, "Standard");
    quad->SharedMaterial()->SetTexture("_BumpMap", leaning);
    quad->SharedMaterial()->keywords.insert("_NORMALMAP");
    const auto brightness = [&](Vector4 tangent) {
        MeshData data = Mesh::Quad()->Data();
        for (Vertex& vertex : data.vertices)
            vertex.tangent = tangent;
        // The changed vertices go into a new mesh, so the shared quad keeps its own tangents for
        // the others that use it.
        quad->mesh = MakeRef<Mesh>();
        quad->mesh->SetData(data);
        const Color32 pixel = DrawFrame().PixelAt(2, 2);
        return pixel.r + pixel.g + pixel.b;
    };
    // The two tangents point opposite ways, so the same map leans the surface towards the light
    // and then away from it.
    const int right = brightness({1, 0, 0, -1}), left = brightness({-1, 0, 0, 1});
    EXPECT_GT(right, left + 60);
    // Without tangents the frame comes from the texture coordinates, whose u runs right.
    EXPECT_NEAR(brightness({}), right, 6);
}

TEST_F(Drawing, ATextureThatAsksForTheSecondSetOfCoordinatesGetsThem) {
    MeshData data = Mesh::Quad()->Data();
    for (Vertex& vertex : data.vertices) {
        vertex.uv2 = vertex.uv;
        // A single point in the first set means that a map read through it shows one texel, the
        // red one. The real coordinates live on in the second set.
        vertex.uv = {0.1f, 0.1f};
    }
    // With a black base colour, what shows is the emission alone.
    const auto quad = AddQuad(ALL, Color::Black(), 0, "Standard");
    quad->mesh = MakeRef<Mesh>();
    quad->mesh->SetData(data);
    const Ref<Material> material = quad->SharedMaterial();
    material->keywords.insert("_EMISSION");
    material->SetTexture("_EmissionMap", FourColors());
    material->SetColor("_EmissionColor", Color::White());
    EXPECT_EQ(Frame(), "rrrr rrrr rrrr rrrr");
    // The last component switches the emission map to the second set, and the whole picture
    // appears.
    material->SetVector("_UVSets", {0, 0, 0, 1});
    EXPECT_EQ(Frame(), "bbww bbww rrgg rrgg");
}

TEST_F(Drawing, TheTextureLimitLeavesOutTheFinestLevelsOfTexturesWithAChain) {
    const Ref<Texture2D> chained = RedAndYellowChain(TextureFormat::RGB24);
    AddQuad({0, 0, 2, 4}, Color::White())->SharedMaterial()->SetTexture("_MainTex", chained);
    // This texture has no smaller levels to fall back on, so its half must look the same under
    // each limit.
    AddQuad({2, 0, 2, 4}, Color::White())->SharedMaterial()->SetTexture("_MainTex", FourColors());
    EXPECT_EQ(Frame(), "rybw rybw rrrg rrrg");
    // The 1 x 1 level, the chain's average, is the last one left however high the limit.
    for (const int limit : {1, 5}) {
        QualitySettings::globalTextureMipmapLimit = limit;
        EXPECT_EQ(Frame(), "rrbw rrbw rrrg rrrg") << limit;
    }
}

TEST_F(Drawing, StreamingDropsTheFinestLevelsThatTheBudgetCantHoldAndBringsThemBack) {
    // 16 bytes at the finest level, 4 at the next.
    const Ref<Texture2D> chained = RedAndYellowChain(TextureFormat::RGBA32);
    AddQuad(ALL, Color::White())->SharedMaterial()->SetTexture("_MainTex", chained);
    // The budget is given in megabytes, hence the division. Ten bytes cannot hold the finest level
    // of 16 but can hold the next one of 4.
    constexpr float TEN_BYTES = 10.0f / (1024 * 1024);
    constexpr auto FINEST = "rryy rryy rrrr rrrr", COARSER = "rrrr rrrr rrrr rrrr";
    QualitySettings::streamingMipmapsMemoryBudget = TEN_BYTES;
    QualitySettings::streamingMipmapsMaxLevelReduction = 2;
    EXPECT_EQ(Frame(), FINEST) << "streaming is off";
    QualitySettings::streamingMipmapsActive = true;
    EXPECT_EQ(Frame(), COARSER);
    // The allowed reduction outranks the budget: at 0 the finest level stays although it does not
    // fit.
    QualitySettings::streamingMipmapsMaxLevelReduction = 0;
    EXPECT_EQ(Frame(), FINEST) << "no reduction is allowed";
    QualitySettings::streamingMipmapsMaxLevelReduction = 2;
    QualitySettings::streamingMipmapsMemoryBudget = 1;
    EXPECT_EQ(Frame(), FINEST) << "the budget holds it again";
}

TEST_F(Drawing, AnisotropicFilteringSharpensAFloorAtAGrazingAngleUpToWhatTheDriverOffers) {
    if (GraphicsDevice::Current().MaxAnisotropy() < 8)
        GTEST_SKIP() << "the driver offers no anisotropic filtering";
    Screen::Width = Screen::Height = 64;
    // Black and white stripes that run away from the camera, over a floor far longer than it is wide.
    const auto stripes = MakeRef<Texture2D>(64, 64, TextureFormat::RGBA32, true);
    std::vector<Color> pixels;
    // Each stripe is 4 texels wide and runs the full height of the texture, so detail changes
    // along x alone.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            pixels.push_back(x / 4 % 2 ? Color::White() : Color::Black());
    stripes->SetPixels(pixels);
    stripes->wrapMode = WrapMode::Repeat;
    stripes->Apply();
    const auto floor = AddQuad(ALL, Color::White());
    floor->GetTransform()->SetPosition({0, 0, 50});
    // Turned by 90 degrees about x, the quad lies flat and reaches from z 0 to 100. The texture
    // repeats 12 times along that length, which keeps the stripes continuous.
    floor->GetTransform()->SetLocalScale({8, 100, 1});
    floor->GetTransform()->SetLocalEulerAngles({90, 0, 0});
    floor->SharedMaterial()->SetTexture("_MainTex", stripes);
    floor->SharedMaterial()->SetVector("_MainTex_ST", {1, 12, 0, 0});
    camera->orthographic = false;
    camera->GetTransform()->SetPosition({0, 0.5f, 0});
    camera->GetTransform()->SetLocalEulerAngles({8, 0, 0});

    // The largest step in brightness along a row towards the far end of the floor.
    const auto detail = [](const Bitmap& picture) {
        int most = 0;
        // One channel is enough, since the stripes are shades of grey. Blurred stripes give small
        // steps between neighbours, sharp ones large steps.
        for (int x = 8; x < 56; ++x)
            most = std::max(most, std::abs(picture.PixelAt(x, 36).r - picture.PixelAt(x + 1, 36).r));
        return most;
    };
    QualitySettings::anisotropicFiltering = AnisotropicFiltering::Disable;
    const int plain = detail(DrawFrame());
    QualitySettings::anisotropicFiltering = AnisotropicFiltering::Enable;
    QualitySettings::SetGlobalAnisotropicFilteringLimits(0, 16);
    const int sharp = detail(DrawFrame());
    EXPECT_GT(sharp, plain + 40);
    QualitySettings::SetGlobalAnisotropicFilteringLimits(0, 1);
    EXPECT_EQ(detail(DrawFrame()), plain) << "enabled, but at most 1";

    // What the driver can't do is filtered at its best, and said once.
    QualitySettings::SetGlobalAnisotropicFilteringLimits(0, GraphicsDevice::Current().MaxAnisotropy());
    const int best = detail(DrawFrame());
    QualitySettings::SetGlobalAnisotropicFilteringLimits(0, 1000);
    // Two frames are drawn with the excessive limit, so that a warning repeated for each frame
    // would show up in the count.
    EXPECT_EQ(detail(DrawFrame()), best);
    EXPECT_EQ(detail(DrawFrame()), best);
    // The test must stop here if the count is wrong, as the next line reads the first entry.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_THAT(log.warnings[0], HasSubstr("Anisotropic filtering of 1000 is more than the graphics driver offers"));
}

TEST_F(Drawing, CompressedBlocksReachTheDeviceAsTheyAre) {
    const Bytes allGreen{0xFC, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF};
    // A 4 x 4 texture in this format is a single block of 16 bytes, so the raw data is the whole
    // picture and no pixel is set one by one.
    const auto texture = MakeRef<Texture2D>(4, 4, TextureFormat::ASTC_4x4);
    texture->LoadRawData(allGreen);
    texture->Apply(true);
    AddQuad(ALL, Color::White())->SharedMaterial()->SetTexture("_MainTex", texture);
    EXPECT_EQ(Frame(), "gggg gggg gggg gggg");
}

TEST_F(Drawing, TargetsCanBeDrawnIntoCopiedAndReadBack) {
    AddQuad(ALL, Color::White())->SharedMaterial()->SetTexture("_MainTex", FourColors());
    camera->targetTexture = MakeRef<RenderTexture>(2, 2);
    camera->targetTexture->filterMode = FilterMode::Point;
    // The camera draws into its target, so the screen stays black. This frame also fills the
    // target for the copy below.
    EXPECT_EQ(Frame(), ".... .... .... ....");

    RenderTexture::Active = RenderTexture::GetTemporary(4, 2);
    // Stretching 2 x 2 to 4 x 2 with point filtering doubles each pixel sideways, giving "bbww"
    // over "rrgg".
    GraphicsDevice::Current().Blit(camera->targetTexture, RenderTexture::Active);
    const auto copy = MakeRef<Texture2D>(4, 2);
    // Reading comes from the active target and starts at x 1. Of the four columns asked for, three
    // exist, and the last stays empty.
    copy->ReadPixels({1, 0, 4, 2});
    EXPECT_EQ(Sketch(copy->ToBitmap()), "bww. rgg.");
}

TEST_F(Drawing, SpriteMasksShowOrHideWhatTheyCover) {
    const auto mask = SceneObject::Create("Mask")->AddComponent<SpriteMask>();
    mask->sprite = MakeRef<Sprite>(Texture2D::White());
    // At half a pixel per unit, each pixel of the sprite spans two units. The mask covers x and y
    // from 0 to 2.
    mask->sprite->pixelsPerUnit = 0.5f;
    mask->GetTransform()->SetPosition({1, 1, 0});
    // The red row shows where the mask is and the green row where it is not, so their visible
    // halves lie on opposite sides.
    AddQuad({0, 0, 4, 1}, RED)->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    AddQuad({0, 1, 4, 1}, GREEN)->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    EXPECT_EQ(Frame(), ".... .... ..gg rr..");
}

TEST_F(Drawing, KeywordsPickVariantsAndGlobalsFillWhatAMaterialLacks) {
    const auto shader = MakeRef<Shader>("Probe", R"(
#ifdef FRAGMENT
uniform float _Level;
vec4 Shade() {
#ifdef BLUE
    return vec4(0.0, 0.0, _Level, 1.0);
#else
    return vec4(_Level, 0.0, 0.0, 1.0);
#endif
}
#endif
)");
    // The material leaves _Level unset, so the global value reaches the shader until the material
    // gets one of its own, which then wins.
    const auto material = MakeRef<Material>(shader);
    AddQuad(ALL, {})->SetMaterial(material);
    Shader::Globals().SetFloat("_Level", 1);
    EXPECT_EQ(Frame()[0], 'r');
    // The keyword is defined for the shader's source, so the other branch is compiled and the same
    // level now shows as blue.
    Shader::GlobalKeywords().insert("BLUE");
    EXPECT_EQ(Frame()[0], 'b');
    material->SetFloat("_Level", 0);
    EXPECT_EQ(Frame()[0], '.');
}

TEST_F(Drawing, AShaderWithoutAWorkingProgramIsReportedOnceAndDrawnWithTheFallback) {
    AddQuad({0, 0, 4, 1}, {})->SetMaterial(MakeRef<Material>(MakeRef<Shader>("Absent")));
    // The first shader has no source, which is a warning; the second has source that does not
    // compile, which is an error. Both quads show in the fallback's magenta.
    AddQuad({0, 3, 4, 1}, {})->SetMaterial(MakeRef<Material>(MakeRef<Shader>("Broken", "nonsense")));
    // This extra frame comes before the one that is sketched, so a report made again for each
    // frame would be noticed.
    frames.Step();
    EXPECT_EQ(Frame(), "mmmm .... .... mmmm");
    EXPECT_THAT(log.warnings, ElementsAre(HasSubstr("'Absent'")));
    // Taking the errors out of the log lets the check at teardown pass.
    EXPECT_THAT(std::exchange(log.errors, {}), ElementsAre(HasSubstr("'Broken'")));
}

TEST_F(Drawing, DebugLinesLastOneFrameAndThePictureFollowsTheScreensSize) {
    // The line runs at y 0.5, through the centres of the bottom row's pixels. It is drawn once, so
    // the second picture has no green left.
    DebugLines::Draw({0, 0.5f, 0}, {4, 0.5f, 0}, GREEN);
    EXPECT_EQ(Frame(), ".... .... .... gggg");
    AddQuad({2, 2, 2, 2}, RED);
    // Half the height still shows 4 units from top to bottom, so a pixel is now 2 units and the
    // view runs from x -2 to 6. The red square fills exactly one pixel, the third of the top row.
    Screen::Height = 2;
    EXPECT_EQ(Frame(), "..r. ....");
}

}  // namespace
}  // namespace velk::test
