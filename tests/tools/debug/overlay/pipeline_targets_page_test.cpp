#include <gmock/gmock.h>

#include "base/text/format.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/post_processing/post_effects.h"
#include "runtime/graphics/post_processing/volume.h"
#include "runtime/scene/transform.h"
#include "tests/tools/debug/overlay/overlay_fixture.h"

namespace velk::Orsk::Debugger::test {
namespace {

constexpr int WIDTH = 1280, HEIGHT = 1000;

Ref<MeshRenderer> AddQuad(Vector3 center, float side, const Ref<Material>& material) {
    const auto quad = SceneObject::Create("Quad")->AddComponent<MeshRenderer>();
    quad->GetTransform()->SetPosition(center);
    quad->GetTransform()->SetLocalScale({side, side, 1});
    quad->mesh = Mesh::Quad();
    quad->SetMaterial(material);
    return quad;
}

Ref<Material> Unlit(Color color, const Ref<Texture>& texture = {}) {
    const auto material = MakeRef<Material>(Shader::Find("Unlit"));
    material->SetColor("_Color", color);
    if (texture)
        material->SetTexture("_MainTex", texture);
    return material;
}

/// Shows one of the camera's textures, scaled, at each pixel's place.
Ref<Material> Probe(std::string_view texture, float scale) {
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
        camera->postProcessing = true;
        const auto profile = MakeRef<VolumeProfile>();
        profile->Add<Tonemapping>(true).mode.SetValue(TonemappingMode::Neutral);
        profile->Add<ColorAdjustments>().postExposure.Override(-1);
        SceneObject::Create("Volume")->AddComponent<Volume>()->profile = profile;

        AddQuad({-6, 3.5f, 0}, 1, Unlit(Color(4, 4, 4, 1)));
        AddQuad({-4.5f, 3.5f, 0}, 1, Unlit(Color(0.5f, 0.5f, 0.5f, 1)));
        AddQuad({-4.5f, 3.5f, -1}, 0.6f, Probe("_CameraDepthTexture", 0.05f));
        AddQuad({-5.5f, 0, 0}, 1.5f, Unlit(Color::White()))->GetTransform()->SetLocalEulerAngles({0, 0, 30});
        const auto stripes = MakeRef<Texture2D>(64, 1);
        for (int x = 0; x < 64; ++x)
            stripes->SetPixel(x, 0, x % 2 ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1));
        stripes->filterMode = FilterMode::Point;
        stripes->Apply();
        AddQuad({-5.5f, -3, 0}, 0.74f, Unlit(Color::White(), stripes));
        AddQuad({-5.5f, -3, -1}, 0.5f, Probe("_CameraOpaqueTexture", 1));
        frames.Step();
        Click(BarText());
        Click("Pipeline管线调试");
    }

    /// The game's frame without the overlay.
    Bitmap SceneFrame() {
        manager->SetEnabled(false);
        const Bitmap picture = DrawFrame();
        manager->SetEnabled(true);
        frames.StepFrames(2);
        return picture;
    }
};

TEST_F(PipelineTargetRows, EachCameraTargetControlButMsaaChangesTheFrame) {
    Bitmap before = SceneFrame();
    const auto changes = [&](const std::function<void()>& use, const char* what) {
        use();
        const Bitmap after = SceneFrame();
        EXPECT_TRUE(after.pixels != before.pixels) << what;
        before = after;
    };
    changes([&] { Click("Depth Texture【已关闭】"); }, "the depth texture");
    EXPECT_TRUE(normal->m_RequireDepthTexture);
    changes([&] { Click("Opaque Texture【已关闭】"); }, "the opaque texture");
    changes([&] { Click("Opaque Downsamp _2xBilinear|None"); }, "its downsampling");
    changes([&] { Click("HDR【已开启】"); }, "HDR");
    EXPECT_FALSE(normal->m_SupportsHDR);
    changes([&] { DragSliderAfter("RenderScale 1", 0.1f); }, "the render scale");
    EXPECT_LT(normal->m_RenderScale, 0.5f);
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

}  // namespace
}  // namespace velk::Orsk::Debugger::test
