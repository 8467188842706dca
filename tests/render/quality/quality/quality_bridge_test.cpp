/*
 * Checks the bridge that carries quality levels and post-processing hooks from the engine to the
 * runtime's global settings and volume components. QualityBridge starts an engine, builds a volume
 * and registers the bridge; the tests then change the level or call a hook and read the settings,
 * screen, keywords or components. Later tests drive effect wrappers through Init, StartEffect,
 * OnUpdate and StopEffect, with their arguments passed as typed values. Much of the state is
 * static and shared between tests, so the fixture and some tests reset it explicitly.
 */
#include <gmock/gmock.h>

#include "app/time/server_time_mod.h"
#include "engine/core/engine_delegate.h"
#include "engine/core/zoe_root.h"
#include "render/lighting/blurs/blurs.h"
#include "render/lighting/post_processing/post_screen_render.h"
#include "render/lighting/post_processing/water_wave_effect.h"
#include "render/quality/quality/il_zoe_quality_mgr.h"
#include "render/quality/quality/pipeline_setting.h"
#include "render/quality/quality/post_process_effect.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/post_processing/post_effects.h"
#include "runtime/graphics/post_processing/volume.h"
#include "runtime/graphics/post_processing/volume_profile.h"
#include "runtime/graphics/quality_settings.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/scene.h"
#include "runtime/system/screen.h"
#include "runtime/system/system_info.h"
#include "tests/support/engine/packed_world.h"
#include "tests/support/engine/scripted_resources.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using ZoEGame::ILZoEQualityMgr;
using ZoEngine::QualityType;
using ZoEngine::ZoERoot;

/// A started engine root, a phone screen of 3200 x 1440 and the scene's volume with the components the hooks and
/// wrappers drive.
class QualityBridge : public RuntimeTest, protected PackedWorld {
protected:
    QualityBridge() {
        content.Write("misc/empty.prefab", R"({"name": "Empty"})");
        Pack();
        bool ready = false;
        Start([&] { ready = true; });
        // ASSERT macros return from the function and cannot be used in a constructor, so a failed
        // start is recorded and the setup carries on.
        EXPECT_TRUE(frames.RunUntil([&] { return ready; }, FrameDriver::FRAME));
        Screen::SetResolution(3200, 1440, false);
        // Windows is exempt from the resolution change, so the level tests run as Android.
        SystemInfo::platform = RuntimePlatform::Android;
        // With this memory and compression support, LOW drops one mipmap level; the level test
        // later takes both away and expects two.
        SystemInfo::systemMemorySize = 6000;
        SystemInfo::supportsAstc12x12 = true;
        const auto volume = SceneObject::Create("Volume")->AddComponent<Volume>();
        volume->profile = MakeRef<VolumeProfile>();
        profile = volume->profile.Get();
        blurs = &profile->Add<Blurs>();
        vignette = &profile->Add<Vignette>();
        dof = &profile->Add<FastDepthOfField>();
        ILZoEQualityMgr::Instance().RegisterZoEngineDLL();
    }
    ~QualityBridge() override {
        // The bridge and the system information are static and outlive the fixture, so both are
        // put back for the next test.
        ILZoEQualityMgr::ResetInstance();
        SystemInfo::Reset();
    }

    // Goes through the engine's manager rather than the bridge, so the tests also cover the
    // forwarding that registration sets up.
    static void SetLevel(QualityType level) { ZoERoot::GetZoEQualityMgr().SetGameGlobalQuality(level); }

    // Borrowed pointers: the volume's profile holds the components, and the volume holds the
    // profile.
    VolumeProfile* profile = nullptr;
    Blurs* blurs = nullptr;
    Vignette* vignette = nullptr;
    FastDepthOfField* dof = nullptr;
};

TEST_F(QualityBridge, EachLevelWritesTheEngineSettingsAndShowsItsSceneRoots) {
    const Ref<SceneObject> mid = SceneObject::Create(ILZoEQualityMgr::MID_QUA_ROOT);
    const Ref<SceneObject> low = SceneObject::Create(ILZoEQualityMgr::LOW_QUA_ROOT);
    struct Case {
        QualityType level;
        Vector2Int screen;
        float bias;
        bool high;
        SkinWeights weights;
        int anisotropic;
        float shadowDistance;
        bool midShown, lowShown;
    };
    // The rows run in this order on one bridge, so each level must also undo what the one before
    // it set. The screens keep the 3200 x 1440 shape: at LOW, 3200 * 640 / 1440 is 1422.2, cut to
    // 1422.
    const Case cases[] = {
        {QualityType::SUPPER, {3200, 1440}, 2.5f, true, SkinWeights::FourBones, 8, 40, true, true},
        {QualityType::HIGH, {2400, 1080}, 2.0f, true, SkinWeights::FourBones, 4, 0, true, true},
        {QualityType::MID, {1800, 810}, 1.6f, false, SkinWeights::TwoBones, 1, 0, false, true},
        {QualityType::LOW, {1422, 640}, 1.2f, false, SkinWeights::OneBone, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        SetLevel(c.level);
        const std::string what = std::to_string(static_cast<int>(c.level));
        EXPECT_EQ((Vector2Int{Screen::Width, Screen::Height}), c.screen) << what;
        EXPECT_EQ(QualitySettings::lodBias, c.bias) << what;
        // The two keywords exclude each other: SUPPER and HIGH share the first, MID and LOW the
        // second.
        EXPECT_EQ(Shader::IsGlobalKeywordEnabled("Quarv_QUALITY_HIGH"), c.high) << what;
        EXPECT_EQ(Shader::IsGlobalKeywordEnabled("Quarv_QUALITY_MID"), !c.high) << what;
        EXPECT_EQ(QualitySettings::skinWeights, c.weights) << what;
        EXPECT_EQ(QualitySettings::anisotropicMaximum, c.anisotropic) << what;
        EXPECT_EQ(QualitySettings::shadowDistance, c.shadowDistance) << what;
        EXPECT_EQ(QualitySettings::shadowCascades, c.level == QualityType::SUPPER ? 4 : 0) << what;
        // A scene root is hidden at its own level and below: the MID root disappears at MID and
        // LOW, the LOW root only at LOW.
        EXPECT_EQ(mid->ActiveSelf(), c.midShown) << what;
        EXPECT_EQ(low->ActiveSelf(), c.lowShown) << what;
        EXPECT_EQ(QualitySettings::globalTextureMipmapLimit, c.level == QualityType::LOW ? 1 : 0) << what;
    }
    SystemInfo::supportsAstc12x12 = false;
    SystemInfo::systemMemorySize = 2000;
    // The bridge is new, but the level is still LOW from the last row, because it is not lost with
    // the bridge.
    ILZoEQualityMgr::ResetInstance();
    ILZoEQualityMgr::Instance().ApplyTexturesQua();
    EXPECT_EQ(QualitySettings::globalTextureMipmapLimit, 2) << "low, small and without compression";
}

TEST_F(QualityBridge, TheResolutionCapReducesBothSidesByTheSmallerRatio) {
    struct Case {
        Vector2Int screen, cap, result;
    };
    // For 3200 x 1440 the ratios are 3200 / 2048 = 1.56 and 1440 / 1080 = 1.33. Dividing both
    // sides by the smaller gives 2400 x 1080, which keeps the shape but leaves the width above its
    // cap. At 2400 x 1080 the smaller ratio is 1, so nothing changes. 2200 x 1100 has ratios of
    // 1.07 and 1.02 and is expected to stay as it is.
    for (const Case& c :
         {Case{{2400, 1080}, {2048, 1080}, {2400, 1080}}, Case{{3200, 1440}, {2048, 1080}, {2400, 1080}},
          Case{{2200, 1100}, {2048, 1080}, {2200, 1100}}}) {
        Screen::SetResolution(c.screen.x, c.screen.y, true);
        // Each case gets a fresh bridge after its screen is set, so no size from the previous case
        // carries over.
        ILZoEQualityMgr::ResetInstance();
        ILZoEQualityMgr::Instance().ApplyResolutionQuality(c.cap);
        EXPECT_EQ((Vector2Int{Screen::Width, Screen::Height}), c.result) << c.screen.ToString();
        EXPECT_TRUE(Screen::FullScreen);
    }
    SystemInfo::platform = RuntimePlatform::WindowsPlayer;
    Screen::SetResolution(3200, 1440, false);
    SetLevel(QualityType::LOW);
    EXPECT_EQ(Screen::Width, 3200) << "never on the Windows player";
}

TEST_F(QualityBridge, ShadowDistanceAndEffectNamesFollowTheLevel) {
    ILZoEQualityMgr& bridge = ILZoEQualityMgr::Instance();
    auto& engine = ZoERoot::GetZoEQualityMgr();
    // Without a level the name falls back to the LOW variant. The folder is dropped from the
    // result as well: fx/hit.prefab becomes hit_LOW.prefab.
    EXPECT_EQ(engine.ExternalGetEffectNameByQuality("fx/hit.prefab", ""), "hit_LOW.prefab") << "level NONE";
    SetLevel(QualityType::HIGH);
    engine.UpdateShadowDistanceCallback(10, 0.5f);
    EXPECT_EQ(QualitySettings::shadowDistance, 0) << "only at SUPPER";
    SetLevel(QualityType::SUPPER);
    engine.UpdateShadowDistanceCallback(10, 0.5f);
    // Halfway between the requested 10 and the 40 of SUPPER: 10 + 0.5 * 30 = 25.
    EXPECT_EQ(QualitySettings::shadowDistance, 25);
    // A marker value: if the repeated request wrote anything, the 1 would turn back into 25.
    QualitySettings::shadowDistance = 1;
    engine.UpdateShadowDistanceCallback(10, 0.5f);
    EXPECT_EQ(QualitySettings::shadowDistance, 1) << "the same request again";
    engine.UpdateShadowDistanceCallback(10, 7);
    EXPECT_EQ(QualitySettings::shadowDistance, 40) << "the share is kept in 0..1";
    engine.SetHQShadowDistance();
    EXPECT_EQ(bridge.m_CurShadowDistance, 8);
    engine.SetFSHQShadowDistance();
    EXPECT_EQ(QualitySettings::shadowDistance, 5);

    // The level has changed since the last query, so the name is worked out anew, and at SUPPER
    // the path is returned untouched.
    EXPECT_EQ(engine.ExternalGetEffectNameByQuality("fx/hit.prefab", "old"), "fx/hit.prefab");
    // The second argument is the name in use, which is handed back as long as the level is the
    // same as at the last query, even for another path.
    EXPECT_EQ(engine.ExternalGetEffectNameByQuality("fx/other.prefab", "old"), "old") << "the level did not change";
    SetLevel(QualityType::MID);
    EXPECT_EQ(engine.ExternalGetEffectNameByQuality("fx/hit.prefab", "old"), "hit_MID.prefab");
}

TEST_F(QualityBridge, TheHooksDriveTheVolumesComponents) {
    ZoEngine::EngineDelegateCore::PPSCameraBlur(0.7f, {0.25f, 0.75f});
    EXPECT_TRUE(blurs->active);
    EXPECT_EQ(blurs->blurType.Value(), Blurs::BlurType::RadialBlur);
    EXPECT_EQ(blurs->strength.Value(), 0.7f);
    EXPECT_EQ(blurs->radialBlurCenterPos.Value(), (Vector2{0.25f, 0.75f}));
    // A strength of zero is what switches the blur off; there is no separate flag.
    ZoEngine::EngineDelegateCore::PPSCameraBlur(0, {});
    EXPECT_FALSE(blurs->active);

    ZoEngine::EngineDelegateCore::PPSVignette(Color(1, 0, 0, 1), 0.5f, 0.3f, true);
    EXPECT_TRUE(vignette->active);
    EXPECT_EQ(vignette->color.Value(), Color(1, 0, 0, 1));
    // The blue colour and the 0.9 differ from the call before, so the checks below can tell that
    // switching off did not write them.
    ZoEngine::EngineDelegateCore::PPSVignette(Color(0, 0, 1, 1), 0, 0.9f, false);
    EXPECT_FALSE(vignette->active);
    EXPECT_EQ(vignette->color.Value(), Color(1, 0, 0, 1)) << "off leaves the other values";
    EXPECT_EQ(vignette->smoothness.Value(), 0.3f);

    ZoEngine::EngineDelegateCore::PPSCameraDof(true, 3, 12, 0.5f);
    EXPECT_TRUE(dof->active);
    EXPECT_EQ(dof->end.Value(), 12);
    EXPECT_EQ(dof->maxRadius.Value(), 1.5f);
    ZoEngine::EngineDelegateCore::PPSCameraDof(false, 1, 15, 0.5f);
    EXPECT_FALSE(dof->active);
}

TEST_F(QualityBridge, ASingleSceneLoadIsTrackedUntilItGoes) {
    ILZoEQualityMgr& bridge = ILZoEQualityMgr::Instance();
    // This local hides the fixture's member of the same name, which holds the bundle content.
    const Ref<SceneObject> content = SceneObject::Create("Town");
    // Parented under the scene's content, so that the root belongs to the town scene and is
    // destroyed along with it.
    SceneObject::Create(ILZoEQualityMgr::MID_QUA_ROOT)->GetTransform()->SetParent(content->GetTransform());
    const Ref<Scene> town = Scene::Load("town", content, SceneLoadMode::Single);
    EXPECT_EQ(bridge.m_CurSceneName, "town");
    SetLevel(QualityType::MID);
    ASSERT_TRUE(bridge.m_MidQuaRootObj);
    EXPECT_FALSE(bridge.m_MidQuaRootObj->ActiveSelf());
    Scene::Load("field", nullptr, SceneLoadMode::Additive);
    EXPECT_EQ(bridge.m_CurSceneName, "town") << "additive loads are not tracked";
    Destroy(town);
    // Destruction is carried out as the frame steps, so the reference is checked after it.
    frames.Step();
    EXPECT_FALSE(bridge.m_MidQuaRootObj) << "forgotten with its scene";
}

TEST_F(QualityBridge, PipelineSettingsReadAndWriteThePipelineAsIs) {
    // No pipeline is set yet: reads give fixed defaults, and the write is dropped without a
    // failure.
    Quarv::PipelineSetting none;
    EXPECT_TRUE(none.NotReady());
    EXPECT_EQ(none.GetMainLightShadowmapResolution(), 512);
    EXPECT_EQ(none.GetMSAA(), 1);
    none.SetHDR(true);
    EXPECT_FALSE(none.GetHDR());

    RenderPipelineAsset::current = MakeRef<RenderPipelineAsset>();
    Quarv::PipelineSetting& settings = Quarv::PipelineSetting::Instance();
    const bool hdr = settings.GetHDR();
    settings.SetHDR(!hdr);
    settings.SetHDR(!settings.GetHDR());
    EXPECT_EQ(settings.GetHDR(), hdr);
    // Not a usual sample count, chosen by the test to show that the value is passed on without
    // rounding.
    settings.SetMSAA(3);
    EXPECT_EQ(settings.GetMSAA(), 3);
    settings.SetShadowDistance(77);
    EXPECT_EQ(RenderPipelineAsset::current->m_ShadowDistance, 77);
    // The singleton and the current pipeline are both static, so they are cleared here to keep
    // them out of later tests.
    Quarv::PipelineSetting::ResetInstance();
    RenderPipelineAsset::current = nullptr;

    const Ref<SceneObject> eye = SceneObject::Create("Eye");
    const Ref<Camera> camera = eye->AddComponent<Camera>();
    eye->AddComponent<Quarv::EnableDepthInForwardCamera>();
    EXPECT_TRUE(camera->depthTexture);
}

TEST_F(QualityBridge, WrappersStartWithTypedArgumentsAndPutTheComponentBack) {
    using Args = std::vector<Value>;
    ZoEGame::PostProcessEffect_Vignette vignetteEffect;
    // Set before Init, which records the component's values; this 0.1 is what StopEffect has to
    // bring back.
    vignette->intensity.Override(0.1f);
    vignette->active = false;
    vignetteEffect.Init(vignette);
    vignetteEffect.StopEffect();
    EXPECT_EQ(vignette->intensity.Value(), 0.1f) << "stopping one never started restores the binding's values";

    // The second value is a double, and arguments are matched by exact type with no conversion.
    // The error counts from zero, so argument 1 is this one.
    const Args wrong{Color(1, 0, 0, 1), 0.5, 0.2f, true};
    EXPECT_FALSE(vignetteEffect.StartEffect(&wrong)) << "a double where a float belongs";
    EXPECT_THAT(log.errors, testing::Contains(testing::HasSubstr("argument 1 is")));
    const Args few{Color(1, 0, 0, 1)};
    EXPECT_FALSE(vignetteEffect.StartEffect(&few));
    EXPECT_FALSE(vignetteEffect.StartEffect(nullptr));
    // The arguments are checked before anything is written, so a refused start leaves the
    // component alone.
    EXPECT_FALSE(vignette->active) << "nothing applied";
    const Args right{Color(1, 0, 0, 1), 0.5f, 0.2f, true};
    ASSERT_TRUE(vignetteEffect.StartEffect(&right));
    EXPECT_TRUE(vignette->active);
    EXPECT_EQ(vignette->intensity.Value(), 0.5f);
    // Stopping switches the component off and also returns the intensity from 0.5 to the recorded
    // 0.1.
    vignetteEffect.StopEffect();
    EXPECT_FALSE(vignette->active);
    EXPECT_EQ(vignette->intensity.Value(), 0.1f);

    ZoEGame::PostProcessEffect_DOF unbound;
    // Init accepts the wrong component without complaint; the mismatch shows up as StartEffect
    // returning false, even with arguments that suit a vignette.
    unbound.Init(vignette);
    EXPECT_FALSE(unbound.StartEffect(&right)) << "a component of another type binds nothing";
    EXPECT_EQ(unbound.GetStart(), 0);

    ZoEGame::PostProcessEffect_Blurs blur;
    blur.Init(blurs);
    const Args radial{Blurs::BlurType::RadialBlur, 0.4f, Vector2{0.1f, 0.2f}};
    ASSERT_TRUE(blur.StartEffect(&radial));
    EXPECT_EQ(blurs->radialBlurCenterPos.Value(), (Vector2{0.1f, 0.2f}));
    blur.StopEffect();
    EXPECT_EQ(blurs->blurType.Value(), Blurs::BlurType::Blur);
}

TEST_F(QualityBridge, AWaterWaveRunsOnTheServerClockAndAZeroTotalEndsAtOnce) {
    auto& wave = profile->Add<WaterWaveEffect>();
    ZoEGame::PostProcessEffect_WaterWave effect;
    effect.Init(&wave);
    ServerTimeMod& clock = ServerTimeMod::Inst();
    const DateTime start(2026, 1, 1, 12);
    // Progress is measured against the server clock, so the clock is set before the start and
    // moved by hand; no frames need to pass.
    clock.SetServerTime(start);
    const std::vector<Value> inward{2.0f, false, 0.8f};
    ASSERT_TRUE(effect.StartEffect(&inward));
    clock.SetServerTime(start.AddSeconds(1));
    effect.OnUpdate();
    // One of two seconds has passed, giving 0.5, which is scaled by the third argument: 0.5 * 0.8
    // = 0.4.
    EXPECT_FLOAT_EQ(wave.m_Progress.Value(), 0.5f * 0.8f);
    EXPECT_EQ(effect.mWaterWaveTotalFactor, -1) << "inward with three arguments: none was ever given";
    EXPECT_TRUE(wave.active);
    clock.SetServerTime(start.AddSeconds(2));
    effect.OnUpdate();
    EXPECT_FALSE(wave.active);
    EXPECT_EQ(effect.mWaterWaveProgress, -1);

    // A total that cannot divide the elapsed time is still accepted by StartEffect, and the first
    // update then ends the wave at progress 0.
    for (const float total : {0.0f, -3.0f}) {
        const std::vector<Value> instant{total, true, 0.5f};
        ASSERT_TRUE(effect.StartEffect(&instant));
        effect.OnUpdate();
        EXPECT_EQ(wave.m_Progress.Value(), 0) << total;
        EXPECT_FALSE(wave.active) << total;
    }
}

TEST_F(QualityBridge, AScreenRenderStartedAgainWhileLoadingReplacesItsLoad) {
    auto& overlay = profile->Add<PostScreenRender>();
    // Declared before the effect, so it is destroyed after it and is still there when the effect
    // goes away.
    ScriptedResources assets;
    // Switched off first, so that the checks can tell when the effect itself turns the overlay on.
    overlay.active = false;
    ZoEGame::PostProcessEffect_ScreenRender effect;
    effect.Init(&overlay);
    const std::vector<Value> first{true, 2.0f, 0.5f, std::string("first.mat")};
    const std::vector<Value> second{true, 2.0f, 0.5f, std::string("second.mat")};
    ASSERT_TRUE(effect.StartEffect(&first));
    ASSERT_TRUE(effect.StartEffect(&second));
    // The second start gives back the first load, although that one never finished.
    EXPECT_EQ(assets.loads.front().releases, 1);
    EXPECT_TRUE(effect.isLoading);
    effect.OnUpdate();
    EXPECT_FALSE(overlay.active) << "nothing while loading";
    // A null asset stands for a failed load: it is logged, but it ends the loading state and lets
    // the transition begin.
    assets.Deliver("second.mat", nullptr);
    EXPECT_THAT(log.errors, testing::Contains("<PostScreenRender>.Load Asset second.mat Failed"));
    EXPECT_TRUE(overlay.active) << "the transition runs with the previous material";
    frames.RunFor(1);
    effect.OnUpdate();
    // After one of two seconds the progress is 0.5, scaled by the third argument to 0.25. Time
    // passes in whole frames here, hence the tolerance.
    EXPECT_NEAR(overlay.m_Progress.Value(), 0.5f * 0.5f, 0.02f);
    // Together with the first second this makes 2.1, just past the total of 2, so the next update
    // ends the transition.
    frames.RunFor(1.1);
    effect.OnUpdate();
    EXPECT_FALSE(overlay.active);
    // The failed load is given back as well, and exactly once.
    EXPECT_EQ(assets.loads.back().releases, 1);
}

}  // namespace
}  // namespace velk::test
