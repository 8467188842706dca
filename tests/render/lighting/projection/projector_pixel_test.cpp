/*
 * Throws checker pictures down on a grey ground, draws it from straight above and reads single
 * pixels back as colour letters to find where each picture lands. The fixture registers the
 * projector feature with the render pipeline, builds two cameras and three projectors, and takes
 * the feature out again when it goes. Each test draws two frames and reads the second; the second
 * camera's picture is then read from its own render texture. One test keeps the stencil, the other
 * turns it off to show what it holds back.
 */
#include "base/io/file.h"
#include "render/lighting/projection/projector_renderer_pass.h"
#include "render/lighting/projection/projector_tarn.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

using Projection::Pipeline::ProjectorRendererFeature;
using Projection::Pipeline::ProjectorTARN;

// The picture's side in pixels: with 16 units in view, 4 pixels to a unit.
constexpr int SIDE = 64;

/// A red and blue checker (yellow and magenta when `warm`), four squares a side across the projector's frustum;
/// `clipped` draws nothing outside it.
Ref<Material> Checker(bool clipped, bool warm = false) {
    const char* name = clipped ? "Test/ClippedChecker" : warm ? "Test/WarmChecker" : "Test/Checker";
    const char* colors = warm ? "vec4(1.0, 1.0, 0.0, 1.0) : vec4(1.0, 0.0, 1.0, 1.0)"
                              : "vec4(1.0, 0.0, 0.0, 1.0) : vec4(0.0, 0.0, 1.0, 1.0)";
    // The parity of the column plus the row picks the colour: uv (0.3, 0.1) gives 1 + 0 and the
    // first colour, (0.1, 0.1) gives 0 and the second. Without PROJECTOR_PASS_ON the result is
    // plain green, which Checkered turns down, so a draw outside the projector pass can't be taken
    // for a checker.
    const auto shader = MakeRef<Shader>(name, std::string(R"(
#ifdef FRAGMENT
uniform mat4 _ProjectorWorldToUV;
vec4 Shade() {
#ifdef PROJECTOR_PASS_ON
    vec4 uv = _ProjectorWorldToUV * vec4(v_world, 1.0);
    uv.xy /= uv.w;
)") + (clipped ? "    if (any(lessThan(uv.xy, vec2(0.0))) || any(greaterThan(uv.xy, vec2(1.0)))) discard;\n" : "") +
                                                  R"(
    return mod(floor(uv.x * 4.0) + floor(uv.y * 4.0), 2.0) > 0.5 ? )" +
                                                  colors + R"(;
#else
    return vec4(0.0, 1.0, 0.0, 1.0);
#endif
}
#endif
)");
    return MakeRef<Material>(shader);
}

/// Marks what the frustum covers on screen in the stencil bit that the projector gives it.
Ref<Material> FrustumStencil() {
    return MakeRef<Material>(Shader::Find("Projector/FrustumStencil"));
}

/// A grey ground 16 units across seen from straight above by two cameras, and three projectors over it: two boxes
/// with unclipped checkers held to their frustum by the stencil, and a pyramid with a clipped one on layer 12.
class ProjectorPixels : public PixelTest {
protected:
    ProjectorPixels() : PixelTest(SIDE) {
        // The registration is static and outlasts the fixture, so the destructor has to undo it or
        // later tests would draw with this feature too.
        RenderPipeline::AddFeature(feature);
        first = MakeCamera("First", 0);
        second = MakeCamera("Second", 1);
        second->targetTexture = MakeRef<RenderTexture>(RenderTextureDescriptor{SIDE, SIDE, 24});
        // Leaves out layer 12, the pyramid's, so the points under the pyramid are expected in the
        // first picture and not in this one.
        second->cullingMask = ~(1u << 12);
        const auto ground = SceneObject::Create("Ground")->AddComponent<MeshRenderer>();
        ground->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
        ground->GetTransform()->SetLocalScale({16, 16, 1});
        ground->mesh = Mesh::Quad();
        const auto grey = MakeRef<Material>(Shader::Find("Unlit"));
        grey->SetColor("_Color", {0.5f, 0.5f, 0.5f, 1});
        ground->SetMaterial(grey);

        const Ref<Material> stencil = FrustumStencil();
        // Half size 2 round x = -4 covers x from -6 to -2 and z from -2 to 2; the right box
        // mirrors it. Their events differ, so the two are drawn in separate passes, the left one
        // first.
        left = AddProjector({-4, 5, 0}, true, 2, Checker(false), stencil, RenderPassEvent::AfterOpaque);
        right = AddProjector({4, 5, 0}, true, 2, Checker(false, true), stencil, RenderPassEvent::BeforeTransparent);
        ahead = AddProjector({0, 5, 4}, false, 1, Checker(true), {}, RenderPassEvent::AfterOpaque);
        ahead->GetSceneObject()->SetLayer(12);
        // A full angle: from 5 units up the pyramid reaches 5 * tan(15°), about 1.34 units, to
        // each side of (0, 4) on the ground. So (0.8, 4.8) is inside it and (0, 6) is not.
        ahead->fieldOfView = 30;
    }
    ~ProjectorPixels() override { RenderPipeline::RemoveFeature(feature); }

    static Ref<Camera> MakeCamera(const char* name, float depth) {
        const Ref<Camera> camera = SceneObject::Create(name)->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({0, 10, 0});
        camera->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
        camera->orthographic = true;
        // Half the height in view, so the square picture spans -8 to 8 on both axes, just the
        // ground. At relies on this.
        camera->orthographicSize = 8;
        camera->depth = depth;
        return camera;
    }

    static Ref<ProjectorTARN> AddProjector(Vector3 at, bool orthographic, float size, Ref<Material> material,
                                           Ref<Material> stencil, RenderPassEvent event) {
        const Ref<SceneObject> object = SceneObject::Create("Projector");
        // Inactive until the fields are set, so that the projector starts with its final shape,
        // material and event.
        object->SetActive(false);
        object->GetTransform()->SetPosition(at);
        object->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
        const Ref<ProjectorTARN> projector = object->AddComponent<ProjectorTARN>();
        projector->orthographic = orthographic;
        projector->orthographicSize = size;
        projector->farClipPlane = 10;
        projector->material = std::move(material);
        projector->SetStencilPassMaterial(std::move(stencil));
        projector->m_renderPassEvent = event;
        object->SetActive(true);
        return projector;
    }

    /// The letter of the pixel above a point of the ground.
    static char At(const Bitmap& picture, float x, float z) {
        // Maps -8..8 to 0..64: x = -4 is column 16. A coordinate of 8 would give 64, one past the
        // last pixel.
        const Color32 p = picture.PixelAt(Math::ToInt((x + 8) / 16 * SIDE), Math::ToInt((z + 8) / 16 * SIDE));
        // Grey goes first: at about half of 255 it sits on the threshold of 127 used below and
        // could be read as black or as white.
        if (p.r > 100 && p.r < 160 && p.g > 100 && p.g < 160)
            return '-';
        // One bit a channel, red 1, green 2 and blue 4, indexes the letters: yellow is 1 + 2 = 3,
        // 'y', and magenta is 1 + 4 = 5, 'm'.
        return ".rgybmcw"[(p.r > 127) | (p.g > 127) << 1 | (p.b > 127) << 2];
    }

    static bool Checkered(char c) { return c == 'r' || c == 'b' || c == 'y' || c == 'm'; }

    std::shared_ptr<ProjectorRendererFeature> feature = std::make_shared<ProjectorRendererFeature>();
    Ref<Camera> first, second;
    Ref<ProjectorTARN> left, right, ahead;
};

TEST_F(ProjectorPixels, ShowTheCheckerOnlyInsideEachFrustumAndOnlyForTheirCameras) {
    DrawFrame();
    const Bitmap picture = DrawFrame();
    const Bitmap other = GraphicsDevice::Current().ReadPixels(second->targetTexture, {0, 0, SIDE, SIDE});
    struct Point {
        float x, z;
        bool inFirst, inSecond;
    };
    for (const Point& p : {Point{-4, 0, true, true}, Point{-5.5f, 1.5f, true, true}, Point{4, 0, true, true},
                           Point{3, -1.5f, true, true}, Point{0, 4, true, false}, Point{0.8f, 4.8f, true, false},
                           Point{-4, 2.5f, false, false}, Point{-6.5f, 0, false, false}, Point{6.5f, 0, false, false},
                           Point{0, 0, false, false}, Point{0, 6, false, false}, Point{0, -6, false, false}}) {
        SCOPED_TRACE(testing::Message() << p.x << " " << p.z);
        EXPECT_EQ(Checkered(At(picture, p.x, p.z)), p.inFirst) << At(picture, p.x, p.z);
        EXPECT_EQ(Checkered(At(other, p.x, p.z)), p.inSecond) << At(other, p.x, p.z);
        // Outside the frustums not being a checker isn't enough: the shader's green would pass for
        // that, so the ground's own grey is asked for.
        if (!p.inFirst) {
            EXPECT_EQ(At(picture, p.x, p.z), '-');
        }
    }
    // Both boxes share one stencil bit, and the left one's receivers clear it as they are drawn, so the right one's
    // checker stays out of the left box.
    for (const Point& p : {Point{-4, 0}, Point{-5.5f, 1.5f}, Point{4, 0}, Point{3, -1.5f}}) {
        const char c = At(picture, p.x, p.z);
        EXPECT_EQ(c == 'y' || c == 'm', p.x > 0) << p.x << " " << p.z << " " << c;
    }
    // The checker's squares run across each frustum: 1 unit each under the boxes.
    EXPECT_NE(At(picture, -4.5f, -0.5f), At(picture, -3.5f, -0.5f));
    // One unit along x changes the column and flips the colour; one unit along z as well flips it
    // back. This holds whichever way the picture is turned.
    EXPECT_EQ(At(picture, -4.5f, -0.5f), At(picture, -3.5f, 0.5f));

    // EXPECT failures don't end the test, so the two pictures are written for a failing run as
    // well.
    if (const char* folder = std::getenv("VELK_PICTURE_FOLDER"))
        File::Replace(std::string(folder) + "/projectors.png", SideBySide(picture, other).EncodePng());
}

TEST_F(ProjectorPixels, WithoutAStencilBitTheBoxesCoverEveryReceiver) {
    // With no bit to mark the frustum, nothing holds the unclipped checkers in, and they colour
    // the whole ground, even at (7, -7), which lies outside the three frustums.
    feature->m_stencilMask = 0;
    DrawFrame();
    const Bitmap picture = DrawFrame();
    EXPECT_TRUE(Checkered(At(picture, -4, 0)));
    EXPECT_TRUE(Checkered(At(picture, 0, 0)));
    EXPECT_TRUE(Checkered(At(picture, 7, -7)));
}

}  // namespace
}  // namespace velk::test
