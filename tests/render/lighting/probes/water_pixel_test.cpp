#include "render/lighting/probes/ssr_renderer_feature.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/lighting.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/lit_scene.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

using Quarv::Rendering::SSRRendererFeature;

/// A pond of the water shader seen at a slant, and a red wall standing beyond it. The camera has no post-processing,
/// so its opaque picture is copied from a colour target of its own.
class WaterPicture : public PixelTest {
protected:
    WaterPicture() : PixelTest(64) {
        for (const char* name :
             {"_SSRSettings", "_SSRSettings2", "_SSRNoiseTex", "_RefProbeTex1", "_RefProbeTex2", "_RefProbeLerp"})
            Shader::Globals().Remove(name);
        Shader::SetGlobalKeyword("_REFPROBELERP_ON", false);
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition(EYE);
        camera->GetTransform()->SetRotation(Quaternion::LookRotation(Vector3(0, 0, 6) - EYE));
        camera->clearMode = ClearMode::Color;
        camera->background = {0.02f, 0.02f, 0.02f, 1};
        camera->depthTexture = camera->opaqueTexture = true;

        const auto pond = SceneObject::Create("Pond")->AddComponent<MeshRenderer>();
        pond->mesh = Mesh::Quad();
        pond->GetTransform()->SetPosition({0, 0, 6});
        pond->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
        pond->GetTransform()->SetLocalScale({20, 20, 1});
        pond->SetMaterial(MakeRef<Material>(Shader::Find("Environment/Water")));
        pond->SharedMaterial()->SetColor("_Color", {0.08f, 0.18f, 0.22f, 1});

        const auto wall = SceneObject::Create("House")->AddComponent<MeshRenderer>();
        wall->mesh = Mesh::Quad();
        wall->GetTransform()->SetPosition({0, 2, 10});
        wall->GetTransform()->SetLocalScale({6, 4, 1});
        wall->SetMaterial(MakeRef<Material>(Shader::Find("Unlit")));
        wall->SharedMaterial()->SetColor("_Color", {1, 0, 0, 1});
    }

    /// The pixel of the water where the eye sees the wall's point at `onWall` reflected.
    Color32 ReflectionOf(const Bitmap& picture, Vector3 onWall) const {
        const Vector3 image(onWall.x, -onWall.y, onWall.z);
        const float t = EYE.y / (EYE.y - image.y);
        const Vector3 screen = camera->WorldToScreenPoint(EYE + (image - EYE) * t);
        return picture.PixelAt(Math::ToInt(screen.x), Math::ToInt(screen.y));
    }

    static void SetProbes(const Ref<Texture2DArray>& first, const Ref<Texture2DArray>& second, float blend) {
        Shader::Globals().SetTexture("_RefProbeTex1", first);
        Shader::Globals().SetTexture("_RefProbeTex2", second);
        Shader::Globals().SetFloat("_RefProbeLerp", blend);
        Shader::SetGlobalKeyword("_REFPROBELERP_ON", !second.IsEmpty());
    }

    static constexpr Vector3 EYE{0, 2, -6};
    Ref<Camera> camera;
};

TEST_F(WaterPicture, ReflectsTheHouseByScreenSpaceOrByItsProbesAndBlendsTwoProbes) {
    const Vector3 onWall(0, 1, 10);
    const Color32 still = ReflectionOf(DrawFrame(), onWall);
    EXPECT_LT(still.r, 60) << "with neither, only the water's own colour";

    // Screen-space reflections with the probes off: the red wall, found in the opaque picture.
    SSRRendererFeature::ApplySettings(SSRRendererFeature::Setting{}, nullptr);
    const Color32 traced = ReflectionOf(DrawFrame(), onWall);
    EXPECT_GT(traced.r, 120);
    EXPECT_LT(traced.g, 60);
    // Above the wall's reflection the march finds only sky, and the water stays dark.
    EXPECT_LT(ReflectionOf(DrawFrame(), {0, 6, 10}).r, 60);

    // The probes with screen-space reflections off: the green probe's colour, then halfway to the blue one's, then it.
    for (const char* name : {"_SSRSettings", "_SSRSettings2"})
        Shader::Globals().Remove(name);
    const auto green = ProbeFaces({0, 255, 0, 255}), blue = ProbeFaces({0, 0, 255, 255});
    // The first probe of all fades in over the water's own colour.
    SetProbes(nullptr, green, 0.5f);
    const Color32 fadingIn = ReflectionOf(DrawFrame(), onWall);
    EXPECT_GT(fadingIn.g, still.g + 40);
    SetProbes(green, nullptr, 0);
    const Color32 first = ReflectionOf(DrawFrame(), onWall);
    EXPECT_GT(first.g, 120);
    EXPECT_LT(first.r, 60);
    SetProbes(green, blue, 0.5f);
    const Color32 halfway = ReflectionOf(DrawFrame(), onWall);
    SetProbes(green, blue, 1);
    const Color32 second = ReflectionOf(DrawFrame(), onWall);
    EXPECT_GT(second.b, 120);
    EXPECT_LT(second.g, 60);
    EXPECT_NEAR(halfway.g, (first.g + second.g) / 2, 12);
    EXPECT_NEAR(halfway.b, (first.b + second.b) / 2, 12);
    EXPECT_NEAR(fadingIn.g, (still.g + first.g) / 2, 12);
    SetProbes(nullptr, nullptr, 0);
}

}  // namespace
}  // namespace velk::test
