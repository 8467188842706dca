/*
 * Checks that the rows of the pipeline page reach the rendering itself, not just the settings. The
 * scene is built so that the settings under test have something to act on, such as bright light,
 * slanted edges, fine stripes, shadows and many small draws. The test uses one control after
 * another, draws the game without the overlay each time and compares the frame and its draw count
 * with those of the step before. Because the settings add up, the order of the steps is part of
 * the test.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "base/math/scalar.h"
#include "base/text/format.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/light_probes.h"
#include "runtime/graphics/post_processing/post_effects.h"
#include "runtime/graphics/post_processing/volume.h"
#include "runtime/scene/transform.h"
#include "tests/tools/debug/overlay/overlay_fixture.h"

namespace velk::Orsk::Debugger::test {
namespace {

// Tall enough for all 37 rows of the page.
constexpr int WIDTH = 1280, HEIGHT = 2000;

// `center` is in world units and `side` is the edge length, since the mesh is scaled by it. The
// renderer is returned so that callers can turn it or change its probe usage.
Ref<MeshRenderer> AddQuad(Vector3 center, float side, const Ref<Material>& material) {
    const auto quad = SceneObject::Create("Quad")->AddComponent<MeshRenderer>();
    quad->GetTransform()->SetPosition(center);
    quad->GetTransform()->SetLocalScale({side, side, 1});
    quad->mesh = Mesh::Quad();
    quad->SetMaterial(material);
    return quad;
}

// Without a texture the quad has the plain colour; with one, white leaves the texture's colours as
// they are.
Ref<Material> Unlit(Color color, const Ref<Texture>& texture = {}) {
    const auto material = MakeRef<Material>(Shader::Find("Unlit"));
    material->SetColor("_Color", color);
    if (texture)
        material->SetTexture("_MainTex", texture);
    return material;
}

/// Shows one of the camera's textures, scaled, at each pixel's place.
Ref<Material> Probe(std::string_view texture, float scale) {
    // Doubled braces come out of `Format` as single ones. `std::to_string` writes the scale with a
    // decimal point, as in 0.050000, so it is a float literal in the shader like the two sizes
    // with their ".0". The transparent mark matters because the picture of the opaque objects must
    // exist before a probe can read it.
    return MakeRef<Material>(MakeRef<Shader>("Probe", Format(R"(//! transparent
#ifdef FRAGMENT
uniform sampler2D {0};
vec4 Shade() {{ return vec4(texture({0}, gl_FragCoord.xy / vec2({1}.0, {2}.0)).rgb * {3}, 1.0); }}
#endif
)",
                                                             texture, WIDTH, HEIGHT, std::to_string(scale))));
}

/// The scene lies left of the overlay's menu: a light four times white behind tone mapping, a tilted square, and
/// probes of the camera's depth and of its opaque picture over stripes a pixel wide.
class PipelineTargetRows : public OverlayFixture<> {
protected:
    PipelineTargetRows() {
        Screen::SetResolution(WIDTH, HEIGHT, false);
        const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({0, 0, -10});
        // As wide a view as a screen of half the height would show at 60 degrees.
        camera->fieldOfView = 2 * std::atan(2 * std::tan(30 * Math::DEG_TO_RAD)) * Math::RAD_TO_DEG;
        camera->postProcessing = true;
        // An exposure of -1 halves the light before tone mapping. The square of brightness 4
        // arrives as 2 in an HDR target, but as 0.5 from one that clamps at 1, so the HDR row
        // changes the frame.
        const auto profile = MakeRef<VolumeProfile>();
        profile->Add<Tonemapping>(true).mode.SetValue(TonemappingMode::Neutral);
        profile->Add<ColorAdjustments>().postExposure.Override(-1);
        SceneObject::Create("Volume")->AddComponent<Volume>()->profile = profile;

        AddQuad({-6, 3.5f, 0}, 1, Unlit(Color(4, 4, 4, 1)));
        AddQuad({-4.5f, 3.5f, 0}, 1, Unlit(Color(0.5f, 0.5f, 0.5f, 1)));
        // Smaller than the grey square and one unit nearer to the camera, so it lies inside it.
        // The scale of 0.05 darkens the sampled depth.
        AddQuad({-4.5f, 3.5f, -1}, 0.6f, Probe("_CameraDepthTexture", 0.05f));
        // Turned by 30 degrees, so its edges cross the pixel grid at a slant, where anti-aliasing
        // shows.
        AddQuad({-5.5f, 0, 0}, 1.5f, Unlit(Color::White()))->GetTransform()->SetLocalEulerAngles({0, 0, 30});
        // At 10 units from the camera the 2000 rows cover 4 * 10 * tan(30) = 23.1 units, about
        // 86.6 pixels to a unit. A side of 0.74 is then 64 pixels, one for each texel. Stripes
        // this fine blur as soon as the opaque picture is downsampled.
        const auto stripes = MakeRef<Texture2D>(64, 1);
        for (int x = 0; x < 64; ++x)
            stripes->SetPixel(x, 0, x % 2 ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1));
        stripes->filterMode = FilterMode::Point;
        stripes->Apply();
        AddQuad({-5.5f, -3, 0}, 0.74f, Unlit(Color::White(), stripes));
        AddQuad({-5.5f, -3, -1}, 0.5f, Probe("_CameraOpaqueTexture", 1));
        // The bar must have been drawn once before it can be clicked. The constructor leaves the
        // pipeline page open for the tests.
        frames.Step();
        Click(BarText());
        Click("Pipeline管线调试");
    }

    /// The game's frame without the overlay.
    Bitmap SceneFrame() {
        manager->SetEnabled(false);
        const Bitmap picture = DrawFrame();
        manager->SetEnabled(true);
        // The overlay must be drawn again, with its labels, before the next control can be found
        // by its text.
        frames.StepFrames(2);
        return picture;
    }
};

/// Besides: a lit wall with a square before it that the sun shadows, a lamp, probes that saw half the sun, and a
/// row of small squares of one material.
class PipelineRows : public PipelineTargetRows {
protected:
    PipelineRows() {
        const auto sun = SceneObject::Create("Sun")->AddComponent<Light>();
        sun->type = LightType::Directional;
        sun->shadows = LightShadows::Soft;
        // The light travels 0.4 right and 0.3 down for each unit of depth. The small square at
        // (-3.3, 2.3, 1) therefore throws its shadow to (-2.9, 2.0) on the wall at z = 2, close to
        // the wall's centre.
        sun->GetTransform()->SetRotation(Quaternion::LookRotation(Vector3(0.4f, -0.3f, 1).Normalized()));
        const auto lit = MakeRef<Material>(Shader::Find("Standard"));
        AddQuad({-3, 2, 2}, 3, lit);
        AddQuad({-3.3f, 2.3f, 1}, 0.8f, lit);
        const auto lamp = SceneObject::Create("Lamp")->AddComponent<Light>();
        // Blue, and 0.8 units in front of the wall, so its part in the lighting is easy to tell
        // from the sun's.
        lamp->color = Color(0, 0, 1, 1);
        lamp->intensity = 3;
        lamp->GetTransform()->SetPosition({-2.2f, 1.2f, 1.2f});
        // One probe at the wall's centre with an occlusion of a half gives the mixed light row
        // something to switch off.
        LightProbes::scene = MakeRef<LightProbes>(std::vector<Vector3>{{-3, 2, 2}});
        LightProbes::scene->SetOcclusion(std::vector<Vector4>{{0.5f, 0.5f, 0.5f, 0.5f}});
        const auto small = Unlit(Color(0, 1, 1, 1));
        // The squares are 0.08 wide at a step of 0.1, so they do not touch. They share one
        // material and take no light probes, which leaves nothing but their place to tell them
        // apart and lets them be drawn in batches.
        for (int i = 0; i < 20; ++i)
            AddQuad({-3.8f + 0.1f * static_cast<float>(i), -2, 0}, 0.08f, small)->lightProbeUsage =
                LightProbeUsage::Off;
        frames.Step();
    }
};

TEST_F(PipelineRows, EachControlButTerrainHolesChangesTheFrameOrItsDrawCount) {
    Bitmap before = SceneFrame();
    std::int64_t draws = 0;
    // Compares with the previous step, not with the start, and then makes the new frame the next
    // reference. The count begins after `use()`, so the frames run for the click stay out of it.
    // Either difference is enough, because batching can change the number of draws without
    // changing a pixel.
    const auto changes = [&](const std::function<void()>& use, const char* what) {
        use();
        const std::int64_t from = GraphicsDevice::Current().DrawCalls();
        const Bitmap after = SceneFrame();
        const std::int64_t drawn = GraphicsDevice::Current().DrawCalls() - from;
        EXPECT_TRUE(after.pixels != before.pixels || drawn != draws) << what;
        before = after;
        draws = drawn;
    };
    {
        // The starting count is taken like the later ones, over one whole `SceneFrame`.
        const std::int64_t from = GraphicsDevice::Current().DrawCalls();
        SceneFrame();
        draws = GraphicsDevice::Current().DrawCalls() - from;
    }
    changes([&] { Click("Depth Texture【已关闭】"); }, "the depth texture");
    EXPECT_TRUE(normal->m_RequireDepthTexture);
    changes([&] { Click("Opaque Texture【已关闭】"); }, "the opaque texture");
    // Has an effect only while the opaque texture is on, so it follows that row.
    changes([&] { Click("Opaque Downsamp _2xBilinear|None"); }, "its downsampling");
    changes([&] { Click("HDR【已开启】"); }, "HDR");
    EXPECT_FALSE(normal->m_SupportsHDR);
    changes([&] { DragSliderAfter("RenderScale 1", 0.1f); }, "the render scale");
    EXPECT_LT(normal->m_RenderScale, 0.5f);
    // The drag leaves a value not known in advance, so the label is built from the setting itself.
    changes([&] { DragSliderAfter(Format("RenderScale {0}", normal->m_RenderScale), 0.5f); }, "the render scale");
    // Back on before the grading rows further down, since high-range grading needs an HDR target.
    changes([&] { Click("HDR【已关闭】"); }, "HDR");
    changes([&] { Click("MSAA Disabled|_4X"); }, "MSAA");
    changes([&] { Click("Mixed Light【已开启】"); }, "mixed lighting");
    changes([&] { Click("SoftShadows【已关闭】"); }, "soft shadows");
    changes([&] { Click("Main ShadowResolution _2048|512"); }, "the shadow map's resolution");
    changes([&] { Click("Cascades Mode NoCascades|FourCascades"); }, "the cascades");
    changes([&] { Click("Add L Mode PerPixel|PerVertex"); }, "per-vertex lights");
    changes([&] { Click("Add L Mode PerVertex|Disabled"); }, "no additional lights");
    // Additional lights have to be on again, or the per-object limit below would have no lamp to
    // remove.
    changes([&] { Click("Add L Mode Disabled|PerPixel"); }, "per-pixel lights");
    changes([&] { DragSliderAfter("Per Obj Limit 4", 0); }, "the per-object limit");
    EXPECT_EQ(normal->m_AdditionalLightsPerObjectLimit, 0);
    // The wall is 12 units from the camera, so a short distance leaves its shadow out; the next
    // drag brings it back.
    changes([&] { DragSliderAfter("ShadowDistance 50", 0.02f); }, "the shadow distance");
    changes([&] { DragSliderAfter(Format("ShadowDistance {0}", normal->m_ShadowDistance), 0.5f); },
            "the shadow distance");
    // Comes after the rows for softness, resolution, cascades and distance, which would change
    // nothing once the main light casts no shadows.
    changes([&] { Click("Main Cast Shadows【已开启】"); }, "main-light shadows");
    changes([&] { Click("GradingMode LowDynamicRange|HighDynamicRange"); }, "the grading mode");
    changes([&] { Click("Lut Size 32|16"); }, "the LUT's size");
    // Not checked by itself: while the batcher is on it takes precedence, and dynamic batching
    // takes over once the batcher is switched off in the next step. Switching that off as well
    // then leaves the small squares to separate draws.
    Click("Dynamic Batch【已关闭】");
    changes([&] { Click("Pipeline Batcher【已开启】"); }, "the batcher");
    changes([&] { Click("Dynamic Batch【已开启】"); }, "dynamic batching");
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

}  // namespace
}  // namespace velk::Orsk::Debugger::test
