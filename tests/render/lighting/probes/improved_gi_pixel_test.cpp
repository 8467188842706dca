/*
 * Renders a floor lit only by light probes and reads one pixel to see what each of the two probe
 * sets contributes. The fixture bakes the first set into the scene's probes and keeps the second
 * as a flat list of floats, which a controller packs into the same probes when it is added. Red
 * stands for the first set and green for the second, so a single colour shows both contributions
 * separately. The test then switches one controller off and on with new adjustments and compares
 * each channel with its expected product.
 */
#include "render/lighting/probes/improved_gi_ctrl.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/light_probes.h"
#include "runtime/graphics/lighting.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

/// The irradiance over pi of a constant spherical-harmonics term of 1.
constexpr float BASIS0 = 0.282095f;

/// A white `Standard` floor facing up, seen from above, lit by nothing but four light probes round it. Their first
/// set is a dim red; the set saved for improved GI is green.
class ImprovedGIPicture : public PixelTest {
protected:
    // With black ambient light, a black background and no light object, what the floor shows comes
    // from the probes. Camera and floor are both turned 90 degrees about x, so the camera looks
    // straight down on the quad's visible side.
    ImprovedGIPicture() : PixelTest(16) {
        Lighting::ambientMode = AmbientMode::Flat;
        Lighting::ambientColor = Color::Black();
        const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({0, 5, 0});
        camera->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
        camera->clearMode = ClearMode::Color;
        camera->background = Color::Black();
        const auto floor = SceneObject::Create("Floor")->AddComponent<MeshRenderer>();
        floor->mesh = Mesh::Quad();
        floor->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
        floor->GetTransform()->SetLocalScale({20, 20, 1});
        floor->SetMaterial(MakeRef<Material>(Shader::Find("Standard")));
        floor->SharedMaterial()->SetFloat("_Glossiness", 0);

        // The four probes stand at the corners of a square round the floor's centre and all hold
        // the same values, so the blend between them does not affect the result.
        std::vector<Vector3> positions;
        for (const float x : {-4.0f, 4.0f})
            for (const float z : {-4.0f, 4.0f})
                positions.push_back({x, 0.5f, z});
        LightProbes::scene = MakeRef<LightProbes>(positions);
        SphericalHarmonics red;
        // Dividing by the basis cancels the factor applied when the probe is evaluated: 0.4 /
        // 0.282095 is about 1.418, which comes out as 0.4 again.
        red.At(0, 0) = FIRST_RED / BASIS0;
        LightProbes::scene->SetBaked(std::vector(positions.size(), red));
        // The saved layout is probe, then channel, then four terms, so 12 floats a probe and 48
        // here. Only the green constant is set, at index 4 of each group of 12.
        for (std::size_t probe = 0; probe < positions.size(); ++probe)
            for (int channel = 0; channel < 3; ++channel)
                for (int term = 0; term < 4; ++term)
                    saved.push_back(channel == 1 && term == 0 ? SECOND_GREEN / BASIS0 : 0.0f);
    }
    // The scene's probes are static and would otherwise light the tests that follow.
    ~ImprovedGIPicture() override { LightProbes::scene = {}; }

    // The fields are filled in while the object is inactive, so the controller is first enabled
    // with its final values.
    Ref<ImprovedGICtrl> AddController(bool on, float adjust1, float adjust2) {
        const Ref<SceneObject> object = SceneObject::Create("GI");
        object->SetActive(false);
        const Ref<ImprovedGICtrl> ctrl = object->AddComponent<ImprovedGICtrl>();
        ctrl->m_EnableImprovedGI = on;
        ctrl->m_IntensityAdjust1 = adjust1;
        ctrl->m_IntensityAdjust2 = adjust2;
        ctrl->m_SavedProbes = saved;
        object->SetActive(true);
        return ctrl;
    }

    // Two frames are drawn and the second is read, so a probe change made during the first is
    // already in the picture. Pixel (8, 8) lies at the middle of the 16 x 16 picture.
    Color FloorColor() {
        DrawFrame();
        return DrawFrame().PixelAt(8, 8).ToColor();
    }

    static constexpr float FIRST_RED = 0.4f, SECOND_GREEN = 0.5f;
    std::vector<float> saved;
};

TEST_F(ImprovedGIPicture, TheSecondProbeSetLightsOnlyWhileImprovedGIIsOnAndEachSetTakesItsAdjustment) {
    const Color before = FloorColor();
    EXPECT_NEAR(before.r, FIRST_RED, 0.03f);
    EXPECT_NEAR(before.g, 0, 0.02f);

    const Ref<ImprovedGICtrl> on = AddController(true, 1, 1);
    const Color both = FloorColor();
    ASSERT_TRUE(on->ProbesApplied());
    EXPECT_NEAR(both.r, FIRST_RED, 0.03f) << "the first set keeps its light once the second is packed beside it";
    EXPECT_NEAR(both.g, SECOND_GREEN, 0.03f);

    struct Case {
        float adjust1, adjust2;
    };
    // The cases give red and green of 0.2 and 0, 0 and 0.75, and 0.8 and 0.25. A zero on one side
    // shows that neither adjustment leaks into the other set.
    for (const Case c : {Case{0.5f, 0}, Case{0, 1.5f}, Case{2, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << c.adjust1 << " " << c.adjust2);
        // The adjustments are changed between switching off and on, so that enabling publishes the
        // new pair.
        on->GetSceneObject()->SetActive(false);
        on->m_IntensityAdjust1 = c.adjust1;
        on->m_IntensityAdjust2 = c.adjust2;
        on->GetSceneObject()->SetActive(true);
        const Color lit = FloorColor();
        EXPECT_NEAR(lit.r, std::min(1.0f, FIRST_RED * c.adjust1), 0.03f);
        EXPECT_NEAR(lit.g, std::min(1.0f, SECOND_GREEN * c.adjust2), 0.03f);
    }

    // Off again, the packed probes read as plain harmonics, whose packed terms give a floor facing up nothing.
    on->GetSceneObject()->SetActive(false);
    // The last case left the first adjustment at 2, so red falling from 0.8 back to 0.4 shows that
    // the adjustments end with the controller.
    const Color off = FloorColor();
    EXPECT_NEAR(off.r, FIRST_RED, 0.03f);
    EXPECT_NEAR(off.g, 0, 0.02f);
}

}  // namespace
}  // namespace velk::test
