#include <cstdlib>

#include "base/io/file.h"
#include "runtime/animation/skinned_mesh_renderer.h"
#include "runtime/graphics/light_probes.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "tests/support/lit_scene.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

/// The test scene, drawn on a screen of 128 by 128 pixels.
class LitSceneTest : public PixelTest {
protected:
    LitSceneTest() : PixelTest(128) {}

    void TearDown() override {
        EXPECT_THAT(log.errors, testing::IsEmpty());
        // The scene's probes are a global: left behind, they would tint the next test's scene.
        LightProbes::scene = {};
        PixelTest::TearDown();
    }

    LitScene scene;
};

TEST_F(LitSceneTest, TheSphereShadowsTheGroundWhereTheSunPutsIt) {
    scene.SetFog(false);
    const Vector3 shadow = LitScene::ShadowCenter();
    // As far from the sphere's foot, on the side away from the light.
    const Vector3 foot(LitScene::SPHERE_CENTER.x, 0, LitScene::SPHERE_CENTER.z);
    const Vector3 sunlit = foot - (shadow - foot);

    const Bitmap shadowed = DrawFrame();
    scene.sun->shadows = LightShadows::None;
    const Bitmap unshadowed = DrawFrame();

    EXPECT_LT(Brightness(scene.At(shadowed, shadow)), 0.75f * Brightness(scene.At(unshadowed, shadow)));
    EXPECT_NEAR(Brightness(scene.At(shadowed, sunlit)), Brightness(scene.At(unshadowed, sunlit)), 0.02f);
    // The soft edge: a little way out from the shadow's middle is lit again.
    EXPECT_NEAR(Brightness(scene.At(shadowed, shadow + Vector3(4, 0, -2))),
                Brightness(scene.At(unshadowed, shadow + Vector3(4, 0, -2))), 0.02f);
}

TEST_F(LitSceneTest, ASkinnedMeshCastsTheShadowOfItsPoseNotOfItsRest) {
    scene.SetFog(false);
    scene.sphere->SetEnabled(false);
    // The same sphere, at rest about the renderer's origin, moved to the sphere's place by its one bone.
    MeshData data = SphereMesh()->Data();
    for (Vertex& vertex : data.vertices)
        vertex.position = vertex.position * (2 * LitScene::SPHERE_RADIUS);
    data.skin.boneWeights.assign(data.vertices.size(), {{0, 0, 0, 0}, {1, 0, 0, 0}});
    data.skin.bindPoses = {Matrix4()};
    const auto mesh = MakeRef<Mesh>();
    mesh->SetData(data);
    const auto skinned = SceneObject::Create("Skinned")->AddComponent<SkinnedMeshRenderer>();
    skinned->mesh = mesh;
    skinned->SetMaterial(scene.sphere->SharedMaterial());
    const Ref<Transform> bone = SceneObject::Create("Bone")->GetTransform();
    bone->SetPosition(LitScene::SPHERE_CENTER);
    skinned->bones = {bone};

    const Vector3 shadow = LitScene::ShadowCenter();
    const Bitmap shadowed = DrawFrame();
    scene.sun->shadows = LightShadows::None;
    const Bitmap unshadowed = DrawFrame();
    EXPECT_LT(Brightness(scene.At(shadowed, shadow)), 0.75f * Brightness(scene.At(unshadowed, shadow)));
}

TEST_F(LitSceneTest, FogHidesTheGroundMoreWithDistanceAsItsFormulaSays) {
    scene.SetFog(false);
    const Bitmap clear = DrawFrame();
    scene.SetFog(true);
    const Bitmap fogged = DrawFrame();

    const Vector3 eye = scene.camera->GetTransform()->Position();
    float lastShare = 0;
    for (const float z : {2.0f, 14.0f, 30.0f}) {
        const Vector3 ground(6, 0, z);
        const float expected = 1 - Lighting::FogVisibility(Vector3::Distance(eye, ground));
        const Color before = scene.At(clear, ground), after = scene.At(fogged, ground);
        // How far each channel went from its clear colour towards the fog's.
        const float share = (after.r - before.r) / (Lighting::fogColor.r - before.r);
        EXPECT_NEAR(share, expected, 0.04f) << z;
        EXPECT_GT(share, lastShare) << z;
        lastShare = share;
    }

    // The picture in the README.
    if (const char* path = std::getenv("VELK_PICTURE")) {
        Screen::Width = 480;
        Screen::Height = 270;
        File::Replace(path, DrawFrame().EncodePng());
    }
}

TEST_F(LitSceneTest, ProbesTintWhatBlendsThemAndOnlyThat) {
    scene.sun->SetEnabled(false);
    scene.lamp->SetEnabled(false);
    const Bitmap plain = DrawFrame();

    // Red light all round the sphere.
    std::vector<Vector3> positions;
    for (const float x : {-3.0f, 3.0f})
        for (const float z : {3.0f, 9.0f})
            positions.push_back({x, 1.5f, z});
    LightProbes::scene = MakeRef<LightProbes>(positions);
    SphericalHarmonics red;
    red.AddAmbient({0.9f, 0.05f, 0.05f, 1});
    LightProbes::scene->SetBaked(std::vector(positions.size(), red));
    const Bitmap tinted = DrawFrame();

    const Vector3 front = LitScene::SPHERE_CENTER - Vector3(0, 0, LitScene::SPHERE_RADIUS * 0.9f);
    EXPECT_GT(scene.At(tinted, front).r, scene.At(plain, front).r + 0.15f);
    EXPECT_LT(scene.At(tinted, front).b, scene.At(plain, front).b - 0.1f);

    scene.sphere->lightProbeUsage = LightProbeUsage::Off;
    EXPECT_NEAR(Brightness(scene.At(DrawFrame(), front)), Brightness(scene.At(plain, front)), 0.01f);
}

TEST_F(LitSceneTest, TheTerrainIsPaintedByItsLayersAndLitByThePointLightWithinItsRange) {
    scene.SetFog(false);
    const Bitmap lit = DrawFrame();
    // The sand band runs through x = -40 + (12 + z / 120 * 32 / 4) / 32 * 80 on the flat ground.
    const auto sandAt = [](float z) { return Vector3(-40 + (12 + (z + 10) / 120 * 32 / 4) / 32 * 80, 0, z); };
    const Color sand = scene.At(lit, sandAt(8)), grass = scene.At(lit, {8, 0, 8});
    EXPECT_GT(sand.r, sand.g * 0.8f);
    EXPECT_GT(grass.g, grass.r * 1.5f);

    // Beside the lamp, and just beyond its range.
    const Vector3 lamp = scene.lamp->GetTransform()->Position();
    const Vector3 near(lamp.x, 0, lamp.z), beyond(lamp.x + 5.5f, 0, lamp.z);
    scene.lamp->SetEnabled(false);
    const Bitmap dark = DrawFrame();
    EXPECT_GT(scene.At(lit, near).r, scene.At(dark, near).r + 0.1f);
    EXPECT_NEAR(scene.At(lit, beyond).r, scene.At(dark, beyond).r, 0.01f);

    // A spot light lights only what lies inside its cone.
    scene.lamp->SetEnabled(true);
    scene.lamp->type = LightType::Spot;
    scene.lamp->spotAngle = 30;
    scene.lamp->range = 10;
    scene.lamp->GetTransform()->SetPosition(lamp + Vector3(0, 1, 0));
    scene.lamp->GetTransform()->SetRotation(Quaternion::LookRotation({0, -1, 0}, {0, 0, 1}));
    const Bitmap spot = DrawFrame();
    EXPECT_GT(scene.At(spot, near).r, scene.At(dark, near).r + 0.1f);
    // Aside, where the point light reached, the cone does not.
    const Vector3 aside = near + Vector3(1.5f, 0, 0);
    EXPECT_GT(scene.At(lit, aside).r, scene.At(dark, aside).r + 0.05f);
    EXPECT_NEAR(scene.At(spot, aside).r, scene.At(dark, aside).r, 0.01f);
    // Pointed away, it lights nothing there.
    scene.lamp->GetTransform()->SetRotation(Quaternion::LookRotation({0, 1, 0}, {0, 0, 1}));
    EXPECT_NEAR(scene.At(DrawFrame(), near).r, scene.At(dark, near).r, 0.02f);
}

TEST_F(LitSceneTest, ProbesThatSawNoSunDarkenItsLightToo) {
    scene.SetFog(false);
    scene.lamp->SetEnabled(false);
    const Vector3 top = LitScene::SPHERE_CENTER + Vector3(0, LitScene::SPHERE_RADIUS * 0.8f, -0.6f);
    LightProbes::scene = MakeRef<LightProbes>(std::vector<Vector3>{LitScene::SPHERE_CENTER});
    const Bitmap seen = DrawFrame();
    LightProbes::scene->SetOcclusion(std::vector<Vector4>{{0, 0, 0, 0}});
    const Bitmap occluded = DrawFrame();
    EXPECT_LT(Brightness(scene.At(occluded, top)), Brightness(scene.At(seen, top)) - 0.1f);
    // A pipeline without mixed lighting lights by the real-time light alone.
    RenderPipelineAsset::current = MakeRef<RenderPipelineAsset>();
    EXPECT_NEAR(Brightness(scene.At(DrawFrame(), top)), Brightness(scene.At(occluded, top)), 0.01f);
    RenderPipelineAsset::current->m_MixedLightingSupported = false;
    EXPECT_NEAR(Brightness(scene.At(DrawFrame(), top)), Brightness(scene.At(seen, top)), 0.01f);
}

}  // namespace
}  // namespace velk::test
