/*
 * Drives the quality manager by item, by item type and by whole preset, then reads the results
 * back from static engine settings, the current pipeline asset and the preference store. The
 * fixture puts the device facts into static state before a manager exists, and a test then calls
 * Defaults() to fill the manager's tables for that device. A request passes from preset to type to
 * item, and the item writes the row for its index. Since the manager and engine settings outlive a
 * test body, tests reset the manager or plant marker values wherever an earlier value could hide a
 * missing write. The last two tests cover the chip lists and the settings asset without the
 * fixture.
 */
#include <gmock/gmock.h>

#include "render/environment/grass/instancing_data.h"
#include "render/environment/grass/terrain_grass_runtime.h"
#include "render/quality/lod/actor_lod_mgr_mirv_base.h"
#include "render/quality/lod/streaming_lod_mgr.h"
#include "render/quality/quality/mirv_quality_mgr.h"
#include "render/quality/quality/mirv_quality_setting.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "runtime/graphics/post_processing/post_effects.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/system/application.h"
#include "runtime/system/preferences.h"
#include "runtime/system/screen.h"
#include "tests/support/engine/scripted_resources.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using namespace Quarv::Quality;
using testing::HasSubstr;

// Items and item types are numbered separately, and the manager takes both as plain ints, so the
// compiler won't notice a mix-up. SHADOW_ITEM goes with the item calls and SHADOW_TYPE with the
// item-type calls.
constexpr int SHADOW_ITEM = static_cast<int>(QualityDef::QualityItemCommon::ShadowQuality);
constexpr int FRAME_RATE_ITEM = static_cast<int>(QualityDef::QualityItemCommon::FrameRate);
constexpr int SHADOW_TYPE = static_cast<int>(MirvQualityItemType::ShadowQuality);

/// A phone with 6 GB, ASTC and a real vendor, the built-in tables and a fresh preference file.
class QualityModel : public RuntimeTest {
protected:
    // The members below are initialised before this body runs, so both static pointers receive
    // live objects. The device facts are in place before a test first asks for the manager.
    QualityModel() {
        SystemInfo::systemMemorySize = 6000;
        SystemInfo::supportsAstc8x8 = true;
        SystemInfo::graphicsDeviceVendorID = 0x5143;
        SystemInfo::processorType = "ARM64";
        Screen::Width = 2400;
        Screen::Height = 1080;
        RenderPipelineAsset::current = pipeline;
        QualityMgr::preferences = &store;
    }
    // The body runs before the members are destroyed, so the static pointers are cleared while the
    // store still exists. Without this a later test could reach a destroyed store.
    ~QualityModel() override {
        MirvQualityMgr::ResetInstance();
        QualityMgr::preferences = nullptr;
        RenderPipelineAsset::current = nullptr;
        SystemInfo::Reset();
    }

    // After ResetInstance() this gives a new manager set up under the current SystemInfo values,
    // so a test that changes the device resets first and then calls this again.
    MirvQualityMgr& Defaults() {
        MirvQualityMgr& mgr = MirvQualityMgr::Instance();
        mgr.InitToDefault();
        return mgr;
    }

    Ref<RenderPipelineAsset> pipeline = MakeRef<RenderPipelineAsset>();
    Preferences store{data.PathOf("prefs")};
};

// The return value tells whether the index changed, not whether anything was written.
TEST_F(QualityModel, ARequestIsKeptInTheItemsRangeAndAppliedOnceUnlessForced) {
    MirvQualityMgr& mgr = Defaults();
    // The index goes from 4 to 3, the last row of {60, 45, 30, 25}, hence the rate of 25 below.
    EXPECT_TRUE(mgr.SetItemQuality(FRAME_RATE_ITEM, 4, false, true));
    EXPECT_EQ(mgr.GetItemQuality(FRAME_RATE_ITEM), 3) << "the Android frame-rate table has 4 rows";
    EXPECT_EQ(Application::TargetFrameRate, 25);
    // 99 is in no row, so it marks whether the next request wrote anything.
    Application::TargetFrameRate = 99;
    EXPECT_FALSE(mgr.SetItemQuality(FRAME_RATE_ITEM, 3, false, true));
    EXPECT_EQ(Application::TargetFrameRate, 99) << "the applied index again does nothing";
    // Index 3 is already applied, so the answer is false even though force makes the item write
    // its row again.
    EXPECT_FALSE(mgr.SetItemQuality(FRAME_RATE_ITEM, 3, true, true));
    EXPECT_EQ(Application::TargetFrameRate, 25) << "forced, it is written again";
    // The lower end isn't clamped: -1 is refused instead of becoming 0. An unknown item is refused
    // too, and reads back as -1.
    EXPECT_FALSE(mgr.SetItemQuality(FRAME_RATE_ITEM, -1, false, true));
    EXPECT_FALSE(mgr.SetItemQuality(99, 0, false, true));
    EXPECT_EQ(mgr.GetItemQuality(99), -1);

    // A type whose items have different row counts reports its first; each item keeps the index in its range.
    mgr.SetItemTypeQuality(static_cast<int>(MirvQualityItemType::AntiAliasing), 4);
    EXPECT_EQ(mgr.GetItemTypeQuality(static_cast<int>(MirvQualityItemType::AntiAliasing)), 2);
    EXPECT_EQ(mgr.GetItemTypeQualityCount(static_cast<int>(MirvQualityItemType::AntiAliasing)), 3);
    EXPECT_EQ(store.GetInt("QualityAntiAliasing"), 4) << "the requested quality is what is stored";

    // Levels run from 0 to 4. A level outside them is refused before it reaches an item, which the
    // shadow item shows by still being at -1, the index of an item that has had no quality yet.
    EXPECT_FALSE(mgr.SetQualityImpl(5, false));
    EXPECT_FALSE(mgr.SetQualityImpl(-1, false));
    EXPECT_EQ(mgr.GetItemQuality(SHADOW_ITEM), -1);
}

TEST_F(QualityModel, AClosedItemWarnsAndKeepsItsQualityUntilAnOpenRequest) {
    MirvQualityMgr& mgr = Defaults();
    const std::vector<bool> closed{false};
    // The base class is named to reach the version that takes a flag list, with one flag per item
    // of the type. A false flag leaves the item's index alone, and the request isn't stored
    // either.
    mgr.QualityMgr::SetItemTypeQuality(SHADOW_TYPE, 0, false, &closed);
    EXPECT_EQ(mgr.GetItemQuality(SHADOW_ITEM), -1);
    EXPECT_THAT(log.warnings, testing::Contains("测试Log:画质设置 QIShadow 关闭！！！！"));
    EXPECT_FALSE(store.HasKey("QualityShadow"));
    // The same quality without a flag list goes through, so it was the flag that held it back
    // above.
    mgr.SetItemTypeQuality(SHADOW_TYPE, 0);
    EXPECT_EQ(mgr.GetItemQuality(SHADOW_ITEM), 0);
    EXPECT_EQ(pipeline->m_ShadowDistance, 120);

    // If this single false were matched to the first item it would close it. The texture item
    // reaching 1 shows that the list is ignored when its length falls short.
    const std::vector<bool> tooShort{false};
    mgr.QualityMgr::SetItemTypeQuality(static_cast<int>(MirvQualityItemType::Resolution), 1, false, &tooShort);
    EXPECT_EQ(mgr.GetItemQuality(static_cast<int>(QualityDef::QualityItemCommon::Texture)), 1)
        << "a flag list shorter than the type's items opens them all";
}

TEST_F(QualityModel, MemoryLevelAndTheSwitchGuardFollowTheDevice) {
    struct Case {
        int memory;
        int level;
    };
    // Both limits belong to the better level: 5500 is still level 0 and 3500 still level 1, while
    // one less drops a level.
    for (const Case c : {Case{5500, 0}, Case{5499, 1}, Case{3500, 1}, Case{3499, 2}}) {
        SystemInfo::systemMemorySize = c.memory;
        // A temporary manager for each case keeps a level worked out for an earlier memory size
        // from carrying over.
        EXPECT_EQ(QualityMgr().MemoryLevel(), c.level) << c.memory;
    }
    // Memory is still 3499 here, which the loop rated 2, so the 0 is the answer for null and not
    // for the device.
    EXPECT_EQ(QualityMgr().CheckMemoryLevel(nullptr), 0);

    MirvQualityMgr& mgr = Defaults();
    // Moves the clock well away from its start, so that the guard time compared below is a
    // distinctive value.
    frames.RunFor(20);
    mgr.SetItemTypeQuality(static_cast<int>(MirvQualityItemType::Resolution), 1);
    const float switched = mgr.m_QualitySwitchStayTime;
    EXPECT_EQ(switched, Time::RealTime()) << "the texture item sets the guard";
    QualitySettings::streamingTextureLoadingCount = 0;
    // Time since the switch adds up over the steps: 2.875 s, then 4.875 s, then 10.125 s. These
    // fall under 3, between 3 and 10, and over 10, and the streaming count matters just in the
    // middle span.
    frames.RunFor(2.875);
    EXPECT_FALSE(mgr.CheckCanSwitchQuality()) << "under 3 s, even with nothing streaming";
    frames.RunFor(2);
    EXPECT_TRUE(mgr.CheckCanSwitchQuality());
    QualitySettings::streamingTextureLoadingCount = 1;
    EXPECT_FALSE(mgr.CheckCanSwitchQuality()) << "between 3 and 10 s, while textures stream";
    frames.RunFor(5.25);
    EXPECT_TRUE(mgr.CheckCanSwitchQuality()) << "over 10 s, even while streaming";
}

TEST_F(QualityModel, EachItemWritesItsRowIntoTheEngineAndThePipeline) {
    MirvQualityMgr& mgr = Defaults();
    const auto set = [&](MirvQualityItemType type, int quality) {
        mgr.SetItemTypeQuality(static_cast<int>(type), quality);
    };
    set(MirvQualityItemType::Resolution, 2);
    // On the 2400x1080 screen the row's cap is 1536x768, giving 1536/2400 = 0.64 and 768/1080 =
    // 0.711. Taking the larger ratio means the height meets the cap while the width stays above
    // it. The UI cap of 1920x960 works the same way.
    EXPECT_NEAR(pipeline->m_RenderScale, 768.0f / 1080, 1e-6) << "the larger of 0.64 and 0.711";
    EXPECT_NEAR(pipeline->m_UIRenderScale, 960.0f / 1080, 1e-6) << "the larger of 0.8 and 0.889, under 0.9";
    EXPECT_EQ(QualitySettings::globalTextureMipmapLimit, 0);
    EXPECT_EQ(QualitySettings::streamingMipmapsMemoryBudget, 180);
    EXPECT_TRUE(QualitySettings::streamingMipmapsActive);
    EXPECT_EQ(QIResolution::CalculateResolutionScale(1920, 1080, 2160, 1080), 1) << "within the cap";
    // 1900/2000 and 950/1000 are both 0.95, which becomes 1, whereas the 0.889 above was kept: a
    // scale this close to full size isn't worth a reduction.
    EXPECT_EQ(QIResolution::CalculateResolutionScale(2000, 1000, 1900, 950), 1) << "0.95 is not applied";
    // Zero stands for no limit; taken as a size it would give a scale of 0.
    EXPECT_EQ(QIResolution::CalculateResolutionScale(2400, 1080, 0, 0), 1) << "no cap";

    set(MirvQualityItemType::SceneDetail, 4);
    // One type request reaches several items: the LOD bias, shader LOD, fading and grass values
    // below all come from this single call.
    EXPECT_EQ(QualitySettings::lodBias, 1.0f);
    EXPECT_EQ(QualitySettings::globalMaximumShaderLOD, 100);
    EXPECT_FALSE(Quarv::StreamingLODMgr::Instance()->GetBaseEnableFading());
    EXPECT_EQ(InstancingData::GRASS_QUALITY, 3);
    EXPECT_EQ(TerrainGrassRuntime::cullSize, 0.5f);

    set(MirvQualityItemType::ShadowQuality, 3);
    // Quality 3 goes first because it turns the main light's shadows off. The request for 1 then
    // has to turn them on again as well as write its own numbers.
    EXPECT_EQ(pipeline->m_ShadowCascadeCount, 1);
    EXPECT_FALSE(pipeline->m_MainLightShadowsSupported);
    set(MirvQualityItemType::ShadowQuality, 1);
    EXPECT_EQ(pipeline->m_ShadowCascadeCount, 4);
    EXPECT_EQ(pipeline->m_ShadowDistance, 60);
    EXPECT_TRUE(pipeline->m_MainLightShadowsSupported);
    EXPECT_EQ(pipeline->m_MainLightShadowmapResolution, ShadowResolutionSetting::_1024);

    set(MirvQualityItemType::PostEffect, 4);
    EXPECT_FALSE(pipeline->m_RequireDepthTexture);
    EXPECT_FALSE(pipeline->m_RequireOpaqueTexture);
    EXPECT_EQ(FastDepthOfField::quality, 0);

    set(MirvQualityItemType::AntiAliasing, 0);
    EXPECT_EQ(pipeline->m_MSAA, MsaaQuality::_4x) << "memory level 0";
    set(MirvQualityItemType::Anisotropic, 3);
    // Filtering is checked along with the maximum because quality 4 switches it off through the
    // mode.
    EXPECT_EQ(QualitySettings::anisotropicMaximum, 2);
    EXPECT_EQ(QualitySettings::anisotropicFiltering, AnisotropicFiltering::Enable);
    set(MirvQualityItemType::Anisotropic, 4);
    EXPECT_EQ(QualitySettings::anisotropicFiltering, AnisotropicFiltering::Disable);
    set(MirvQualityItemType::Character, 4);
    EXPECT_EQ(Quarv::StreamingLODMgr::Instance()->GetLodLimitMin(static_cast<int>(Quarv::StreamingLodType::Actor)), 2)
        << "kept though no actor exists yet";
    set(MirvQualityItemType::CharacterLimit, 99);
    // This type holds a count, not a row index. 99 is cut to the upper limit of 40, and the count
    // itself is what is reported.
    EXPECT_EQ(mgr.GetItemTypeQuality(static_cast<int>(MirvQualityItemType::CharacterLimit)), 40);

    // The pipeline is removed before the new manager is made. A request still records its index,
    // as the shadow item shows, although there is no pipeline to write to.
    RenderPipelineAsset::current = nullptr;
    MirvQualityMgr::ResetInstance();
    MirvQualityMgr& bare = Defaults();
    EXPECT_EQ(bare.RenderScale(), 1) << "no pipeline: the pipeline items write nothing";
    bare.SetItemTypeQuality(SHADOW_TYPE, 0);
    EXPECT_EQ(bare.GetItemQuality(SHADOW_ITEM), 0);
}

// Texture limits follow memory and ASTC support, MSAA follows memory, and the anisotropic maximum
// also depends on the kind of device.
TEST_F(QualityModel, TheDeviceChangesTextureAntiAliasingAndAnisotropicRows) {
    struct Case {
        int memory;
        bool astc;
        const char* processor;
        int vendor;
        // Serves as the quality for both the Resolution and the Anisotropic request.
        int resolution;
        int mip, reduction;
        bool streaming;
        MsaaQuality msaa;
        int anisotropic;
    };
    // Rows one and two reach the same texture limits, one through low memory and the other through
    // missing ASTC, but MSAA is lost just with low memory. The last row is an Intel processor with
    // vendor 0: quality 3 gives an anisotropic maximum of 4 there, against 2 on the fixture's
    // phone.
    const Case cases[] = {
        {3000, true, "ARM64", 1, 4, 2, 3, true, MsaaQuality::Disabled, 1},
        {6000, false, "ARM64", 1, 4, 2, 3, true, MsaaQuality::_4x, 1},
        {3000, true, "ARM64", 1, 0, 1, 2, true, MsaaQuality::Disabled, 6},
        {6000, true, "Intel x86", 0, 3, 1, 2, true, MsaaQuality::_4x, 4},
    };
    for (const Case& c : cases) {
        SystemInfo::systemMemorySize = c.memory;
        SystemInfo::supportsAstc8x8 = c.astc;
        SystemInfo::processorType = c.processor;
        SystemInfo::graphicsDeviceVendorID = c.vendor;
        // Needed for each row. A manager that already holds an index skips a request for it, so
        // the second row, which asks for 4 again, would write nothing and leave the first row's
        // values standing.
        MirvQualityMgr::ResetInstance();
        MirvQualityMgr& mgr = Defaults();
        mgr.SetItemTypeQuality(static_cast<int>(MirvQualityItemType::Resolution), c.resolution);
        mgr.SetItemTypeQuality(static_cast<int>(MirvQualityItemType::AntiAliasing), 0);
        mgr.SetItemTypeQuality(static_cast<int>(MirvQualityItemType::Anisotropic), c.resolution);
        const std::string what = std::to_string(c.memory) + " " + c.processor;
        EXPECT_EQ(QualitySettings::globalTextureMipmapLimit, c.mip) << what;
        EXPECT_EQ(QualitySettings::streamingMipmapsMaxLevelReduction, c.reduction) << what;
        EXPECT_EQ(QualitySettings::streamingMipmapsActive, c.streaming) << what;
        EXPECT_EQ(pipeline->m_MSAA, c.msaa) << what;
        EXPECT_EQ(QualitySettings::anisotropicMaximum, c.anisotropic) << what;
    }
}

/// Notes the stored preset each time it applies a level.
class PresetSpy final : public QualityItemCommonData<int> {
public:
    std::string_view TypeName() const override { return "PresetSpy"; }
    // The base call comes first so the item takes its level as usual. The store is read while the
    // preset is still being applied, a moment that a check after SetQualityType() can't see.
    void SetQualityImpl(int quality, bool force, bool bOpen) override {
        QualityItemBase::SetQualityImpl(quality, force, bOpen);
        seen.push_back(QualityMgr::Store().GetInt(MirvQualityMgr::QUALITY_TYPE));
    }
    // Static because the manager owns the spy made by the factory and the test has no pointer to
    // it. It outlives each request, so the test clears it before the one it wants to observe.
    static inline std::vector<int> seen;
};

TEST_F(QualityModel, APresetOverAnotherRecordsCustomiseAtItsFirstChangeAndItselfAtTheEnd) {
    MirvQualityMgr& mgr = Defaults();
    // The frame rate changes first from one preset to the next; the last setting is the spy.
    std::vector<ItemDesc> items = QualityDef::s_CommonItemDescs();
    std::vector<ItemDesc> game = MirvQualityDef::s_MirvItemDescs();
    game.back() = {std::vector<int>{0, 1, 2, 3, 4},
                   [](QualityMgr&) -> std::unique_ptr<QualityItemBase> { return std::make_unique<PresetSpy>(); }};
    std::vector<ItemTypeDesc> types = MirvQualityDef::s_MirvItemTypeDescs();
    // A preset's level is its number less 10, so High (11) is level 1 and Mid (12) is level 2.
    // From High to Mid the frame rate goes from 2 to 1 and the spy from 1 to 2; both must change,
    // or there would be no first change to record and no call to the spy.
    types.front().defaultQualitys = std::vector<int>{3, 2, 1, 0, 0};
    types.back().defaultQualitys = std::vector<int>{0, 1, 2, 3, 4};
    ASSERT_TRUE(mgr.Init(&items, &game, &types));

    mgr.SetQualityType(MirvQualityType::High);
    EXPECT_EQ(store.GetInt("QualityType"), 11);
    // Drops what the spy noted while High was applied, so the next check sees Mid's pass alone.
    PresetSpy::seen.clear();
    // The frame rate changes first and replaces High with Customize in the store. The spy, applied
    // last, reads Customize, and Mid is recorded after it.
    mgr.SetQualityType(MirvQualityType::Mid);
    EXPECT_EQ(PresetSpy::seen, std::vector<int>{static_cast<int>(MirvQualityType::Customize)});
    EXPECT_EQ(store.GetInt("QualityType"), 12);
    EXPECT_EQ(mgr.QualityType(), MirvQualityType::Mid);
    // From Customize only the preset is recorded.
    mgr.SetQualityType(MirvQualityType::Customize);
    PresetSpy::seen.clear();
    mgr.SetQualityType(MirvQualityType::Low);
    EXPECT_EQ(PresetSpy::seen, std::vector<int>{static_cast<int>(MirvQualityType::Customize)});
    EXPECT_EQ(store.GetInt("QualityType"), 13);
}

// A table that can't be used disables its own item and is logged, while the rest of the setup goes
// on. Init() fails as a whole when a list is missing or has the wrong length.
TEST_F(QualityModel, PresetsRecordCustomiseAndTheShortAndEmptyTablesApplyNothing) {
    MirvQualityMgr& mgr = Defaults();
    mgr.SetQualityType(MirvQualityType::High);
    EXPECT_EQ(mgr.QualityType(), MirvQualityType::High);
    EXPECT_EQ(store.GetInt("QualityType"), 11);
    mgr.SetItemTypeQuality(SHADOW_TYPE, mgr.GetItemTypeQuality(SHADOW_TYPE));
    EXPECT_EQ(mgr.QualityType(), MirvQualityType::High) << "the same index changes nothing";
    mgr.SetItemTypeQuality(SHADOW_TYPE, 0);
    EXPECT_EQ(mgr.QualityType(), MirvQualityType::Customize);
    mgr.SetQualityType(MirvQualityType::Mid);
    mgr.SetQualityType(MirvQualityType::UltraLow);
    EXPECT_EQ(store.GetInt("QualityType"), 14);
    mgr.SetQualityType(static_cast<MirvQualityType>(7));
    EXPECT_EQ(mgr.QualityType(), MirvQualityType::UltraLow) << "not a preset";
    // The argument is corrected in place to the nearest end of the preset range, and false reports
    // that it had to be: 20 becomes UltraLow, None becomes UltraHigh.
    MirvQualityType type = static_cast<MirvQualityType>(20);
    EXPECT_FALSE(MirvQualityMgr::CheckAndGetValidQualityType(type));
    EXPECT_EQ(type, MirvQualityType::UltraLow);
    type = MirvQualityType::None;
    EXPECT_FALSE(MirvQualityMgr::CheckAndGetValidQualityType(type));
    EXPECT_EQ(type, MirvQualityType::UltraHigh);
    // No device level has been loaded, so the call falls back to Mid and logs the error checked
    // next.
    EXPECT_EQ(mgr.GetCurrentPlatformDefaultQualityType(), MirvQualityType::Mid);
    EXPECT_THAT(log.errors, testing::Contains(HasSubstr("Default Quality Type Not Inited!")));

    // Empty tables, a count limit with max below min, a table of another row type and a short level row.
    std::vector<ItemDesc> items = QualityDef::s_CommonItemDescs();
    items[SHADOW_ITEM].defaultDatas = std::vector<QDataShadow>();
    items[FRAME_RATE_ITEM].defaultDatas = std::vector<QDataEffect>{{}};
    std::vector<ItemDesc> game = MirvQualityDef::s_MirvItemDescs();
    // The pair is read as minimum and maximum, so no count can satisfy 40 to 5.
    game[2].defaultDatas = std::vector<int>{40, 5};
    std::vector<ItemTypeDesc> types = MirvQualityDef::s_MirvItemTypeDescs();
    // One entry is expected per level. This row covers levels 0 and 1, and UltraLow is level 4.
    types[static_cast<int>(MirvQualityItemType::Anisotropic)].defaultQualitys = std::vector<int>{0, 1};
    // The error logged by the default-type call above would otherwise break the exact list match
    // below.
    log.errors.clear();
    ASSERT_TRUE(mgr.Init(&items, &game, &types));
    // Errors come in item order, not in the order of the edits above: the frame rate is item 0 and
    // is reported before the shadows.
    EXPECT_THAT(log.errors,
                testing::ElementsAre(
                    testing::StartsWith("Quality Data error: QIFrameRate, Int32, std.vector<Quarv.Quality.QDataEffect"),
                    "Quality Data error: QIShadow, QDataShadow, an empty table",
                    "Quality Data error: QICommonCountLimit, Int32[2], max below min"));
    // 77 is a marker in both settings: it survives the preset if the items with unusable data
    // write nothing.
    Application::TargetFrameRate = 77;
    QualitySettings::anisotropicMaximum = 77;
    mgr.SetQualityType(MirvQualityType::UltraLow);
    EXPECT_EQ(mgr.GetItemQuality(SHADOW_ITEM), -1);
    EXPECT_EQ(mgr.GetItemQualityCount(SHADOW_ITEM), -1);
    EXPECT_EQ(Application::TargetFrameRate, 77);
    EXPECT_EQ(mgr.GetItemTypeQuality(static_cast<int>(MirvQualityItemType::CharacterLimit)), -1);
    EXPECT_EQ(QualitySettings::anisotropicMaximum, 77) << "level 4 has no entry in the short row";
    EXPECT_FALSE(mgr.Init(&items, &game, nullptr));
    EXPECT_THAT(log.errors, testing::Contains("itemTypeDescs invalid!"));
    // Every common item needs its entry, so a list that is one short is turned away.
    items.pop_back();
    EXPECT_FALSE(mgr.Init(&items, &game, &types));
    EXPECT_THAT(log.errors, testing::Contains("itemDescs invalid!"));
}

// A request beyond the last row is clamped, but a stored value out of range is dropped and logged,
// leaving the item at -1. The valid frame rate shows that loading carries on past refused entries.
// The count of 3 is refused for being under the minimum.
TEST_F(QualityModel, AStoredQualityOutsideTheRangeIsRefused) {
    store.SetInt("QualityShadow", 1000000);
    store.SetInt("QualityCharacterLimit", 3);
    store.SetInt("QualityFrameRate", 1);
    MirvQualityMgr& mgr = Defaults();
    mgr.LoadAllItemTypesQuality();
    EXPECT_EQ(mgr.GetItemQuality(SHADOW_ITEM), -1);
    EXPECT_EQ(mgr.GetItemTypeQuality(static_cast<int>(MirvQualityItemType::CharacterLimit)), -1);
    EXPECT_EQ(mgr.GetItemQuality(FRAME_RATE_ITEM), 1);
    EXPECT_THAT(log.errors, testing::Contains(HasSubstr("Stored quality 1000000 of \"QualityShadow\"")));
    EXPECT_THAT(log.errors, testing::Contains(HasSubstr("Stored quality 3 of \"QualityCharacterLimit\"")));
}

TEST_F(QualityModel, UltraLowShrinksTheBiasStopsFadesAndRefreshesEachActorOnce) {
    ScriptedResources assets;
    assets.known = {{"hero.prefab", "hero_lod01.prefab", "hero_lod02.prefab"}};
    // The manager has to exist before the actor is created through Instance() further down.
    Quarv::ActorLODMgrMirv::CreateInstance();
    const Ref<SceneObject> viewer = SceneObject::Create("Viewer");
    Quarv::StreamingLODMgr::Instance()->SetTarget(viewer->GetTransform());
    MirvQualityMgr& mgr = Defaults();
    // Starting from the finest preset gives the later switch a bias, a fade flag and a model that
    // all have to change.
    mgr.SetQualityType(MirvQualityType::UltraHigh);
    std::vector<std::string> refreshes;
    Quarv::CreateAcorLODParam param;
    param.pathBase = "hero.prefab";
    param.flag = Quarv::ActorLODCtrlBase::Flag::IsNPC;
    // Each refresh adds its suffix to the list, so the list's length is the number of refreshes.
    param.cbLodObjRefresh = [&](const std::string& suffix, const std::string&) { refreshes.push_back(suffix); };
    std::string suffix, name;
    const Quarv::ActorLODHandler npc = Quarv::ActorLODMgrMirvBase::Instance()->CreateActorLODH(param, suffix, name);
    // The actor's LOD is read after some frames have run, as the LOD managers do their work during
    // the frame.
    frames.StepFrames(2);
    EXPECT_EQ(QualitySettings::lodBias, 2.0f);
    EXPECT_TRUE(Quarv::StreamingLODMgr::Instance()->GetBaseEnableFading());
    EXPECT_EQ(npc.ctrlBase->CurLod(), 1);
    // Forgets refreshes from the actor's creation, so that the final list belongs to the preset
    // change.
    refreshes.clear();

    mgr.SetQualityType(MirvQualityType::UltraLow);
    // The extra frames give a second refresh time to appear. Several settings change with the
    // preset, yet the actor must go from 1 to 2 in a single step.
    frames.StepFrames(3);
    EXPECT_EQ(QualitySettings::lodBias, 1.0f);
    EXPECT_FALSE(Quarv::StreamingLODMgr::Instance()->GetBaseEnableFading());
    EXPECT_EQ(npc.ctrlBase->CurLod(), 2);
    EXPECT_EQ(refreshes, std::vector<std::string>{"_lod02"}) << "one refresh, to the coarser model";
}

TEST(MobilePlatforms, TheFirstListThatNamesTheChipGivesTheLevel) {
    MobilePlatform platform;
    // Lower-case entries match part of a mixed-case chip name. "adreno 6" stands in the first and
    // third lists, and Adreno 640 gets 1 because the first list wins.
    platform.m_Level1Android = {"mali-g7", "adreno 6"};
    platform.m_Level3Android = {"adreno 6"};
    platform.m_Level4Android = {"Adreno 5"};
    struct Case {
        const char* chip;
        int memory, frequency, level;
    };
    // An unnamed chip falls back to memory and frequency, and gets 4 when memory is under 4000 and
    // frequency under 2300. 3999 with 2299 gives 4; raising either one to its limit gives 2.
    for (const Case c :
         {Case{"Adreno 640", 8000, 3000, 1}, Case{"Mali-G76", 8000, 3000, 1}, Case{"Adreno 530", 8000, 3000, 2},
          Case{"Unknown", 3999, 2299, 4}, Case{"Unknown", 3999, 2300, 2}, Case{"Unknown", 4000, 1000, 2}}) {
        SystemInfo::graphicsDeviceName = c.chip;
        SystemInfo::systemMemorySize = c.memory;
        SystemInfo::processorFrequency = c.frequency;
        EXPECT_EQ(platform.GetLevel(), c.level) << c.chip << " " << c.memory << " " << c.frequency;
    }
    EXPECT_FALSE(MobilePlatform::CheckContain("adreno", {}));
    // There is no fixture here to restore the static device facts for later tests.
    SystemInfo::Reset();
}

TEST(QualitySettingAssets, CreateDescsRefillsTheSameArraysFromOnePlatform) {
    MirvQualitySetting setting;
    setting._SettingsAndroid.Reset(QualityPlatform::Android);
    setting._SettingsPC.Reset(QualityPlatform::PC);
    // Two entries where four are needed, so CreateDescs() can't just refill this array.
    setting._MirvItemDescs.resize(2);
    std::vector<ItemDesc>* items = nullptr;
    std::vector<ItemDesc>* game = nullptr;
    std::vector<ItemTypeDesc>* types = nullptr;
    // The three pointers are outputs that point at arrays kept by the setting, so they stay tied
    // to its lifetime.
    setting.CreateDescs(QualityPlatform::Android, items, game, types);
    ASSERT_EQ(items->size(), 11u);
    ASSERT_EQ(game->size(), 4u) << "a kept array of the wrong length is replaced";
    ASSERT_EQ(types->size(), 12u);
    EXPECT_EQ(items->at(0).defaultDatas.As<std::vector<int>>(), (std::vector<int>{60, 45, 30, 25}));
    // One entry per level, from UltraHigh to UltraLow. These are counts, not row indices.
    EXPECT_EQ((*types)[10].defaultQualitys, (std::vector<int>{15, 15, 10, 10, 5}));
    // The 11 common items take the numbers 0 to 10, so 11 is the first of the game's own items.
    // Adding a common item would shift that number.
    EXPECT_EQ((*types)[2].items, (std::vector<int>{3, 4, 11}));
    EXPECT_EQ((*types)[2].dataName, "QualitySceneDetail");
    std::vector<ItemDesc>* again = nullptr;
    // Starting from a fresh null pointer proves that the call hands out the same array again.
    // Whoever still holds the Android pointer now reads PC rows through it.
    setting.CreateDescs(QualityPlatform::PC, again, game, types);
    EXPECT_EQ(again, items);
    EXPECT_EQ(items->at(0).defaultDatas.As<std::vector<int>>(), (std::vector<int>{120, 90, 60, 30}));
    // The function that creates the item doesn't depend on the platform; just the data does.
    EXPECT_EQ(items->at(0).dCreateItem, QualityDef::s_CommonItemDescs()[0].dCreateItem);
}

}  // namespace
}  // namespace velk::test
