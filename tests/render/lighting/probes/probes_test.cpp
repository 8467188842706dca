/*
 * Tests the probe and reflection controllers through their effects on shader globals, recorded
 * commands and probe coefficients, without reading pixels. The improved GI controller has two ways
 * to publish its parameters: directly to the global when one global controller is enough, or by a
 * command for each camera when cameras differ. Its saved probes go through LightProbeUtility,
 * which packs a second set into the coefficients of the first, and ProjectorTARN reads both back.
 * The reflection feature follows a dirty flag, and the probe updater is watched through the
 * rebuilding state of the scene's probes. Much of this state is static, so fixtures remove what
 * they installed.
 */
#include "render/lighting/probes/add_scene_light_probes_updater.h"
#include "render/lighting/probes/improved_gi_ctrl.h"
#include "render/lighting/probes/light_probe_utility.h"
#include "render/lighting/probes/ssr_ctrl.h"
#include "render/lighting/probes/ssr_renderer_feature.h"
#include "render/lighting/projection/projector_tarn.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/light_probes.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

/// Each value that the frame gave the global, in the order of the cameras.
std::vector<Vector4> GIParamsOfTheFrame() {
    std::vector<Vector4> values;
    // The cast is unchecked and relies on the test runtime having a RecordingDevice as the current
    // device. Commands of other kinds and other globals are skipped; a value of this global that
    // is not a Vector4 would make std::get throw.
    for (const auto& command : static_cast<RecordingDevice&>(GraphicsDevice::Current()).Commands())
        if (const auto* set = std::get_if<CommandBuffer::SetGlobal>(&command);
            set && set->id == PropertyId(ImprovedGICtrl::PropID_GlobalGIParams))
            values.push_back(std::get<Vector4>(set->value));
    return values;
}

// Reads the value stored directly in the globals. Comparing it with the recorded commands tells
// the two ways of publishing apart.
Vector4 DirectParams() {
    return Shader::Globals().GetVector(ImprovedGICtrl::PropID_GlobalGIParams);
}

class GlobalIllumination : public RuntimeTest {
protected:
    // The depths order the cameras, so the first recorded value belongs to the camera of depth 0
    // and the second to that of depth 1.
    GlobalIllumination() {
        first = AddCamera("First", 0);
        second = AddCamera("Second", 1);
    }

    static Ref<Camera> AddCamera(const char* name, float depth) {
        const Ref<Camera> camera = SceneObject::Create(name)->AddComponent<Camera>();
        camera->depth = depth;
        return camera;
    }

    // The second adjustment is twice the first, so swapped components would show: an adjust of 3
    // publishes (1, 3, 6, 0). The object stays inactive until the fields are set, because enabling
    // already publishes them.
    static Ref<ImprovedGICtrl> AddController(bool global, float adjust, std::vector<Ref<Camera>> cameras = {}) {
        const Ref<SceneObject> object = SceneObject::Create("GI");
        object->SetActive(false);
        const Ref<ImprovedGICtrl> ctrl = object->AddComponent<ImprovedGICtrl>();
        ctrl->m_IsGlobal = global;
        ctrl->m_EnableImprovedGI = true;
        ctrl->m_IntensityAdjust1 = adjust;
        ctrl->m_IntensityAdjust2 = 2 * adjust;
        ctrl->m_TargetCameras = std::move(cameras);
        object->SetActive(true);
        return ctrl;
    }

    Ref<Camera> first, second;
};

TEST_F(GlobalIllumination, OneGlobalControllerWritesTheGlobalOnceAndASecondServesPerCamera) {
    const Ref<ImprovedGICtrl> global = AddController(true, 0.5f);
    EXPECT_EQ(DirectParams(), Vector4(1, 0.5f, 1, 0));
    EXPECT_FALSE(ImprovedGICtrl::CameraEventAdded());
    frames.Step();
    // One global controller needs no work in the frame: the value was written when it was enabled,
    // and no command repeats it.
    EXPECT_THAT(GIParamsOfTheFrame(), testing::IsEmpty());

    const Ref<ImprovedGICtrl> named = AddController(false, 3, {second});
    EXPECT_TRUE(ImprovedGICtrl::CameraEventAdded());
    frames.Step();
    // With a camera of its own in play, one global value no longer fits both cameras, so each gets
    // a command: the first keeps the global controller's value and the second gets (1, 3, 6, 0).
    EXPECT_THAT(GIParamsOfTheFrame(), testing::ElementsAre(Vector4(1, 0.5f, 1, 0), Vector4(1, 3, 6, 0)));

    named->SetEnabled(false);
    // Disabling the named controller goes back to the direct way at once, without a frame between.
    // When the global one goes too, the default is restored, so no stale intensity stays behind.
    EXPECT_FALSE(ImprovedGICtrl::CameraEventAdded());
    EXPECT_EQ(DirectParams(), Vector4(1, 0.5f, 1, 0));
    global->SetEnabled(false);
    EXPECT_EQ(DirectParams(), ImprovedGICtrl::DefaultGlobalGIParams);
}

TEST_F(GlobalIllumination, ANamedCameraGetsItsControllerAndTheLaterGlobalOneServesTheRest) {
    AddController(false, 3, {first});
    frames.Step();
    // The second camera has no controller and still gets a command with the switch at 0 and both
    // intensities at 1. Without it, it would keep the values set for the first camera.
    EXPECT_THAT(GIParamsOfTheFrame(), testing::ElementsAre(Vector4(1, 3, 6, 0), Vector4(0, 1, 1, 0)));
    AddController(true, 0.25f);
    AddController(true, 0.75f);
    frames.Step();
    EXPECT_THAT(GIParamsOfTheFrame(), testing::ElementsAre(Vector4(1, 3, 6, 0), Vector4(1, 0.75f, 1.5f, 0)));
}

class SavedProbes : public RuntimeTest {
protected:
    // Each coefficient has a value of its own, 0.1 * (c + 1) + channel + 10 * probe, so a mix-up
    // of probe, channel or term is visible. Probe 1, channel 2, term 0 is 0.1 + 2 + 10 = 12.1.
    SavedProbes() {
        LightProbes::scene = MakeRef<LightProbes>(std::vector<Vector3>{{0, 0, 0}, {10, 0, 0}});
        std::vector<SphericalHarmonics> baked(2);
        for (int probe = 0; probe < 2; ++probe)
            for (int channel = 0; channel < 3; ++channel)
                for (int c = 0; c < 9; ++c)
                    baked[static_cast<std::size_t>(probe)].At(channel, c) = 0.1f * static_cast<float>(c + 1) +
                                                                            static_cast<float>(channel) +
                                                                            10.0f * static_cast<float>(probe);
        LightProbes::scene->SetBaked(baked);
        before = baked;
    }
    ~SavedProbes() override { LightProbes::scene = {}; }

    static Ref<ImprovedGICtrl> AddController(std::vector<float> saved) {
        const Ref<SceneObject> object = SceneObject::Create("GI");
        object->SetActive(false);
        const Ref<ImprovedGICtrl> ctrl = object->AddComponent<ImprovedGICtrl>();
        ctrl->m_EnableImprovedGI = true;
        ctrl->m_SavedProbes = std::move(saved);
        object->SetActive(true);
        return ctrl;
    }

    // Each value is its index plus 0.5, so an expected number tells which float was read: 16.5 is
    // index 16.
    static std::vector<float> Saved(std::size_t count) {
        std::vector<float> saved(count);
        for (std::size_t i = 0; i < count; ++i)
            saved[i] = 0.5f + static_cast<float>(i);
        return saved;
    }

    std::vector<SphericalHarmonics> before;
};

TEST_F(SavedProbes, ArePackedOnceAndAProjectorAtAProbeGetsBothConstantColours) {
    // Two probes of 12 floats each, three channels with four terms, make 24.
    const Ref<ImprovedGICtrl> ctrl = AddController(Saved(24));
    frames.Step();
    EXPECT_TRUE(ctrl->ProbesApplied());
    EXPECT_THAT(log.infos, testing::Contains("Modified probes count: 2"));
    const SphericalHarmonics& packed = LightProbes::scene->Baked()[1];
    for (int channel = 0; channel < 3; ++channel) {
        // Probe 1 starts at float 12 and each channel takes four, so the channels start at 12.5,
        // 16.5 and 20.5.
        const float s0 = 0.5f + 12 + 4.0f * channel;
        EXPECT_FLOAT_EQ(packed.At(channel, 7), s0);
        EXPECT_FLOAT_EQ(packed.At(channel, 4), s0 + 3);
        EXPECT_FLOAT_EQ(packed.At(channel, 5), s0 + 1);
        // Term 2 is stored divided by 3 because GetSHB multiplies it back; for channel 0 that is
        // 14.5 / 3. The four saved terms take coefficients 4 to 7 in place of the first set's own,
        // coefficient 8 is cleared, and the linear term checked below stays as baked.
        EXPECT_FLOAT_EQ(packed.At(channel, 6), (s0 + 2) / 3);
        EXPECT_EQ(packed.At(channel, 8), 0);
        EXPECT_EQ(packed.At(channel, 1), before[1].At(channel, 1));
    }

    // A projector at the second probe: the first set's constant and the saved one.
    const Ref<SceneObject> object = SceneObject::Create("Projector");
    // Standing exactly on the second probe leaves no share for the first one, so the expected
    // values are that probe's own: 10.1, 11.1 and 12.1 for the baked set.
    object->GetTransform()->SetPosition({10, 0, 0});
    const auto projector = object->AddComponent<Projection::Pipeline::ProjectorTARN>();
    const auto material = MakeRef<Material>(Shader::Find("Unlit"));
    projector->SetupProjectorMatrix(*material);
    const Vector4 sh = material->GetVector("_ProjectorSH"), shb = material->GetVector("_ProjectorSHB");
    EXPECT_NEAR(sh.x, before[1].At(0, 0), 1e-5f);
    EXPECT_NEAR(sh.y, before[1].At(1, 0), 1e-5f);
    EXPECT_NEAR(sh.z, before[1].At(2, 0), 1e-5f);
    EXPECT_NEAR(shb.x, 12.5f, 1e-5f);
    EXPECT_NEAR(shb.y, 16.5f, 1e-5f);
    EXPECT_NEAR(shb.z, 20.5f, 1e-5f);
    EXPECT_EQ(sh.w, 1);
}

TEST_F(SavedProbes, OfTheWrongLengthAreReportedEachFrameAndLeaveTheProbes) {
    struct Case {
        std::size_t floats;
        bool withProbes;
        const char* error;
    };
    // The length must be a multiple of 12 and then match the number of probes: 25 is no multiple,
    // 36 / 12 = 3 probes do not fit 2, and 12 / 12 = 1 has no scene probes to go to.
    for (const Case& c :
         {Case{25, true, "Saved probes count invalid! 25"}, Case{36, true, "Saved probes count not match! 3 - 2"},
          Case{12, false, "Saved probes count not match! 1 - null"}}) {
        SCOPED_TRACE(c.floats);
        log.errors.clear();
        // This reference keeps the probes alive while the third case empties the static one, so
        // they can be put back afterwards.
        const Ref<LightProbes> probes = LightProbes::scene;
        if (!c.withProbes)
            LightProbes::scene = {};
        const Ref<ImprovedGICtrl> ctrl = AddController(Saved(c.floats));
        // Two frames give the same error twice, so a failed attempt is repeated in the next frame
        // and never counts as applied.
        frames.StepFrames(2);
        EXPECT_THAT(log.errors, testing::ElementsAre(c.error, c.error));
        EXPECT_FALSE(ctrl->ProbesApplied());
        // The controller has to go before the next case, since it would go on reporting its error
        // into that case's log.
        DestroyNow(ctrl->GetSceneObject());
        LightProbes::scene = probes;
        EXPECT_EQ(std::vector<SphericalHarmonics>(probes->Baked().begin(), probes->Baked().end()), before);
    }
}

TEST(SecondHarmonics, PackIntoOneProbeAsTheShaderConstantsReadThem) {
    SphericalHarmonics first, second;
    for (int channel = 0; channel < 3; ++channel)
        for (int c = 0; c < 9; ++c) {
            // The first set is positive and the second negative, so a term from the wrong set
            // shows by its sign. Term 2 is 3, 12 or 21 in size, which divides by 3 without
            // rounding and allows the exact comparisons below.
            first.At(channel, c) = static_cast<float>(channel * 9 + c + 1);
            second.At(channel, c) = -static_cast<float>(channel * 9 + c + 1);
        }
    const SphericalHarmonics packed = LightProbeUtility::Compress2SHInOne(first, second);
    for (int channel = 0; channel < 3; ++channel) {
        // For channel 1 the two vectors are (13, 11, 12, 10) and (-13, -11, -12, -10): the linear
        // terms in the order 3, 1, 2 and the constant last. Both sets must come out whole from the
        // one packed probe.
        const Vector4 a = LightProbeUtility::GetSHA(packed, channel), b = LightProbeUtility::GetSHB(packed, channel);
        EXPECT_EQ(a, Vector4(first.At(channel, 3), first.At(channel, 1), first.At(channel, 2), first.At(channel, 0)));
        EXPECT_EQ(b,
                  Vector4(second.At(channel, 3), second.At(channel, 1), second.At(channel, 2), second.At(channel, 0)));
    }
    // The cleared coefficient 8 of the three channels gives the zeros here, so the packed terms
    // add nothing through this constant.
    EXPECT_EQ(LightProbeUtility::GetSHC(packed), Vector4(0, 0, 0, 1));
    // Eleven floats are one short of a probe, and a start of 13 in 24 leaves too few as well. In
    // both cases the first set comes back unchanged instead of the list being read past its end.
    const std::vector<float> few(11);
    EXPECT_EQ(LightProbeUtility::Compress2SHInOne(first, few, 0), first);
    EXPECT_EQ(LightProbeUtility::Compress2SHInOne(first, std::vector<float>(24), 13), first);
}

class ScreenSpaceReflections : public RuntimeTest {
protected:
    // The pipeline's list of features is static, so the destructor has to take out the same
    // instance that was added here.
    ScreenSpaceReflections() { RenderPipeline::AddFeature(feature); }
    ~ScreenSpaceReflections() override { RenderPipeline::RemoveFeature(feature); }

    std::shared_ptr<Quarv::Rendering::SSRRendererFeature> feature =
        std::make_shared<Quarv::Rendering::SSRRendererFeature>();
};

TEST_F(ScreenSpaceReflections, PublishTheFirstControllersSettingAndFallBackWhenItGoes) {
    SceneObject::Create("Eye")->AddComponent<Camera>();
    frames.Step();
    // Without a controller the feature publishes its default setting; the first component is the
    // ray length, as the change to 50 below shows.
    EXPECT_EQ(Shader::Globals().GetVector("_SSRSettings"), Vector4(200, 12, 2, 1 / 0.15f));
    const auto ctrl = SceneObject::Create("SSR")->AddComponent<Quarv::Rendering::SSRCtrl>();
    ctrl->m_Setting.maxRayLength = 50;
    // The field is written after the component was added, so the feature is told to read the
    // settings again. Disabling the controller further down sets the flag without such a call.
    Quarv::Rendering::SSRRendererFeature::OnDirty();
    frames.Step();
    EXPECT_EQ(Shader::Globals().GetVector("_SSRSettings").x, 50);
    ctrl->SetEnabled(false);
    EXPECT_TRUE(Quarv::Rendering::SSRRendererFeature::IsDirty());
    frames.Step();
    EXPECT_EQ(Shader::Globals().GetVector("_SSRSettings").x, 200);

    // The golden factor turns each frame and repeats after 480.
    Quarv::Rendering::SSRRendererFeature::Setting setting;
    std::vector<float> factors;
    // The factor depends on the frame count, so each one is taken before a step. 481 samples are
    // needed for index 480, exactly one period after index 0.
    for (int frame = 0; frame < 481; ++frame) {
        factors.push_back(setting.GoldenFactor());
        frames.Step();
    }
    EXPECT_EQ(factors[480], factors[0]);
    EXPECT_NE(factors[1], factors[0]);
    setting.animatedJitter = false;
    // Without animation the factor no longer depends on the frame and is the constant (sqrt(5) -
    // 1) / 2.
    EXPECT_FLOAT_EQ(setting.GoldenFactor(), 0.618034f);
}

}  // namespace
}  // namespace velk::test

namespace velk::test {
namespace {

TEST_F(SavedProbes, AreReindexedOnTheUpdatersFirstFrameAndWhenASceneGoesAfterItWasDisabled) {
    const Ref<SceneObject> object = SceneObject::Create("Updater");
    const auto updater = object->AddComponent<AddSceneLightProbesUpdater>();
    frames.Step();
    EXPECT_TRUE(LightProbes::scene->IsRebuilding());
    // The first rebuild has to finish here, or the rebuilding state seen after the scene is
    // destroyed could still belong to it.
    ASSERT_TRUE(frames.RunUntil([] { return !LightProbes::scene->IsRebuilding(); }));

    // The updater is disabled before the other scene comes and goes, so the rebuild that follows
    // comes from the handler it leaves behind and not from its own update.
    updater->SetEnabled(false);
    const Ref<Scene> other = Scene::Load("Other", {}, SceneLoadMode::Additive);
    DestroyNow(other);
    EXPECT_TRUE(LightProbes::scene->IsRebuilding());
    ASSERT_TRUE(frames.RunUntil([] { return !LightProbes::scene->IsRebuilding(); }));
    // Once only: the handler took itself away.
    DestroyNow(Scene::Load("Third", {}, SceneLoadMode::Additive));
    // A handler still registered would have started another rebuild when the third scene was
    // destroyed.
    EXPECT_FALSE(LightProbes::scene->IsRebuilding());
}

}  // namespace
}  // namespace velk::test
