/*
 * Throws a two-coloured picture down through the built-in projected shader and checks where it
 * lies, which layers it spares and how light probes scale its brightness. The fixture sets up a
 * camera, a ground, a raised board and one projector, and keeps the feature registered for as long
 * as it lives. The first test reads colour letters through At; the second needs the strength of
 * the light, so it reads raw red values instead. Both draw two frames after each change and look
 * at the second.
 */
#include "render/lighting/probes/improved_gi_ctrl.h"
#include "render/lighting/projection/projector_renderer_pass.h"
#include "render/lighting/projection/projector_tarn.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/light_probes.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

using Projection::Pipeline::ProjectorRendererFeature;
using Projection::Pipeline::ProjectorTARN;

constexpr int SIDE = 64;

/// A grey ground 16 units across seen from straight above, a grey board on layer 9 over its far right quarter, and a
/// projector with the built-in projected shader above both, throwing a red-and-blue picture down.
class ProjectedPicture : public PixelTest {
protected:
    ProjectedPicture() : PixelTest(SIDE) {
        RenderPipeline::AddFeature(feature);
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({0, 10, 0});
        camera->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
        camera->orthographic = true;
        camera->orthographicSize = 8;
        const auto grey = MakeRef<Material>(Shader::Find("Unlit"));
        grey->SetColor("_Color", {0.5f, 0.5f, 0.5f, 1});
        AddFlat({0, 0, 0}, 16, 0, grey);
        // Covers x and z from 0 to 8, one unit up, so the camera sees this board and not the
        // ground at (3, 3).
        AddFlat({4, 1, 4}, 8, 9, grey);

        // The picture: red on its left half (u < 0.5), blue on its right.
        const auto picture = MakeRef<Texture2D>(2, 1);
        picture->SetPixel(0, 0, Color(1, 0, 0, 1));
        picture->SetPixel(1, 0, Color(0, 0, 1, 1));
        // Point filtering keeps the two texels apart; a blend would put purple between the halves.
        picture->filterMode = FilterMode::Point;
        picture->Apply();
        const auto material = MakeRef<Material>(Shader::Find("Projector/Projected"));
        material->SetTexture("_MainTex", picture);

        const Ref<SceneObject> object = SceneObject::Create("Projector");
        object->SetActive(false);
        object->GetTransform()->SetPosition({0, 5, 0});
        object->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
        projector = object->AddComponent<ProjectorTARN>();
        projector->orthographic = true;
        // Half the box's side: the picture covers -6 to 6 on both axes, so (-7, -7) and (3, -7.5)
        // stay grey.
        projector->orthographicSize = 6;
        projector->farClipPlane = 10;
        // Takes in every layer, so what the first test leaves out later is due to ignoreLayers
        // alone.
        projector->layersMask = ~0u;
        projector->material = material;
        object->SetActive(true);
    }
    ~ProjectedPicture() override { RenderPipeline::RemoveFeature(feature); }

    static void AddFlat(Vector3 at, float side, int layer, const Ref<Material>& material) {
        const auto flat = SceneObject::Create("Flat")->AddComponent<MeshRenderer>();
        flat->GetSceneObject()->SetLayer(layer);
        flat->GetTransform()->SetPosition(at);
        flat->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
        flat->GetTransform()->SetLocalScale({side, side, 1});
        flat->mesh = Mesh::Quad();
        flat->SetMaterial(material);
    }

    /// The letter of the pixel above a point of the ground, '-' for the grey.
    static char At(const Bitmap& picture, float x, float z) {
        // Maps -8..8 to the 64 pixels, 4 to a unit: x = 3 is column 44. A coordinate of 8 would
        // fall outside the picture.
        const Color32 p = picture.PixelAt(Math::ToInt((x + 8) / 16 * SIDE), Math::ToInt((z + 8) / 16 * SIDE));
        if (p.r > 100 && p.r < 160 && p.g > 100 && p.g < 160)
            return '-';
        return ".rgybmcw"[(p.r > 127) | (p.g > 127) << 1 | (p.b > 127) << 2];
    }

    std::shared_ptr<ProjectorRendererFeature> feature = std::make_shared<ProjectorRendererFeature>();
    Ref<Camera> camera;
    Ref<ProjectorTARN> projector;
};

TEST_F(ProjectedPicture, LiesOnTheGroundInsideItsFrustumAndNotOnAnExcludedLayer) {
    DrawFrame();
    Bitmap picture = DrawFrame();
    // The picture's two halves lie on either side of the projector's local x axis.
    const char left = At(picture, -3, -3), right = At(picture, 3, -3);
    EXPECT_NE(left, right);
    EXPECT_TRUE((left == 'r' && right == 'b') || (left == 'b' && right == 'r')) << left << right;
    EXPECT_EQ(At(picture, -7, -7), '-') << "outside the frustum";
    // The projection is orthographic, so the board's height doesn't shift the picture, and it
    // shows the same half as the ground at (3, -3).
    EXPECT_EQ(At(picture, 3, 3), right) << "the board on layer 9 is a receiver too";

    projector->ignoreLayers = 1u << 9;
    DrawFrame();
    picture = DrawFrame();
    EXPECT_EQ(At(picture, 3, 3), '-') << "the board's layer is left out";
    EXPECT_EQ(At(picture, -3, -3), left);
    EXPECT_EQ(At(picture, 3, -7.5f), '-');
}

TEST_F(ProjectedPicture, IsLitByTheProbesAtTheProjectorAndBySecondSetOnlyWhileImprovedGIIsOn) {
    // Four probes round the projector whose first set is a grey of 0.3, and a second set of 0.4 saved for improved GI.
    constexpr float BASIS0 = 0.282095f, FIRST = 0.3f, SECOND = 0.4f;
    // The projector at (0, 5, 0) is in the middle of the four, and as they hold equal values, the
    // weights given to each of them don't matter.
    std::vector<Vector3> positions;
    for (const float x : {-2.0f, 2.0f})
        for (const float z : {-2.0f, 2.0f})
            positions.push_back({x, 5, z});
    LightProbes::scene = MakeRef<LightProbes>(positions);
    SphericalHarmonics grey;
    for (int channel = 0; channel < 3; ++channel)
        grey.At(channel, 0) = FIRST / BASIS0;
    LightProbes::scene->SetBaked(std::vector(positions.size(), grey));
    // Laid out by probe, then channel, then four terms, which makes 4 * 3 * 4 = 48 floats with the
    // constant term first in each group.
    std::vector<float> saved;
    for (std::size_t probe = 0; probe < positions.size(); ++probe)
        for (int channel = 0; channel < 3; ++channel)
            for (int term = 0; term < 4; ++term)
                saved.push_back(term == 0 ? SECOND / BASIS0 : 0.0f);
    const Ref<SceneObject> gi = SceneObject::Create("GI");
    // Stays inactive through the first reading, which has to show the first set by itself.
    gi->SetActive(false);
    const Ref<ImprovedGICtrl> ctrl = gi->AddComponent<ImprovedGICtrl>();
    ctrl->m_SavedProbes = saved;
    ctrl->m_IntensityAdjust2 = 0.5f;

    // The red of the picture's half on the ground, 0 to 1.
    const auto red = [&] {
        DrawFrame();
        const Bitmap picture = DrawFrame();
        // Pixels (16, 16) and (48, 16) look at the ground at (-4, -4) and (4, -4), one in each
        // half and both clear of the board. The blue half has no red, so the larger value is the
        // red half's, whichever side it lies on.
        const float left = picture.PixelAt(SIDE / 4, SIDE / 4).r / 255.0f;
        const float right = picture.PixelAt(SIDE * 3 / 4, SIDE / 4).r / 255.0f;
        return std::max(left, right);
    };
    EXPECT_NEAR(red(), FIRST, 0.03f) << "the first set alone";
    ctrl->m_EnableImprovedGI = true;
    gi->SetActive(true);
    // 0.3 + 0.4 * 0.5 = 0.5. Leaving out the adjustment would give 0.7, well beyond the tolerance.
    EXPECT_NEAR(red(), FIRST + SECOND * 0.5f, 0.03f) << "with the second set, at its adjustment";
    ASSERT_TRUE(ctrl->ProbesApplied());
    gi->SetActive(false);
    EXPECT_NEAR(red(), FIRST, 0.03f) << "improved GI off: the packed second set is left out";
    // The scene's probes are static, so they are dropped here to keep them from lighting later
    // tests.
    LightProbes::scene = {};
}

}  // namespace
}  // namespace velk::test
