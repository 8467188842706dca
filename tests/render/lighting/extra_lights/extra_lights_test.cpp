/*
 * Checks what extra lights hand to the shaders, how a particle system drives one, how fixed
 * ambient light takes renderers over, and what a few light settings do, by reading globals,
 * keywords and fields instead of pictures. A light claims its slot when it is enabled, and a
 * stepped frame writes its colour and position into that slot's globals. The tests therefore step
 * a frame before reading written values, while checks made before a step cover what has to happen
 * at once. Where a component needs its fields first, its object stays inactive until they are set.
 */
#include <limits>

#include "render/lighting/extra_lights/fixed_ambient_light.h"
#include "render/lighting/extra_lights/light_settings.h"
#include "render/lighting/extra_lights/light_x.h"
#include "render/lighting/extra_lights/light_x_manager.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

// Globals are named per slot, so slot 3 is read from zoe_LightColor3.
Color GlobalColor(int slot) {
    return Shader::Globals().GetColor(PropertyId(std::string_view("zoe_LightColor" + std::to_string(slot))));
}

class ExtraLights : public RuntimeTest {
protected:
    // The manager exists before the first light, so AddLight can expect a slot at once.
    ExtraLights() { manager = SceneObject::Create("Lights")->AddComponent<LightXManager>(); }

    Ref<LightX> AddLight(Vector3 at) {
        const Ref<SceneObject> object = SceneObject::Create("X");
        object->GetTransform()->SetPosition(at);
        // The object is inactive while the fields are set, so the light first becomes enabled with
        // its final colour, intensity and range.
        object->SetActive(false);
        const Ref<LightX> light = object->AddComponent<LightX>();
        light->color = {1, 0.5f, 0, 1};
        light->intensity = 2;
        light->range = 4;
        object->SetActive(true);
        return light;
    }

    Ref<LightXManager> manager;
};

// Slots run from 0 to 7, so the ninth light is left with index -1.
TEST_F(ExtraLights, TakeEightSlotsAndBlackenAFreedOne) {
    std::vector<Ref<LightX>> lights;
    for (int i = 0; i < 9; ++i)
        lights.push_back(AddLight({static_cast<float>(i), 1, 0}));
    EXPECT_EQ(lights[7]->index, 7);
    EXPECT_EQ(lights[8]->index, -1);
    EXPECT_TRUE(Shader::IsGlobalKeywordEnabled("ZoE_VLIGHT_ON"));
    frames.Step();
    // Colour is multiplied by intensity, {1, 0.5, 0} * 2 = {2, 1, 0}, and alpha holds 1 / range =
    // 1 / 4.
    EXPECT_EQ(GlobalColor(3), (Color{2, 1, 0, 0.25f}));
    EXPECT_EQ(Shader::Globals().GetVector("zoe_LightPosition3"), Vector4(3, 1, 0, 0));

    // Disabling blackens the slot without waiting for a frame, or the shaders would go on adding a
    // light that is gone. The waiting ninth light does not move up by itself, not even after a
    // frame; it has to be enabled again to claim slot 3.
    lights[3]->SetEnabled(false);
    EXPECT_EQ(GlobalColor(3), Color::Black());
    EXPECT_EQ(lights[8]->index, -1);
    frames.Step();
    EXPECT_EQ(GlobalColor(3), Color::Black());
    lights[8]->SetEnabled(false);
    lights[8]->SetEnabled(true);
    EXPECT_EQ(lights[8]->index, 3);
}

TEST_F(ExtraLights, StopWritingWhenTheManagerIsOffAndReachForeverAtTheLargestRange) {
    const Ref<LightX> light = AddLight({1, 2, 3});
    light->range = LightX::NO_FALLOFF;
    frames.Step();
    // An alpha of exactly 0 stands for no falloff, where a range of 4 gave 0.25.
    EXPECT_EQ(GlobalColor(0).a, 0);
    manager->SetEnabled(false);
    EXPECT_TRUE(Shader::IsGlobalKeywordEnabled("ZoE_VLIGHT_OFF"));
    EXPECT_FALSE(Shader::IsGlobalKeywordEnabled("ZoE_VLIGHT_ON"));
    // With the manager off the move to {9, 9, 9} must not reach the globals, so the position from
    // the last written frame stays.
    light->GetTransform()->SetPosition({9, 9, 9});
    frames.Step();
    EXPECT_EQ(Shader::Globals().GetVector("zoe_LightPosition0"), Vector4(1, 2, 3, 0));
}

TEST_F(ExtraLights, FollowTheirParticleSystemsCurvesInSeconds) {
    const Ref<LightX> light = AddLight({0, 0, 0});
    const auto particles = light->GetSceneObject()->AddComponent<ParticleSystem>();
    // The keys lie at 0 and 2 seconds, so reading the curve at a fraction of a lifetime would give
    // another value than reading it at the system's time.
    Curve size;
    size.AddKey({0, 1});
    size.AddKey({2, 3});
    particles->sizeOverLifetime = MinMaxCurve(2, size);
    particles->colorOverLifetime = Color{0.2f, 0.4f, 0.6f, 0.5f};
    const Ref<SceneObject> object = SceneObject::Create("Driver");
    object->SetActive(false);
    const auto driver = object->AddComponent<LightXParticle>();
    driver->lightX = light;
    driver->intensityMultiplier = 4;
    object->SetActive(true);
    particles->Play();
    frames.RunFor(1);
    // The driver sits on another object, so it has no system of its own: said once, and nothing moves.
    EXPECT_THAT(log.errors, testing::ElementsAre("Driver: LightXParticle needs a LightX and a particle system"));
    EXPECT_EQ(light->rangeRatio, 1);

    const auto own = light->GetSceneObject()->AddComponent<LightXParticle>();
    own->lightX = light;
    own->intensityMultiplier = 4;
    frames.Step();
    const float time = particles->Time();
    // Well past the first key, so the comparison below cannot pass with the curve's starting
    // value.
    ASSERT_GT(time, 0.5f);
    // The 2 is the multiplier of the MinMaxCurve, which applies on top of the curve's own value.
    EXPECT_FLOAT_EQ(light->rangeRatio, 2 * size.Evaluate(time));
    EXPECT_EQ(light->color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    // The colour's alpha drives the intensity: 0.5 * multiplier 4 = 2.
    EXPECT_FLOAT_EQ(light->intensityRatio, 2);
    // Still the one error from the first driver; a driver on the system's own object reports
    // nothing.
    EXPECT_EQ(log.errors.size(), 1u);
}

class FixedAmbient : public RuntimeTest {
protected:
    FixedAmbient() {
        root = SceneObject::Create("Root");
        for (const char* name : {"A", "B"}) {
            const auto renderer = SceneObject::Create(name, root->GetTransform())->AddComponent<MeshRenderer>();
            renderer->lightProbeUsage = LightProbeUsage::BlendProbes;
            // An unrelated property, there to show whether giving a renderer back clears
            // everything or leaves other values alone.
            renderer->properties.SetFloat("_Other", 1);
            renderers.push_back(renderer);
        }
        const Ref<SceneObject> object = SceneObject::Create("Ambient");
        object->SetActive(false);
        ambient = object->AddComponent<FixedAmbientLight>();
        // The ambient term is in place before activation, for the same reason as the fields in
        // AddLight.
        ambient->m_SH.AddAmbient({0.2f, 0.4f, 0.6f, 1});
        object->SetActive(true);
    }

    Ref<SceneObject> root;
    std::vector<Ref<MeshRenderer>> renderers;
    Ref<FixedAmbientLight> ambient;
};

TEST_F(FixedAmbient, TakesOverTheRootsRenderersAndGivesThemBackWhenTheRootGoes) {
    ambient->AddTarget(root);
    for (const Ref<MeshRenderer>& renderer : renderers) {
        EXPECT_EQ(renderer->lightProbeUsage, LightProbeUsage::CustomProvided);
        EXPECT_EQ(renderer->properties.GetFloat("_HasProbe"), 1);
    }
    EXPECT_EQ(ambient->TakenOverCount(), 2u);
    // A further frame must not take the same renderers over a second time.
    frames.Step();
    EXPECT_EQ(ambient->TakenOverCount(), 2u);

    ambient->RemoveTarget(root);
    for (const Ref<MeshRenderer>& renderer : renderers) {
        EXPECT_EQ(renderer->lightProbeUsage, LightProbeUsage::BlendProbes);
        // By default removal empties the whole property block, so _Other goes along with the probe
        // values.
        EXPECT_TRUE(renderer->properties.IsEmpty());
    }
    EXPECT_EQ(ambient->TakenOverCount(), 0u);
}

// B is custom before the takeover, so it draws a warning and must still be custom afterwards. A
// returns to BlendProbes on disabling alone, without RemoveTarget, and keeps _Other because
// clearing is switched off.
TEST_F(FixedAmbient, WarnsForARendererAlreadyCustomAndGivesBackOnDisable) {
    renderers[1]->lightProbeUsage = LightProbeUsage::CustomProvided;
    ambient->m_ClearAllPropertiesOnRemove = false;
    ambient->AddTarget(root);
    EXPECT_THAT(log.warnings, testing::ElementsAre("B lightProbeUsage already in CustomProvided mode!"));
    ambient->SetEnabled(false);
    EXPECT_EQ(renderers[0]->lightProbeUsage, LightProbeUsage::BlendProbes);
    EXPECT_EQ(renderers[1]->lightProbeUsage, LightProbeUsage::CustomProvided);
    EXPECT_EQ(renderers[0]->properties.GetFloat("_Other"), 1);
}

TEST(LightSettings, SetTheLayersOfLightsAndObjects) {
    // There is no fixture here, so the test makes its own frame driver and shuts the frame loop
    // down itself at the end.
    FrameDriver frames;
    const Ref<SceneObject> parent = SceneObject::Create("Set");
    const auto light = SceneObject::Create("Lamp", parent->GetTransform())->AddComponent<Light>();
    parent->AddComponent<LightLayerSet>();
    const auto sunTarget = SceneObject::Create("Face")->AddComponent<LightFaceSunTarget>();
    const auto keep = SceneObject::Create("Keep")->AddComponent<KeepRotation>();
    keep->m_Rotation = {0, 90, 0};
    frames.Step();
    // 2147482623 is 2^31 - 1 - 2^10: bits 0 to 30 are set except bit 10, and bit 31 is clear.
    EXPECT_EQ(light->cullingMask, 2147482623u);
    EXPECT_EQ(sunTarget->GetSceneObject()->Layer(), 23);
    // A yaw of 90 degrees turns forward from +z to +x.
    EXPECT_EQ(keep->GetTransform()->Forward(), Vector3(1, 0, 0));
    FrameLoop::Shutdown();
}

}  // namespace
}  // namespace velk::test
