#include "base/text/format.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "runtime/graphics/post_processing/post_effects.h"
#include "runtime/graphics/post_processing/volume.h"
#include "runtime/graphics/quality_settings.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

constexpr Color RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1};

Ref<MeshRenderer> AddQuad(Vector3 center, Vector2 size, const Ref<Material>& material) {
    const auto quad = SceneObject::Create("Quad")->AddComponent<MeshRenderer>();
    quad->GetTransform()->SetPosition(center);
    quad->GetTransform()->SetLocalScale({size.x, size.y, 1});
    quad->mesh = Mesh::Quad();
    quad->SetMaterial(material);
    return quad;
}

Ref<Material> Unlit(Color color) {
    const auto material = MakeRef<Material>(Shader::Find("Unlit"));
    material->SetColor("_Color", color);
    return material;
}

/// Shows, over what is drawn, one of the camera's textures at the pixel's place on a screen of `side` pixels.
Ref<Material> Probe(std::string_view texture, int side, float scale = 1) {
    return MakeRef<Material>(MakeRef<Shader>("Probe", Format(R"(//! transparent
#ifdef FRAGMENT
uniform sampler2D {0};
vec4 Shade() {{ return vec4(texture({0}, gl_FragCoord.xy / {1}.0).rgb * {2}, 1.0); }}
#endif
)",
                                                             texture, side, std::to_string(scale))));
}

/// The camera shows x and y from 0 to `side`, one unit a pixel, under the standard pipeline asset.
class CameraTargets : public PixelTest {
protected:
    explicit CameraTargets(int side = 8) : PixelTest(side) {
        RenderPipelineAsset::current = asset;
        camera->GetTransform()->SetPosition({side / 2.0f, side / 2.0f, -10});
        camera->orthographic = true;
        camera->orthographicSize = side / 2.0f;
    }

    void TearDown() override {
        EXPECT_THAT(log.errors, testing::IsEmpty());
        RenderPipelineAsset::current = nullptr;
        PixelTest::TearDown();
    }

    Ref<RenderPipelineAsset> asset = MakeRef<RenderPipelineAsset>();
    Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
};

/// Pixels that are neither background nor the shape: the blend along an edge.
int EdgeBlends(const Bitmap& picture) {
    int count = 0;
    for (const Color32 pixel : picture.pixels)
        count += pixel.r > 40 && pixel.r < 215;
    return count;
}

TEST_F(CameraTargets, AMultisampledTargetSoftensADiagonalEdgeAndThePoolKeepsItForItsCount) {
    Screen::Width = Screen::Height = 16;
    const auto diagonal = AddQuad({4, 4, 0}, {4, 4}, Unlit(Color::White()));
    diagonal->GetTransform()->SetLocalEulerAngles({0, 0, 30});
    RenderTextureDescriptor descriptor{8, 8};
    descriptor.msaaSamples = 4;
    const Ref<RenderTexture> multisampled = RenderTexture::GetTemporary(descriptor);
    EXPECT_EQ(multisampled->AntiAliasing(), 4);
    RenderTexture::ReleaseTemporary(multisampled);
    EXPECT_NE(RenderTexture::GetTemporary(8, 8), multisampled);
    EXPECT_NE(RenderTexture::GetTemporary(RenderTextureDescriptor{8, 8}), multisampled);
    EXPECT_EQ(RenderTexture::GetTemporary(descriptor), multisampled);

    // Read back, sampled, or copied straight to the screen, it shows its averaged picture; a plain one does not.
    const Ref<RenderTexture> plain = MakeRef<RenderTexture>(8, 8);
    for (const Ref<RenderTexture>& target : {plain, multisampled}) {
        SCOPED_TRACE(target->AntiAliasing());
        camera->targetTexture = target;
        DrawFrame();
        const bool soft = target->AntiAliasing() > 1;
        EXPECT_EQ(EdgeBlends(GraphicsDevice::Current().ReadPixels(target, {0, 0, 8, 8})) > 0, soft);
        const auto sampled = MakeRef<RenderTexture>(8, 8), copied = MakeRef<RenderTexture>(8, 8);
        GraphicsDevice::Current().Blit(target, sampled);
        CommandBuffer copy;
        copy.Blit(RenderTargetId(target), RenderTargetId(copied));
        GraphicsDevice::Current().Execute(copy);
        for (const Ref<RenderTexture>& result : {sampled, copied})
            EXPECT_EQ(EdgeBlends(GraphicsDevice::Current().ReadPixels(result, {0, 0, 8, 8})) > 0, soft);
    }
}

TEST_F(CameraTargets, ACameraThatClearsForTheScreenDrawsWithThePipelinesSamplesResolvedBeforePostProcessing) {
    const auto diagonal = AddQuad({4, 4, 0}, {4, 4}, Unlit(Color::White()));
    diagonal->GetTransform()->SetLocalEulerAngles({0, 0, 30});
    EXPECT_EQ(EdgeBlends(DrawFrame()), 0);
    asset->m_MSAA = MsaaQuality::_4x;
    for (const bool post : {false, true}) {
        SCOPED_TRACE(post);
        camera->postProcessing = post;
        EXPECT_GT(EdgeBlends(DrawFrame()), 0);
    }
    // One that draws over what is there keeps to the screen's one sample.
    camera->clearMode = ClearMode::Depth;
    camera->postProcessing = false;
    EXPECT_EQ(EdgeBlends(DrawFrame()), 0);

    camera->clearMode = ClearMode::Color;
    asset->m_MSAA = static_cast<MsaaQuality>(64);
    const int most = GraphicsDevice::Current().MaxSamples(RenderTextureFormat::Default);
    DrawFrame();
    EXPECT_GT(EdgeBlends(DrawFrame()), 0);
    EXPECT_THAT(log.warnings,
                testing::ElementsAre(Format(
                    "MSAA of 64 samples is more than the graphics driver offers; cameras draw with {0}.", most)));
}

TEST_F(CameraTargets, HdrKeepsALightAboveWhiteUntilToneMapping) {
    AddQuad({4, 4, 0}, {8, 8}, Unlit(Color(4, 4, 4, 1)));
    camera->postProcessing = true;
    const auto profile = MakeRef<VolumeProfile>();
    profile->Add<Tonemapping>(true).mode.SetValue(TonemappingMode::Neutral);
    profile->Add<ColorAdjustments>().postExposure.Override(-1);
    SceneObject::Create("Volume")->AddComponent<Volume>()->profile = profile;
    // 4 exposed down a stop is 2, which maps to 2 / 3; cut at white first, it is 1 / 2, which maps to 1 / 3.
    EXPECT_NEAR(DrawFrame().PixelAt(3, 3).r, 170, 2);
    asset->m_SupportsHDR = false;
    EXPECT_NEAR(DrawFrame().PixelAt(3, 3).r, 85, 2);
}

TEST_F(CameraTargets, TheDepthAndOpaqueTexturesAreMadeOnlyWhenAsked) {
    AddQuad({4, 4, 0}, {8, 8}, Unlit(RED));
    AddQuad({4, 6, -1}, {8, 4}, Probe("_CameraOpaqueTexture", 8));
    AddQuad({4, 2, -1}, {8, 4}, Probe("_CameraDepthTexture", 8, 0.05f));
    // A texture that is not there is white, the depth probe's a twentieth of it; the depth is the distance along
    // the view, 10 here, which the probe shows as a half.
    const Bitmap unasked = DrawFrame();
    EXPECT_EQ(Sketch(unasked), "wwwwwwww wwwwwwww wwwwwwww wwwwwwww ........ ........ ........ ........");
    EXPECT_NEAR(unasked.PixelAt(3, 1).r, 13, 2);
    for (const int asker : {0, 1}) {
        SCOPED_TRACE(asker);
        asset->m_RequireOpaqueTexture = asker == 0;
        asset->m_RequireDepthTexture = asker == 0;
        camera->opaqueTexture = asker == 1;
        camera->depthTexture = asker == 1;
        const Bitmap picture = DrawFrame();
        EXPECT_EQ(Sketch(picture).substr(0, 8), "rrrrrrrr");
        EXPECT_NEAR(picture.PixelAt(3, 1).r, 128, 2);
    }
}

TEST_F(CameraTargets, TheOpaquePictureIsDownsampledAsThePipelineSays) {
    // Red in every fourth column, green in the others.
    AddQuad({4, 4, 1}, {8, 8}, Unlit(GREEN));
    for (const float x : {0.5f, 4.5f})
        AddQuad({x, 4, 0}, {1, 8}, Unlit(RED));
    AddQuad({4, 4, -1}, {8, 8}, Probe("_CameraOpaqueTexture", 8));
    asset->m_RequireOpaqueTexture = true;
    // The first column: itself; the mean of two columns; the two middle columns of four; the mean of all four.
    for (const auto& [mode, red] : {std::pair(Downsampling::None, 255),
                                    {Downsampling::_2xBilinear, 128},
                                    {Downsampling::_4xBilinear, 0},
                                    {Downsampling::_4xBox, 64}}) {
        asset->m_OpaqueDownsampling = mode;
        EXPECT_NEAR(DrawFrame().PixelAt(0, 4).r, red, 3) << static_cast<int>(mode);
    }
}

}  // namespace
}  // namespace velk::test
