/*
 * Checks how the root becomes ready from a bundle map, how that map is written and what survives
 * faults in it, and then tries a few core helpers on their own. The root tests write their map
 * files first and call Start themselves, because the files found at that moment decide whether and
 * when the root is ready.
 */
#include "base/crypto/base64.h"
#include "engine/core/bundle_map/asset_reference_manager.h"
#include "engine/core/bundle_map/zoe_bundle_map.h"
#include "engine/core/list_util.h"
#include "engine/core/objects/component_object.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/zoe_quality_mgr.h"
#include "tests/support/engine/packed_world.h"
#include "tests/support/runtime_test.h"

namespace velk::ZoEngine::Implement {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pointee;
using namespace std::string_view_literals;

class Root : public test::RuntimeTest, protected test::PackedWorld {
protected:
    static std::string MapOf(const std::vector<ZoEBundleInfo>& bundles) { return ZoEBundleMap().ToString(bundles); }

    int ready = 0;
};

// The packaged map arrives some frames after Start, so nothing is ready at first. The first
// handler runs once in spite of its exception and the one given to the second Start does not run
// at all, so the sum is 1.
TEST_F(Root, ReportsReadyOnceWhenThePackagedMapHasArrivedEvenIfTheHandlerThrows) {
    package.Write(SysConf::BUNDLEMAP_FILE, MapOf({{.Name = "b", .Assets = {"a.txt"}}}));
    Start([this] {
        ++ready;
        throw Exception("not now");
    });
    Start([this] { ready += 10; });
    EXPECT_FALSE(ResourceManager::IsReady);
    ASSERT_TRUE(frames.RunUntil([this] { return ready > 0; }));
    frames.StepFrames(3);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(ZoERoot::ResMgr().GetBundleName("a.txt"), "b");

    DestroyNow(ZoERoot::root->GetSceneObject());
    EXPECT_THROW(ZoERoot::ResMgr(), NullReferenceException);
    // A local map is read within Start, with no frame in between, and is used in place of the
    // packaged one, which still lists a.txt.
    local.Write(SysConf::BUNDLEMAP_FILE, "item:lines:0:0\n");
    Start();
    EXPECT_TRUE(ResourceManager::IsReady);
    EXPECT_FALSE(ZoERoot::ResMgr().HasAsset("a.txt"));
}

TEST_F(Root, IsNeverReadyWithoutAMapOrAMode) {
    Start([this] { ++ready; });
    ASSERT_TRUE(frames.RunUntil([this] { return !log.errors.empty(); }));
    frames.StepFrames(2);
    DestroyNow(ZoERoot::root->GetSceneObject());
    Start([this] { ++ready; }, ResourceMode::None);
    frames.Step();
    EXPECT_EQ(ready, 0);
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("文件加载失败"), "无效的资源加载模式 None"));
}

TEST_F(Root, TheMapIsWrittenInItsFixedFormat) {
    ZoEBundleMap map;
    map.BundleMap["a"] = {.Name = "a", .FinalName = "a2", .Size = 300, .DependOn = {"d"}};
    const ZoEBundleInfo bundles[] = {{"a", 300, {"x"}, true, {"d"}}};
    // The sv suffix keeps the zero bytes; read as a plain C string, the block would end at the
    // first of them.
    const std::string_view block = "\1\0\0\0\1a\x2C\1\0\0\1\1\0\0\0\1x\1\0\0\0\1d"sv;
    EXPECT_EQ(map.ToString(bundles), "a:a2:300:1\n&BundleInfo%:" + Base64::Encode(AsBytes(block)));
}

// Direct dependencies come first, then those found by following each in turn. For b these are c
// and f; c adds a, a adds e, then c adds d, which gives c, f, a, e, d. The cycle stops at bundles
// already listed, and b leaves itself out. The second entry for a ends its block: its asset is
// still taken, but not its dependency, nor z.
TEST_F(Root, TheMapClosesDependenciesAndKeepsWhatCameBeforeAFault) {
    const std::string graph = MapOf({{.Name = "a", .Assets = {"x"}, .Dependencies = {"b", "e"}},
                                     {.Name = " b ", .Assets = {"x", "y"}, .Dependencies = {"c", "f"}},
                                     {.Name = "c", .Dependencies = {"a", "d"}},
                                     {.Name = "a", .Assets = {"kept"}, .Dependencies = {"twice"}},
                                     {.Name = "z", .Assets = {"lost"}}});
    const std::string atlases = MapOf({{.Name = "ui_atlas_1", .Assets = {"p", "com_2.spriteatlas", "x.spriteatlas"}},
                                       {.Name = "plain", .Assets = {"q", "q.spriteatlas"}}});
    // Two malformed lines stand between the blocks, and the atlas block after them must still be
    // read.
    AssetReferenceManager::loadMapConfigCallback(graph + "\r\n&BundleInfo%\n&BundleInfo%:!\n" + atlases);

    EXPECT_EQ(log.errors.size(), 3u);
    EXPECT_THAT(AssetReferenceManager::GetDependencies("a"), Pointee(ElementsAre("b", "e", "c", "d", "f")));
    EXPECT_THAT(AssetReferenceManager::GetDependencies("b"), Pointee(ElementsAre("c", "f", "a", "e", "d")));
    EXPECT_EQ(AssetReferenceManager::GetDependencies("d"), nullptr);
    for (const auto& [asset, bundle] : {std::pair{"x", "a"}, {"y", "b"}, {"kept", "a"}, {"lost", ""}})
        EXPECT_EQ(AssetReferenceManager::GetBundleName(asset), bundle);
    EXPECT_EQ(AssetReferenceManager::GetAtlasName("p"), "com.spriteatlas");
    EXPECT_EQ(AssetReferenceManager::GetAtlasName("q"), "");
}

// The NONE at the start is not reported, nor is the second MID.
TEST(Quality, OnlyANewLevelReachesTheCallbacks) {
    ZoEQualityMgr quality;
    std::vector<QualityType> levels;
    quality.ExternalSceneQualityCallback = [&](QualityType level) { levels.push_back(level); };
    for (const QualityType level : {QualityType::NONE, QualityType::MID, QualityType::MID, QualityType::LOW})
        quality.SetGameGlobalQuality(level);
    EXPECT_THAT(levels, ElementsAre(QualityType::MID, QualityType::LOW));
}

// Only first letters are compared, so the b entries tie. They are expected as b1, b3, b2, which is
// not the order they came in, so a stable sort would fail here.
TEST(ListUtil, SortsAPlainListWithItsOwnOrderOfTies) {
    std::vector<std::string> list{"b1", "a1", "b2", "a2", "b3"};
    ListUtil::Sort(list, [](const std::string& left, const std::string& right) { return left[0] - right[0]; });
    EXPECT_THAT(list, ElementsAre("a1", "a2", "b1", "b3", "b2"));
}

struct Probe : ZoEBaseComponent {
    Probe(std::string& trace, char letter) : trace(trace), letter(letter) {}
    void Update() override { trace += letter, whenUpdated ? whenUpdated() : void(); }
    void OnDestroy() override { trace += {'~', letter}; }

    std::string& trace;
    char letter;
    Action<> whenUpdated;
};

// Probe a is updated and then ended; b is disabled, so it ends without an update; c adds d, which
// still runs in this pass. The holder is dropped while c updates, yet the pass finishes. No ~c or
// ~d follows, so dropping the holder does not call OnDestroy.
TEST(ComponentObject, APassSurvivesPartsThatEndAddOthersAndDropTheirHolder) {
    std::string trace;
    auto holder = std::make_shared<ComponentObject>();
    ComponentObject& object = *holder;
    for (const char letter : {'a', 'b', 'c'})
        object.AddComponent(std::make_shared<Probe>(trace, letter));
    const auto parts = object.GetComponents<Probe>();
    parts[0]->LifeOver = parts[1]->LifeOver = true;
    parts[1]->SetEnable(false);
    parts[2]->whenUpdated = [&] {
        parts[2]->Owner()->AddComponent(std::make_shared<Probe>(trace, 'd'));
        holder.reset();
    };
    object.Update();
    EXPECT_EQ(trace, "a~a~bcd");
    EXPECT_EQ(parts[2]->Owner(), nullptr);
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
