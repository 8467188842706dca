/*
 * Runs the quality manager's start-up against real packed assets, from loading them to the preset,
 * item values and preferences that result. The fixture writes and packs a settings prefab and a
 * chip list, starts the resource system and describes a phone that the list puts at level 2. The
 * manager needs an answer for both assets before it applies anything, and a test either lets it
 * load them or hands them over itself. Run() stands for one launch of the game: a new manager and
 * pipeline, with the preference store as the link to earlier launches.
 */
#include <gmock/gmock.h>

#include "base/json/json.h"
#include "base/serialization/json_mapper.h"
#include "engine/core/resources/project_resource_interface.h"
#include "render/quality/quality/mirv_quality_mgr.h"
#include "render/quality/quality/mirv_quality_setting.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "runtime/system/application.h"
#include "runtime/system/preferences.h"
#include "runtime/system/screen.h"
#include "tests/support/engine/packed_world.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using namespace Quarv::Quality;
using ZoEngine::ZoERoot;

// Changes are requested by type and read back by item, and the two numberings are separate.
constexpr int SHADOW_TYPE = static_cast<int>(MirvQualityItemType::ShadowQuality);
constexpr int SHADOW_ITEM = static_cast<int>(QualityDef::QualityItemCommon::ShadowQuality);

/// The settings asset with the built-in Android tables but its own frame rates, and a chip list that puts
/// "Adreno 640" at device level 2, packed into real bundles; a phone with that chip.
class QualityStartUp : public RuntimeTest, protected PackedWorld, public testing::WithParamInterface<bool> {
protected:
    // Both assets must be written before Pack(), and the resource system started after it, or
    // there would be nothing to load.
    QualityStartUp() {
        MirvQualitySetting::PlatformSetting android;
        android.Reset(QualityPlatform::Android);
        // Differs from the built-in rows so that the source of a rate can be told: index 2 is 35
        // here and 30 in the built-in table.
        android.FrameRate.Data = {50, 40, 35, 20};
        content.Write("quality/QualitySetting.prefab",
                      R"({"name": "QualitySetting", "components": [{"$type": "Quarv.Quality.MirvQualitySetting",
                          "_SettingsAndroid": )" +
                          JsonMapper().Write(android).ToString() + "}]}");
        content.Write("quality/MobilePlatform.asset", R"({"$type": "MobilePlatform",
            "m_Level1Android": ["mali-g78"], "m_Level2Android": ["adreno 6"], "m_Level4Android": ["adreno 3"]})");
        Pack();
        bool ready = false;
        Start([&] { ready = true; });
        // Frames are stepped until the start callback has run. It captures a local by reference,
        // so the wait must end before the constructor does.
        EXPECT_TRUE(frames.RunUntil([&] { return ready; }, FrameDriver::FRAME));
        SystemInfo::graphicsDeviceName = "Adreno 640";
        SystemInfo::graphicsDeviceVendorID = 0x5143;
        SystemInfo::processorType = "ARM64";
        SystemInfo::systemMemorySize = 6000;
        SystemInfo::supportsAstc8x8 = true;
        Screen::Width = 2400;
        Screen::Height = 1080;
    }
    ~QualityStartUp() override {
        MirvQualityMgr::ResetInstance();
        QualityMgr::preferences = nullptr;
        RenderPipelineAsset::current = nullptr;
        SystemInfo::Reset();
    }

    // Turns the asynchronous load into a blocking one by stepping frames until the callback sets
    // the flag. The check isn't fatal, so if the wait gives up the test is marked failed and an
    // empty reference is returned.
    Ref<Object> Load(const std::string& name, const Type& type) {
        Ref<Object> loaded;
        bool done = false;
        ZoERoot::ResMgr().LoadAssetAsync(
            name, type,
            [&](const std::string&, const Ref<Object>& asset) {
                loaded = asset;
                done = true;
            },
            ZoEngine::LoadPriority::MostPrior);
        EXPECT_TRUE(frames.RunUntil([&] { return done; }));
        return loaded;
    }

    /// A run of the game on `store`: a fresh pipeline and manager, the two assets answering in the order of the
    /// test's parameter.
    MirvQualityMgr& Run(Preferences& store) {
        // With the manager and pipeline both replaced, a value seen after this call was either
        // read from the store or written during this run.
        MirvQualityMgr::ResetInstance();
        RenderPipelineAsset::current = pipeline = MakeRef<RenderPipelineAsset>();
        QualityMgr::preferences = &store;
        MirvQualityMgr& mgr = MirvQualityMgr::Instance();
        // GetParam() has a value just in TEST_P tests, so the TEST_F tests here call the two
        // handlers themselves. After the first answer, in either order, loading must not yet count
        // as finished.
        if (GetParam()) {
            mgr.OnDeviceLevelLoaded(device);
            EXPECT_FALSE(mgr.IsLoadFinished());
            mgr.OnSettingsLoaded(settings);
        } else {
            mgr.OnSettingsLoaded(settings);
            EXPECT_FALSE(mgr.IsLoadFinished());
            mgr.OnDeviceLevelLoaded(device);
        }
        EXPECT_TRUE(mgr.IsLoadFinished());
        return mgr;
    }

    Ref<RenderPipelineAsset> pipeline;
    // Set by the test before Run(), and held here so that several runs can use the same loaded
    // assets.
    Ref<Object> settings;
    Ref<Object> device;
};

// "Adreno 640" matches "adreno 6" in the second list, so the level is 2 and the preset Mid, stored
// as 12. Index 2 of the packed frame rates then gives 35.
TEST_F(QualityStartUp, TheFirstStartLoadsBothAssetsAndPicksTheDevicesLevel) {
    Preferences store(data.PathOf("prefs"));
    QualityMgr::preferences = &store;
    RenderPipelineAsset::current = pipeline = MakeRef<RenderPipelineAsset>();
    MirvQualityMgr& mgr = MirvQualityMgr::Instance();
    mgr.InitQualityByDeviceInfo();
    ASSERT_TRUE(frames.RunUntil([&] { return mgr.IsLoadFinished(); }));
    EXPECT_EQ(mgr.QualityType(), MirvQualityType::Mid);
    EXPECT_EQ(mgr.GetCurrentPlatformDefaultQualityType(), MirvQualityType::Mid);
    EXPECT_EQ(store.GetInt("QualityType"), 12);
    EXPECT_EQ(Application::TargetFrameRate, 35) << "the asset's table, not the built-in 30";
    EXPECT_EQ(mgr.m_DefaultQualityResLoader, nullptr) << "the device asset is given back";
    EXPECT_NE(mgr.m_SettingsResLoader, nullptr) << "the settings asset is kept";
    EXPECT_NEAR(pipeline->m_RenderScale, 768.0f / 1080, 1e-6);
    EXPECT_EQ(mgr.GetGrassLevel(), 2);
}

TEST_F(QualityStartUp, AnEmulatorStartsAtHighAndAMissingDeviceAssetAtMid) {
    Preferences store(data.PathOf("prefs"));
    QualityMgr::preferences = &store;
    // Vendor 0 together with an Intel processor marks an emulator. The chip name is still the
    // Adreno that would lead to Mid, so High shows that the emulator rule comes first.
    SystemInfo::graphicsDeviceVendorID = 0;
    SystemInfo::processorType = "Intel X86_64";
    MirvQualityMgr& emulator = MirvQualityMgr::Instance();
    emulator.OnDeviceLevelLoaded(Load("MobilePlatform.asset", TypeOf<MobilePlatform>()));
    // Null stands for a settings asset that couldn't be loaded; start-up still finishes and a
    // preset is applied.
    emulator.OnSettingsLoaded(nullptr);
    EXPECT_EQ(emulator.QualityType(), MirvQualityType::High);
    MirvQualityMgr::ResetInstance();
    // The device no longer counts as an emulator, so High can come from the store alone. The last
    // part, on this same device, gets Mid by default.
    SystemInfo::graphicsDeviceVendorID = 1;
    MirvQualityMgr& phone = MirvQualityMgr::Instance();
    phone.OnSettingsLoaded(nullptr);
    phone.OnDeviceLevelLoaded(nullptr);
    EXPECT_EQ(phone.QualityType(), MirvQualityType::High) << "the stored preset wins over the default";
    store.SetInt("QualityType", 99);
    MirvQualityMgr::ResetInstance();
    MirvQualityMgr& fresh = MirvQualityMgr::Instance();
    fresh.OnSettingsLoaded(nullptr);
    fresh.OnDeviceLevelLoaded(nullptr);
    EXPECT_EQ(fresh.QualityType(), MirvQualityType::Mid) << "a stored value that is no preset is ignored";
    EXPECT_THAT(log.errors, testing::Contains("Stored quality type 99 is not a preset; it is not applied."));
}

TEST_P(QualityStartUp, AChangedSettingSurvivesARestartOnTheSamePreferenceFile) {
    // The prefab is loaded as a scene object, with the settings as a component on it.
    settings = Load("QualitySetting.prefab", TypeOf<SceneObject>());
    device = Load("MobilePlatform.asset", TypeOf<MobilePlatform>());
    const std::string path = data.PathOf("prefs");
    {
        Preferences first(path);
        MirvQualityMgr& mgr = Run(first);
        EXPECT_EQ(mgr.QualityType(), MirvQualityType::Mid);
        EXPECT_EQ(mgr.GetItemQuality(SHADOW_ITEM), 2);
        // Mid had put the shadows at 2. Changing one type turns the preset into Customize, and
        // both facts have to reach the file.
        mgr.SetItemTypeQuality(SHADOW_TYPE, 0);
        EXPECT_EQ(mgr.QualityType(), MirvQualityType::Customize);
        EXPECT_EQ(pipeline->m_ShadowDistance, 120);
        // The second store is built from the same path, so what isn't saved here can't reach the
        // next run.
        first.Save();
    }
    Preferences second(path);
    MirvQualityMgr& mgr = Run(second);
    EXPECT_EQ(mgr.QualityType(), MirvQualityType::Customize) << "the default preset is not applied over it";
    EXPECT_EQ(mgr.GetItemQuality(SHADOW_ITEM), 0);
    // The pipeline is new in this run, so 120 shows that the stored index was applied again and
    // not just read.
    EXPECT_EQ(pipeline->m_ShadowDistance, 120);
    EXPECT_EQ(pipeline->m_MainLightShadowmapResolution, ShadowResolutionSetting::_2048);
    // This and the values below were not changed by hand. They come from Mid's pass in the first
    // run and must return although the preset is now Customize.
    EXPECT_EQ(Application::TargetFrameRate, 35);
    EXPECT_NEAR(pipeline->m_RenderScale, 768.0f / 1080, 1e-6);
    EXPECT_EQ(QualitySettings::lodBias, 1.6f);
    EXPECT_EQ(mgr.GetItemTypeQuality(static_cast<int>(MirvQualityItemType::CharacterLimit)), 10);

    // A saved preset over a saved single setting: the preset's level wins and stays recorded.
    second.SetInt("QualityType", static_cast<int>(MirvQualityType::Low));
    MirvQualityMgr& low = Run(second);
    EXPECT_EQ(low.QualityType(), MirvQualityType::Low);
    EXPECT_EQ(low.GetItemQuality(SHADOW_ITEM), 3);
}

// Runs the TEST_P test once for each order. The generated names end up in the test's name, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(EitherOrder, QualityStartUp, testing::Bool(),
                         [](const auto& info) { return info.param ? "DeviceFirst" : "SettingsFirst"; });

}  // namespace
}  // namespace velk::test
