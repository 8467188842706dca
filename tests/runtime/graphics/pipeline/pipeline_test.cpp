/*
 * Renders small scenes of flat quads and checks the pixels that come out, from pass order and
 * camera stacks to post effects, colour grading and texture formats. The fixture's orthographic
 * camera maps one world unit to one pixel, so a quad's rectangle is also its area in the picture
 * and expected colours can be worked out by hand. Most tests change a setting and draw again,
 * which shows that the pipeline takes up the change with the next frame. The custom passes,
 * features and effects defined here feed known colours into the stages under test.
 */
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "runtime/graphics/post_processing/custom_post_process.h"
#include "runtime/graphics/post_processing/post_effects.h"
#include "runtime/graphics/post_processing/volume.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

// Pure channels, so that a sketch of the picture shows them as the letters r, g and b.
constexpr Color RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1}, BLUE{0, 0, 1, 1};

Ref<Material> UnlitOf(Color color, const char* shader = "Unlit") {
    // A new material for each call, so recolouring one quad can't touch another.
    const auto material = MakeRef<Material>(Shader::Find(shader));
    material->SetColor("_Color", color);
    return material;
}

Ref<MeshRenderer> AddQuad(Rect area, const Ref<Material>& material, float z = 0) {
    const auto quad = SceneObject::Create("Quad")->AddComponent<MeshRenderer>();
    // The mesh is placed by its centre and scaled to the area: {0, 0, 4, 8} puts it at (2, 4) with
    // scale (4, 8). The camera looks from z = -10, so a smaller z is nearer and covers a larger
    // one.
    quad->GetTransform()->SetPosition({area.Center().x, area.Center().y, z});
    quad->GetTransform()->SetLocalScale({area.width, area.height, 1});
    quad->mesh = Mesh::Quad();
    quad->SetMaterial(material);
    return quad;
}

Ref<MeshRenderer> AddQuad(Rect area, Color color, float z = 0, const char* shader = "Unlit") {
    return AddQuad(area, UnlitOf(color, shader), z);
}

/// Draws a quad over the whole view at its event.
class QuadPass final : public RenderPass {
public:
    // z is the depth of the quad, which decides whether things already drawn hide it.
    QuadPass(RenderPassEvent at, Color color, float z) : m_material(UnlitOf(color)), m_z(z) { renderPassEvent = at; }

    void Execute(RenderContext& context, RenderingData&) override {
        auto buffer = CommandBufferPool::Get("Quad");
        // Centred on (4, 4) and scaled by 8, the quad covers 0 to 8 in both directions, the whole
        // view of the default fixture.
        buffer->DrawMesh(Mesh::Quad(), Matrix4::TRS({4, 4, m_z}, {}, {8, 8, 1}), m_material);
        context.ExecuteCommandBuffer(*buffer);
        // The buffer goes back to the pool after the context has been given it, and must not be
        // touched from here on.
        CommandBufferPool::Release(std::move(buffer));
    }

private:
    Ref<Material> m_material;
    float m_z;
};

// Owns its passes and hands the queue references to them, so the feature has to stay alive while a
// frame uses them. The two counters show how often the pipeline set it up and let it go.
class QuadFeature final : public RendererFeature {
public:
    explicit QuadFeature(std::vector<std::unique_ptr<RenderPass>> passes) : m_passes(std::move(passes)) {}

    void Create() override { ++created; }
    void AddRenderPasses(PassQueue& queue, RenderingData&) override {
        for (const auto& pass : m_passes)
            queue.EnqueuePass(*pass);
    }
    void Dispose() override { ++disposed; }

    int created = 0;
    int disposed = 0;

private:
    std::vector<std::unique_ptr<RenderPass>> m_passes;
};

/// The camera shows x and y from 0 to 8, one unit a pixel.
class Pipeline : public PixelTest {
protected:
    explicit Pipeline(int side = 8) : PixelTest(side) {}

    void TearDown() override {
        // An error in the log fails the test even when its pixels are right, such as one that made
        // the pipeline skip an effect.
        EXPECT_THAT(log.errors, testing::IsEmpty());
        PixelTest::TearDown();
    }

    static Ref<Camera> AddCamera(int side = 8) {
        const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({side / 2.0f, side / 2.0f, -10});
        camera->orthographic = true;
        // The orthographic size is half the height of the view: with a side of 8, the camera sits
        // at (4, 4) and reaches 4 units each way, which gives 0 to 8.
        camera->orthographicSize = side / 2.0f;
        return camera;
    }

    static Ref<Volume> AddVolume(const Ref<VolumeProfile>& profile) {
        const auto volume = SceneObject::Create("Volume")->AddComponent<Volume>();
        volume->profile = profile;
        return volume;
    }

    // Initialised after the PixelTest base is constructed and before a test body runs, so every
    // test starts with this camera.
    Ref<Camera> camera = AddCamera();
};

TEST_F(Pipeline, AGlobalVignetteDarkensTheCornersAndNotTheCentre) {
    AddQuad({0, 0, 8, 8}, Color::White());
    camera->postProcessing = true;
    const auto profile = MakeRef<VolumeProfile>();
    profile->Add<Vignette>(true).intensity.SetValue(0.6f);
    AddVolume(profile);

    const Bitmap picture = DrawFrame();
    EXPECT_GT(picture.PixelAt(4, 4).r, 230);
    // The corners are compared with the middle of the same picture, so the check doesn't depend on
    // the exact curve of the vignette.
    for (const auto& [x, y] : {std::pair(0, 0), {7, 0}, {0, 7}, {7, 7}})
        EXPECT_LT(picture.PixelAt(x, y).r, picture.PixelAt(4, 4).r / 2) << x << ", " << y;

    // The volume stays in the scene; switching off the camera's post processing is enough to bring
    // the white corners back.
    camera->postProcessing = false;
    EXPECT_GT(DrawFrame().PixelAt(0, 0).r, 250);
}

TEST_F(Pipeline, ALocalVolumeBlendsInOverItsBlendDistance) {
    AddQuad({0, 0, 8, 8}, Color::White());
    camera->postProcessing = true;
    const auto profile = MakeRef<VolumeProfile>();
    profile->Add<ColorAdjustments>().colorFilter.Override(Color::Black());
    const auto volume = AddVolume(profile);
    volume->isGlobal = false;
    // A sphere of radius 2 about the volume's own position.
    volume->shape = {VolumeShape::Kind::Sphere, {}, {2, 2, 2}};
    volume->blendDistance = 10;

    // The camera stands at (4, 4, -10); the sphere's surface lies `distance` away from it.
    for (const auto& [distance, brightness] :
         {std::pair(-1.0f, 0), {2.5f, 64}, {5.0f, 128}, {9.0f, 230}, {12.0f, 255}}) {
        SCOPED_TRACE(distance);
        // The centre is moved to the right of the camera by the radius plus the distance. A black
        // filter on white then shows the weight directly: at 2.5 of 10 units it is 0.75, which
        // leaves 0.25 * 255, about 64. At -1 the camera is inside and the picture is black; at 12
        // the volume no longer counts.
        volume->GetTransform()->SetPosition({4 + 2 + distance, 4, -10});
        EXPECT_NEAR(DrawFrame().PixelAt(4, 4).g, brightness, 3);
    }
}

TEST_F(Pipeline, AFeaturesPassBeforeTransparentDrawsUnderTheTransparentThings) {
    AddQuad({0, 0, 4, 8}, BLUE, 0);
    AddQuad({0, 0, 8, 4}, {1, 0, 0, 0.75f}, -1, "UI/Default");
    std::vector<std::unique_ptr<RenderPass>> passes;
    // At z = 5 the green lies behind the blue quad at 0, so the depth test keeps the blue although
    // green is drawn later.
    passes.push_back(std::make_unique<QuadPass>(RenderPassEvent::BeforeTransparent, GREEN, 5));
    const auto feature = std::make_shared<QuadFeature>(std::move(passes));
    RenderPipeline::AddFeature(feature);
    RenderPipeline::AddFeature(feature);
    // Adding the same feature twice sets it up once.
    EXPECT_EQ(feature->created, 1);

    // Green fills what the opaque blue leaves; the transparent red lies over both.
    const Bitmap picture = DrawFrame();
    // The sketch lists the top row first, while PixelAt counts y from the bottom; the red quad,
    // covering y from 0 to 4, makes up the last four groups.
    EXPECT_EQ(Sketch(picture), "bbbbgggg bbbbgggg bbbbgggg bbbbgggg rrrrrrrr rrrrrrrr rrrrrrrr rrrrrrrr");
    const Color32 overGreen = picture.PixelAt(6, 0);
    // Red with alpha 0.75 over green: 0.75 * 255 is 191 of red, and the remaining quarter, 64, is
    // green.
    EXPECT_NEAR(overGreen.r, 191, 2);
    EXPECT_NEAR(overGreen.g, 64, 2);

    RenderPipeline::RemoveFeature(feature);
    EXPECT_EQ(feature->disposed, 1);
    // With the feature gone, nothing covers the upper right, and a dot stands for the empty
    // background.
    EXPECT_EQ(Sketch(DrawFrame()).substr(0, 8), "bbbb....");
}

TEST_F(Pipeline, AMirrorCameraRendersTheSceneFlippedIntoATexture) {
    AddQuad({0, 0, 4, 8}, RED);
    AddQuad({4, 0, 4, 8}, GREEN);
    EXPECT_EQ(Sketch(DrawFrame()).substr(0, 8), "rrrrgggg");

    const auto mirror = AddCamera();
    // Disabled, so that it draws just when Render is called and not along with the main camera.
    mirror->SetEnabled(false);
    mirror->cameraType = CameraType::Reflection;
    mirror->targetTexture = MakeRef<RenderTexture>(8, 8);
    // Mirrored in the plane x = 4.
    mirror->SetViewOverride(mirror->WorldToView() * Matrix4::TRS({8, 0, 0}, {}, {-1, 1, 1}));
    const auto read = [&] {
        mirror->Render();
        return Sketch(GraphicsDevice::Current().ReadPixels(mirror->targetTexture, {0, 0, 8, 8})).substr(0, 8);
    };
    // The mirror turns the quads' faces away, unless culling is turned round with it.
    EXPECT_EQ(read(), "........");
    mirror->invertCulling = true;
    EXPECT_EQ(read(), "ggggrrrr");
}

TEST_F(Pipeline, TheSceneKeepsItsHighRangeUntilToneMappingAtTheEnd) {
    // Above 1 on purpose. Were it cut to 1 on the way, exposing it down would leave 0.5, and the
    // result would be darker than the 170 expected.
    AddQuad({0, 0, 8, 8}, Color(4, 4, 4, 1));
    camera->postProcessing = true;
    const auto profile = MakeRef<VolumeProfile>();
    auto& tonemapping = profile->Add<Tonemapping>(true);
    tonemapping.mode.SetValue(TonemappingMode::Neutral);
    profile->Add<ColorAdjustments>().postExposure.Override(-1);
    AddVolume(profile);
    // 4 exposed down a stop is 2, which maps to 2 / 3.
    EXPECT_NEAR(DrawFrame().PixelAt(3, 3).r, 170, 2);

    tonemapping.active = false;
    // Without the tone curve, the 2 left after exposure is beyond what an 8-bit channel can hold
    // and ends at 255.
    EXPECT_EQ(DrawFrame().PixelAt(3, 3).r, 255);
}

TEST_F(Pipeline, AutoExposureMeetsTheKeyValueAboveMiddleGrey) {
    // Half of middle grey at the left, three halves at the right: the mean is middle grey itself.
    AddQuad({0, 0, 4, 8}, Color(0.09f, 0.09f, 0.09f, 1));
    AddQuad({4, 0, 4, 8}, Color(0.27f, 0.27f, 0.27f, 1));
    camera->postProcessing = true;
    const auto profile = MakeRef<VolumeProfile>();
    auto& exposure = profile->Add<AutoExposure>(true);
    AddVolume(profile);
    // The key value counts in stops: 1 doubles the left half from 0.09 to 0.18, and -1 halves it
    // to 0.045.
    for (const auto& [key, left] : {std::pair(0.0f, 0.09f), {1.0f, 0.18f}, {-1.0f, 0.045f}}) {
        SCOPED_TRACE(key);
        exposure.keyValue.SetValue(key);
        EXPECT_NEAR(DrawFrame().PixelAt(1, 4).r, left * 255, 2);
    }

    // Twice as bright a scene is exposed back to the same picture.
    AddQuad({0, 0, 4, 8}, Color(0.18f, 0.18f, 0.18f, 1), -1);
    // The new quads at z = -1 cover the old ones and double the mean to 0.36, so the exposure has
    // to halve to give the same 0.09 at the left.
    AddQuad({4, 0, 4, 8}, Color(0.54f, 0.54f, 0.54f, 1), -1);
    exposure.keyValue.SetValue(0);
    EXPECT_NEAR(DrawFrame().PixelAt(1, 4).r, 0.09f * 255, 2);
}

/// Multiplies the picture by its colour, into the destination or by making the final step its own.
class Tint final : public CustomPostProcess {
public:
    // The parameters are registered by address. The constructor's body runs after the members are
    // built, so the addresses are good here.
    Tint() { AddParameters({&color, &swaps, &works}); }

    PostProcessQueue RenderQueue() const override { return PostProcessQueue::BeforePostProcess; }
    // Read from a parameter, so that one type can exercise both ways of drawing in the same test.
    bool NeedSwapBuffer() const override { return swaps.Value(); }
    bool Render(PostProcessParams& params, RenderingData&) override {
        // Returning false before anything is recorded tells the pipeline to go on with the picture
        // it had.
        if (!works.Value())
            return false;
        m_material->SetColor("_Color", color.Value());
        // With a swap, the tinted picture is blitted into the destination. Without one nothing is
        // blitted here: the material is handed over for the final step to draw with.
        if (swaps.Value())
            params.buffer->Blit(params.source, params.destination, m_material);
        else
            params.updateUberMaterial(m_material);
        return true;
    }

    ColorParameter color{Color::White()};
    BoolParameter swaps{true};
    BoolParameter works{true};

private:
    Ref<Material> m_material = MakeRef<Material>(Shader::Find("Unlit"));
};

/// A second type, so that two of them run one after the other.
class Dim final : public CustomPostProcess {
public:
    Dim() { AddParameters({&amount}); }

    PostProcessQueue RenderQueue() const override { return PostProcessQueue::BeforePostProcess; }
    bool NeedSwapBuffer() const override { return true; }
    bool Render(PostProcessParams& params, RenderingData&) override {
        // The material is made anew for each call, and the grey goes in as the colour that
        // multiplies the source, so 0.5 halves the picture.
        const auto material = MakeRef<Material>(Shader::Find("Unlit"));
        material->SetColor("_Color", {amount.Value(), amount.Value(), amount.Value(), 1});
        params.buffer->Blit(params.source, params.destination, material);
        return true;
    }

    FloatParameter amount{1};
};

TEST_F(Pipeline, TheGamesComponentsRunInTypeOrderEachOnTheLastOnesPicture) {
    AddQuad({0, 0, 8, 8}, Color::White());
    camera->postProcessing = true;
    const auto profile = MakeRef<VolumeProfile>();
    // Dim has to be mentioned before Tint, since the order of the two effects follows the first
    // use of their types.
    auto& dim = profile->Add<Dim>();
    dim.amount.Override(0.5f);
    auto& tint = profile->Add<Tint>();
    tint.color.Override(RED);
    AddVolume(profile);
    // Dim's type was used first, so it runs first: white becomes grey, and then dark red.
    const Color32 both = DrawFrame().PixelAt(3, 3);
    EXPECT_NEAR(both.r, 128, 2);
    EXPECT_EQ(both.g, 0);

    // One that records nothing leaves the picture as it was, whatever it says of swapping.
    tint.works.Override(false);
    // Dim's grey of 128 comes through, although Tint still asks for a swap: the buffers must not
    // be exchanged when Render returns false.
    EXPECT_NEAR(DrawFrame().PixelAt(3, 3).g, 128, 2);

    // Without swapping, it draws the final step through its own material.
    tint.works.Override(true);
    // The green filter now works on Dim's grey in the final step: red falls to 0 and green stays
    // at 128.
    tint.swaps.Override(false);
    tint.color.Override(GREEN);
    const Color32 filtered = DrawFrame().PixelAt(3, 3);
    EXPECT_EQ(filtered.r, 0);
    EXPECT_NEAR(filtered.g, 128, 2);
}

TEST_F(Pipeline, AnOverlayDrawsOverItsBasesFinishedPicture) {
    AddQuad({0, 0, 8, 8}, Color::White());
    camera->postProcessing = true;
    const auto profile = MakeRef<VolumeProfile>();
    profile->Add<ColorAdjustments>().colorFilter.Override({0.5f, 0.5f, 0.5f, 1});
    AddVolume(profile);

    const auto overlay = AddCamera();
    overlay->renderType = CameraRenderType::Overlay;
    overlay->uiRenderType = 1;
    // The overlay sees layer 5 alone, and the base everything but layer 5, so the green quad can
    // come only from the overlay.
    overlay->cullingMask = 1 << 5;
    overlay->postProcessing = true;
    AddQuad({0, 0, 2, 2}, GREEN)->GetSceneObject()->SetLayer(5);
    camera->cullingMask = ~(1u << 5);
    camera->stack = {overlay};

    const Bitmap picture = DrawFrame();
    // White halved once is 128. Were the grading run over the finished picture again for the
    // overlay, this would fall to 64 and the green square below to 128.
    EXPECT_NEAR(picture.PixelAt(5, 5).r, 128, 2);
    EXPECT_EQ(picture.PixelAt(0, 0), Color32(0, 255, 0, 255));
}

/// Draws its source into the destination through its colour.
class TintEffect final : public ImageEffect {
public:
    // Blits at once on the current device, without a command buffer, and has to fill the
    // destination because the next effect or the camera's target takes its picture from there.
    void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override {
        const auto material = MakeRef<Material>(Shader::Find("Unlit"));
        material->SetColor("_Color", color);
        GraphicsDevice::Current().Blit(source, destination, material);
    }

    Color color = Color::White();
};

TEST_F(Pipeline, ImageEffectsChainFromTheCamerasPictureToItsTarget) {
    AddQuad({0, 0, 8, 8}, Color::White());
    camera->GetSceneObject()->AddComponent<TintEffect>()->color = {1, 1, 0, 1};
    const auto second = camera->GetSceneObject()->AddComponent<TintEffect>();
    second->color = {0, 1, 1, 1};
    // White through yellow and then through cyan leaves green, the one channel both let pass. With
    // the second effect disabled, the first one's yellow reaches the target.
    EXPECT_EQ(DrawFrame().PixelAt(4, 4), Color32(0, 255, 0, 255));
    second->SetEnabled(false);
    EXPECT_EQ(DrawFrame().PixelAt(4, 4), Color32(255, 255, 0, 255));
}

TEST_F(Pipeline, RenderTexturesOfEachFormatAreDrawnAndReadBack) {
    const struct {
        RenderTextureFormat format;
        Color32 expected;
    } cases[] = {
        {RenderTextureFormat::Default, {204, 102, 51, 255}},  {RenderTextureFormat::R8, {204, 0, 0, 255}},
        {RenderTextureFormat::RG16, {204, 102, 0, 255}},      {RenderTextureFormat::ARGB4444, {204, 102, 51, 255}},
        {RenderTextureFormat::ARGBHalf, {204, 102, 51, 255}},
    };
    // The clear colour 0.8, 0.4, 0.2 is 204, 102, 51 in bytes. Four bits a channel hold it
    // exactly, as 12, 6 and 3 of 15, and channels a format doesn't have read back as 0.
    for (const auto& [format, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(format));
        ASSERT_TRUE(RenderTexture::SupportsFormat(format));
        const auto target = RenderTexture::GetTemporary({4, 2, 0, format});
        EXPECT_EQ(target->Format(), format);
        // The 0 in the descriptor asks for no depth buffer, and so the clear below is for colour
        // alone.
        EXPECT_FALSE(target->HasDepth());
        CommandBuffer buffer;
        buffer.SetRenderTarget(target);
        buffer.ClearRenderTarget(false, true, {0.8f, 0.4f, 0.2f, 1});
        GraphicsDevice::Current().Execute(buffer);

        // ReadPixels on a texture copies from the active render target, so the target is made
        // active first, and is let go again before it returns to the pool.
        RenderTexture::Active = target;
        for (const TextureFormat into : {TextureFormat::RGBA32, TextureFormat::RGB24}) {
            Texture2D copy(4, 2, into);
            copy.ReadPixels({0, 0, 4, 2});
            const Color32 read = Color32::From(copy.GetPixel(3, 1));
            EXPECT_NEAR(read.r, expected.r, 1);
            EXPECT_NEAR(read.g, expected.g, 1);
            EXPECT_NEAR(read.b, expected.b, 1);
        }
        RenderTexture::Active = {};
        RenderTexture::ReleaseTemporary(target);
    }
}

TEST_F(Pipeline, ABlitDrawsItsMaterialAloneWithoutASourceAndOntoTheBoundTarget) {
    const auto first = MakeRef<RenderTexture>(8, 8), second = MakeRef<RenderTexture>(8, 8);
    CommandBuffer buffer;
    // There is no source, so the material alone decides the colour and fills the first texture
    // with green.
    buffer.Blit({}, first, UnlitOf(GREEN));
    // Keeping nothing of what is there, and clearing before drawing, lose nothing that is drawn afterwards.
    buffer.SetRenderTarget(second, LoadAction::DontCare, StoreAction::DontCare);
    buffer.SetRenderTarget(second, LoadAction::Clear);
    buffer.BeginSample("Copy");
    // Current stands for the target bound last, here the second texture. The sample markers around
    // the blit must not change what is bound.
    buffer.Blit(first, RenderTargetId::Current());
    buffer.EndSample("Copy");
    GraphicsDevice::Current().Execute(buffer);
    for (const auto& target : {first, second})
        EXPECT_EQ(Sketch(GraphicsDevice::Current().ReadPixels(target, {0, 0, 8, 8})).substr(0, 8), "gggggggg");
}

/// Alternate black and white columns, one a pixel.
Ref<Material> Stripes() {
    const auto texture = MakeRef<Texture2D>(8, 1, TextureFormat::RGB24);
    // Even columns are black and odd ones white, so neighbouring pixels differ by the full 255
    // when nothing blurs them.
    for (int x = 0; x < 8; ++x)
        texture->SetPixel(x, 0, x % 2 ? Color::White() : Color::Black());
    texture->Apply();
    // Point filtering keeps the edges between columns hard; blending between texels would lower
    // the contrast that the tests measure.
    texture->filterMode = FilterMode::Point;
    const auto material = UnlitOf(Color::White());
    material->SetTexture(Material::MainTextureId(), texture);
    return material;
}

TEST_F(Pipeline, ColourGradingIsReadFromATableOfThePipelinesSizeAfterToneMappingOrBeforeItInTheHighRange) {
    // Eight greys across, from 0 to 3.5.
    for (int x = 0; x < 8; ++x) {
        // The steps of 0.5 go well past 1, because the two grading modes treat bright values most
        // differently.
        const float grey = 0.5f * static_cast<float>(x);
        AddQuad({static_cast<float>(x), 0, 1, 8}, Color(grey, grey, grey, 1));
    }
    camera->postProcessing = true;
    const auto profile = MakeRef<VolumeProfile>();
    profile->Add<ColorAdjustments>(true).contrast.SetValue(-40);
    profile->Add<Tonemapping>(true).mode.SetValue(TonemappingMode::ACES);
    AddVolume(profile);
    RenderPipelineAsset::current = MakeRef<RenderPipelineAsset>();
    RenderPipelineAsset& pipeline = *RenderPipelineAsset::current;

    // Contrast about middle grey, and the filmic curve: in the high range the contrast first, in the low range the
    // curve.
    const auto contrast = [](float c) { return std::max((c - 0.18f) * 0.6f + 0.18f, 0.0f); };
    // For a grey of 1, contrast first gives 0.672 and the curve then 0.706, about 180. The curve
    // first gives 0.804 and contrast then 0.554, about 141. The order is therefore plain to see in
    // the picture.
    const auto filmic = [](float c) {
        return std::clamp(c * (2.51f * c + 0.03f) / (c * (2.43f * c + 0.59f) + 0.14f), 0.0f, 1.0f);
    };
    const auto row = [&](ColorGradingMode mode, int size) {
        // The asset is changed in place between frames, so the pipeline has to rebuild its table
        // when the mode or the size differs from the last frame's.
        pipeline.m_ColorGradingMode = mode;
        pipeline.m_ColorGradingLutSize = size;
        std::vector<int> greens;
        const Bitmap picture = DrawFrame();
        for (int x = 0; x < 8; ++x)
            greens.push_back(picture.PixelAt(x, 4).g);
        return greens;
    };
    const std::vector<int> high32 = row(ColorGradingMode::HighDynamicRange, 32);
    const std::vector<int> high16 = row(ColorGradingMode::HighDynamicRange, 16);
    const std::vector<int> low32 = row(ColorGradingMode::LowDynamicRange, 32);
    for (int x = 0; x < 8; ++x) {
        SCOPED_TRACE(x);
        const float grey = 0.5f * static_cast<float>(x);
        EXPECT_NEAR(high32[x], filmic(contrast(grey)) * 255, 3);
        // A table of 16 steps is coarser than one of 32, and so gets twice the tolerance.
        EXPECT_NEAR(high16[x], filmic(contrast(grey)) * 255, 6);
        EXPECT_NEAR(low32[x], std::min(contrast(filmic(grey)), 1.0f) * 255, 3);
    }
    // The two sizes must differ somewhere, or the size setting would have had no effect.
    EXPECT_NE(high16, high32);
    // The brightest grey, 3.5, comes out near 236 in the high range and near 166 in the low one.
    EXPECT_LT(low32[7], high32[7] - 20);
}

class DepthOfFieldPipeline : public Pipeline {
protected:
    // The base class has already made its camera for a side of 8, so it is moved to the middle of
    // the 16-unit view and its half height doubled.
    DepthOfFieldPipeline() : Pipeline(16) {
        camera->GetTransform()->SetPosition({8, 8, -10});
        camera->orthographicSize = 8;
    }

    /// Stripes in focus on the left and far off on the right, and a field sharp from 10 to 20 units away.
    FastDepthOfField& AddField() {
        // From the camera at z = -10, the left stripes are 5 units away, nearer than the start of
        // the blur at 10. The right ones are 50 away, far beyond its end at 20. Eight texels over
        // eight units make one column a pixel.
        AddQuad({0, 0, 8, 16}, Stripes(), -5);
        AddQuad({8, 0, 8, 16}, Stripes(), 40);
        camera->postProcessing = true;
        auto& field = profile->Add<FastDepthOfField>(true);
        field.start.SetValue(10);
        field.end.SetValue(20);
        field.maxRadius.SetValue(3);
        AddVolume(profile);
        // The field belongs to the profile, which the fixture keeps, so the reference stays good
        // for the whole test.
        return field;
    }

    Ref<VolumeProfile> profile = MakeRef<VolumeProfile>();
};

TEST_F(DepthOfFieldPipeline, BlursTheFarBackgroundAndNotTheFocus) {
    FastDepthOfField& field = AddField();

    const auto contrast = [](const Bitmap& picture, int from) {
        int most = 0;
        // Seven steps compare the eight columns of one half with each other and leave out the
        // border between the halves.
        for (int x = from; x < from + 7; ++x)
            most = std::max(most, std::abs(picture.PixelAt(x, 8).g - picture.PixelAt(x + 1, 8).g));
        return most;
    };
    const Bitmap picture = DrawFrame();
    EXPECT_GT(contrast(picture, 0), 240);
    EXPECT_LT(contrast(picture, 8), 120);

    // The right half regains its full contrast, so it was the field that blurred it.
    field.active = false;
    EXPECT_GT(contrast(DrawFrame(), 8), 240);
}

TEST_F(DepthOfFieldPipeline, EachQualityBlursTheBackgroundWithItsOwnTapsAndKeepsTheFocus) {
    AddField();

    const auto half = [](const Bitmap& picture, int from) {
        std::vector<int> greens;
        for (int x = from; x < from + 8; ++x)
            greens.push_back(picture.PixelAt(x, 8).g);
        return greens;
    };
    std::vector<Bitmap> pictures;
    for (const int quality : {2, 1, 0}) {
        // The quality is a static setting shared by all fields. It is set back to 2 after the
        // loop, so that later tests aren't drawn with the last value tried.
        FastDepthOfField::quality = quality;
        pictures.push_back(DrawFrame());
    }
    FastDepthOfField::quality = 2;
    for (std::size_t a = 0; a < pictures.size(); ++a)
        for (std::size_t b = a + 1; b < pictures.size(); ++b) {
            SCOPED_TRACE(testing::Message() << "qualities " << 2 - a << " and " << 2 - b);
            // The pictures are stored from quality 2 down to 0, so index a stands for quality 2 -
            // a. The sharp left half must match to the last value, while the blurred right half
            // must differ between any two.
            EXPECT_EQ(half(pictures[a], 0), half(pictures[b], 0));
            EXPECT_NE(half(pictures[a], 8), half(pictures[b], 8));
        }
}

TEST_F(DepthOfFieldPipeline, BloomSpreadsOnlyWhatIsBrighterThanTheThreshold) {
    // The bright square covers x and y from 6 to 10, so pixel (5, 8) is just outside its left
    // edge. The grey one fills pixel (0, 0) alone.
    AddQuad({6, 6, 4, 4}, Color(3, 3, 3, 1));
    AddQuad({0, 0, 1, 1}, Color(0.5f, 0.5f, 0.5f, 1));
    camera->postProcessing = true;
    // A local profile that hides the fixture's own; AddField isn't called here, so no depth of
    // field mixes into the glow.
    const auto profile = MakeRef<VolumeProfile>();
    auto& bloom = profile->Add<Bloom>(true);
    bloom.intensity.SetValue(1);
    bloom.threshold.SetValue(1);
    bloom.scatter.SetValue(0);
    AddVolume(profile);

    // Beside the bright square there is a glow; beside the grey one, below the threshold, there is none.
    const Bitmap glowing = DrawFrame();
    EXPECT_GT(glowing.PixelAt(5, 8).r, 40);
    EXPECT_EQ(glowing.PixelAt(1, 0).r, 0);
    EXPECT_NEAR(glowing.PixelAt(0, 0).r, 128, 2);
    bloom.intensity.SetValue(0);
    // With no intensity the pixel beside the square is black, so the light found there before was
    // the bloom's.
    EXPECT_EQ(DrawFrame().PixelAt(5, 8).r, 0);
}

}  // namespace
}  // namespace velk::test
