/*
 * Drives the resource manager over packed bundles whose file reads a test can hold back or make
 * fail. Each load gets a record that its callback fills in; the test steps frames by hand and
 * compares the object, the number of callbacks, the reads started and the errors logged. Much
 * hangs on exact times: a released template goes after 3 s and its bundles 1 s later, so tests
 * stop just short of a limit or well past it. The last fixture plays random scripts in place of
 * written cases.
 */
#include <deque>

#include "app/storage/folder_mod.h"
#include "base/random.h"
#include "base/reflection/describe.h"
#include "engine/core/bundle_map/asset_reference_manager.h"
#include "engine/core/bundle_map/zoe_bundle_map.h"
#include "engine/core/files/local_file_manager.h"
#include "engine/core/objects/game_object_res.h"
#include "engine/core/resources/asset_record_manager.h"
#include "runtime/assets/bundle_file.h"
#include "runtime/assets/text_asset.h"
#include "runtime/graphics/resources/sprite.h"
#include "tests/support/engine/resource_churn.h"
#include "tests/support/runtime_test.h"

namespace velk::ZoEngine::Implement {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using testing::UnorderedElementsAre;

// The parts make a prefab depend on other bundles. The hook is static, so a test can set it before
// any instance exists, and it runs for each instance that is enabled.
struct Kit : Component {
    void OnEnable() override { whenEnabled ? whenEnabled() : void(); }

    static inline Action<> whenEnabled;
    std::vector<Ref<TextAsset>> parts;
};

VELK_REGISTER_TYPE(Kit, "Kit").Base<Component>().Field("parts", &Kit::parts);

struct Request {
    IResLoader* handle = nullptr;
    int calls = 0;
    Ref<Object> object;

    // The callback keeps a pointer to this request, so the request must stay at its address while
    // a load is pending.
    LoadedCallback Callback() {
        return [this](const std::string&, const Ref<Object>& loaded) { ++calls, object = loaded; };
    }
};

// Both prefabs name a text in arms and one in armour, so loading either needs three bundles.
// Content has to be written before Pack, and Pack has to come before Start.
class Resources : public test::RuntimeTest, protected test::PackedWorld {
protected:
    Resources() {
        const char* kit = R"({"components": [{"$type": "Kit", "parts": ["sword.txt", "shield.txt"]}]})";
        content.Write("units/hero.prefab", kit);
        content.Write("units/panel.prefab", kit);
        content.Write("arms/sword.txt", "sword");
        content.Write("armour/shield.txt", "shield");
        content.Write("town/town.scene", R"({"children": [{"name": "Well"}]})");
        content.Write("ui_atlas_icons/sheet.png", png);
        content.Write("ui_atlas_icons/icons.spriteatlas", R"({"texture": "sheet.png", "sprites": {"coin": {}}})");
        for (int i = 0; i < 25; ++i)
            content.Write(std::to_string(i) + "/" + std::to_string(i) + ".txt", "");
        Pack();
        Start();
        ReferencePool::EnableStrictCheck = true;
    }

    Request& Load(const std::string& name, LoadPriority priority = LoadPriority::Default) {
        Request& request = requests.emplace_back();
        request.handle = ZoERoot::ResMgr().LoadAssetAsync(name, TypeOf<Object>(), request.Callback(), priority);
        return request;
    }

    Request& LoadScene(const std::string& name, SceneLoadMode mode) {
        Request& request = requests.emplace_back();
        request.handle = ZoERoot::ResMgr().LoadSceneAsync(name, request.Callback(), LoadPriority::Default, mode);
        return request;
    }

    Request& LoadSprite(const std::string& name) {
        Request& request = requests.emplace_back();
        request.handle = ZoERoot::ResMgr().LoadAtlasAsync(name, request.Callback(), LoadPriority::Default);
        return request;
    }

    Request& LoadImage(const std::string& path) {
        Request& request = requests.emplace_back();
        ResourceManager::LoadLocalFile(path, AssetType::Texture, request.Callback());
        return request;
    }

    // Every pending request moves on during these six frames, not just the one passed in.
    // Returning it lets a test read the result in the same expression.
    Request& Settled(Request& request) {
        frames.StepFrames(6);
        return request;
    }

    static int FreeCopies() { return Scene::FindObject("/[POOL]")->GetTransform()->ChildCount(); }

    const std::string png{AsText(Bitmap::OfSize(3, 2).EncodePng())};
    test::ScriptedReads reads;
    // Adding at the end of a deque leaves the earlier requests where they are; a vector could move
    // them away from their callbacks.
    std::deque<Request> requests;
};

// One bundle is held, yet all three reads have started, so bundles do not wait for one another.
// The waits after the release end one frame short of 3 s and of 1 s, so the step after each proves
// the moment itself.
TEST_F(Resources, ATemplateAndItsBundlesGoAfterTheirDelays) {
    reads.held = {"arms.bundle"};
    Request& hero = Settled(Load("hero.prefab"));
    EXPECT_THAT(reads.started, UnorderedElementsAre("armour.bundle", "arms.bundle", "units.bundle"));
    reads.held.clear();
    const Ref<TextAsset> sword = Settled(hero).object.As<SceneObject>()->GetComponent<Kit>()->parts.at(0);
    EXPECT_EQ(sword->Text(), "sword");
    EXPECT_FALSE(ResourceManager::IsLoading());

    hero.handle->Release();
    frames.RunFor(3 - frames.FRAME);
    // A second release must neither count again nor start the 3 s anew.
    hero.handle->Release();
    EXPECT_THAT(AssetRecordManager::GetCacheAsset(), ElementsAre(Pair("hero.prefab", 0)));
    frames.Step();
    EXPECT_THAT(AssetManager::GetAssetMaps(), IsEmpty());
    frames.RunFor(1 - frames.FRAME);
    EXPECT_FALSE(hero.object);
    EXPECT_TRUE(sword);
    frames.Step();
    EXPECT_THAT(AssetBundleManager::GetBundleMaps(), IsEmpty());
    EXPECT_FALSE(sword);
    EXPECT_THAT(log.errors, IsEmpty());
}

// Cancelling one of two requests for the same sheet must leave the other's load alone. The request
// made after 2 s falls within the 3 s delay, so it gets the same object without a new read, but
// only in the next frame.
TEST_F(Resources, RequestsShareOneLoadAndNeverCallBackInsideTheCall) {
    Request &cancelled = Load("sheet.png"), &first = Load("sheet.png");
    cancelled.handle->Release();
    Settled(first).handle->Release();
    EXPECT_EQ(cancelled.calls, 0);

    frames.RunFor(2);
    const Request& again = Load("sheet.png");
    EXPECT_EQ(again.calls, 0);
    frames.Step();
    EXPECT_EQ(again.object, first.object);
    // Longer than both delays together, so the removal begun by the earlier release must have been
    // called off.
    frames.RunFor(5);
    EXPECT_TRUE(again.object);
    EXPECT_THAT(reads.started, ElementsAre("ui_atlas_icons.bundle", "sheet.png"));
    EXPECT_EQ(Load("").calls, 1);

    again.handle->Release(0);
    frames.StepFrames(2);
    EXPECT_FALSE(again.object);
}

// Requests 20 to 24 have the higher priority, so the ten loaders take them first and then 0 to 4
// in the order asked. With that limit raised to 100 all 25 could run, and the limit of 21 bundles
// becomes the one that holds.
TEST_F(Resources, TenLoadersAndTwentyOneBundlesWorkAtOnceInOrderOfPriority) {
    reads.holdAll = true;
    for (int i = 0; i < 25; ++i)
        Load(std::to_string(i) + ".txt", i >= 20 ? LoadPriority::Prior : LoadPriority::Default);
    frames.StepFrames(4);
    std::vector<std::string> expected;
    for (const int i : {20, 21, 22, 23, 24, 0, 1, 2, 3, 4})
        expected.push_back(std::to_string(i) + ".bundle");
    EXPECT_EQ(reads.started, expected);

    ResourceManager::MAX_LOAD_ASSET_COUNT = 100;
    frames.StepFrames(4);
    EXPECT_EQ(reads.started.size(), 21u);
    reads.holdAll = false;
    frames.StepFrames(6);
    EXPECT_TRUE(std::ranges::all_of(requests, [](const Request& request) { return bool(request.object); }));
}

TEST_F(Resources, AMissingBundleIsAskedForOnceWhileOtherLoadsGoOnAndALocalCopyWins) {
    // With a single loader, shield.txt could not arrive if a request kept the loader while waiting
    // for its download.
    ResourceManager::MAX_LOAD_ASSET_COUNT = 1;
    remote = {"arms.bundle", "0.bundle"};
    // A multimap keeps repeated names, so a size of 2 after ten frames means that each bundle was
    // asked for once.
    std::multimap<std::string, Action<>> asked;
    EngineDelegate::DownloadAssetBundle = [&](const std::string& name, const Action<>& done) {
        asked.emplace(name, done);
    };
    EXPECT_TRUE(ZoERoot::ResMgr().IsNeedDownload("hero.prefab"));
    EXPECT_FALSE(ZoERoot::ResMgr().IsNeedDownload("shield.txt"));

    Request &sword = Load("sword.txt"), &lost = Load("0.txt"), &shield = Load("shield.txt");
    frames.StepFrames(10);
    EXPECT_TRUE(shield.object);
    ASSERT_EQ(asked.size(), 2u);

    // The text tells the local copy from the packed one. Both downloads are then reported as done,
    // but 0.bundle is still absent, so its request must end with one callback and no object.
    local.Write("arms.bundle", AsText(BundleFile::Encode({{"sword.txt", {}, ToBytes("patched")}})));
    remote.erase("arms.bundle");
    for (const auto& [name, done] : asked)
        done();
    EXPECT_EQ(Settled(sword).object.As<TextAsset>()->Text(), "patched");
    EXPECT_EQ(lost.calls, 1);
    EXPECT_FALSE(lost.object);
}

TEST_F(Resources, EveryFailedLoadIsLoggedAndDeliveredAsNone) {
    // This bundle exists and holds both assets; what sets the last two cases apart is its name,
    // once a path that climbs out with .. and once a full path. Their map is added to the loaded
    // one, since sword.txt keeps its entry.
    const std::string outside = data.Write("x.bundle", AsText(BundleFile::Encode({{"up.txt"}, {"root.txt"}})));
    const std::string upwards = "../" + data.Path().substr(data.Path().rfind('/') + 1) + "/x.bundle";
    const ZoEBundleInfo unsafe[] = {{.Name = upwards, .Assets = {"up.txt"}}, {.Name = outside, .Assets = {"root.txt"}}};
    AssetReferenceManager::loadMapConfigCallback(ZoEBundleMap().ToString(unsafe));
    // The first name fails as a bundle, the second as an asset inside a bundle that does open, so
    // the two reach different messages.
    reads.failing = {"arms.bundle", "shield.txt"};

    const std::pair<const char*, const char*> cases[] = {
        {"nowhere.prefab", "bundle.map.txt 缺失 nowhere.prefab -> 映射"},
        {"sword.txt", "AssetBundle:arms.bundle is null,无法加载资源 sword.txt"},
        {"shield.txt", "bundlename:armour.bundle,assetname:shield.txt 加载失败 Object"},
        {"up.txt", "is null,无法加载资源 up.txt"},
        {"root.txt", "is null,无法加载资源 root.txt"},
    };
    for (const auto& [name, message] : cases) {
        const Request& request = Settled(Load(name));
        EXPECT_EQ(request.calls, 1) << name;
        EXPECT_FALSE(request.object) << name;
        EXPECT_THAT(log.errors, Contains(HasSubstr(message)));
    }
}

// The hero is caught in two kinds of waiting, a download for arms.bundle and a held read of
// armour.bundle. Close cannot end a read that is running, so IsLoading stays true until that read
// is let go. A second Close must change nothing.
TEST_F(Resources, CloseLeavesOnlyRunningReadsAndOldHandlesTouchNothingNew) {
    Request& old = Settled(Load("0.txt"));
    Action<> lateDownload;
    EngineDelegate::DownloadAssetBundle = [&](const std::string&, const Action<>& done) { lateDownload = done; };
    remote = {"arms.bundle"};
    reads.held = {"armour.bundle"};
    Request& hero = Settled(Load("hero.prefab"));

    ResourceManager::Close();
    ResourceManager::Close();
    EXPECT_FALSE(old.object);
    EXPECT_TRUE(ResourceManager::IsLoading());
    reads.held.clear();
    frames.StepFrames(2);
    EXPECT_FALSE(ResourceManager::IsLoading());

    ResourceManager::Init(ResourceMode::AssetBundle);
    // Loading the hero again overwrites lateDownload, so the callback from before Close is copied
    // first. It and the old handles concern the same names as the new requests, which must not be
    // touched by them.
    const Action<> stale = lateDownload;
    Request &fresh = Load("0.txt"), &waiting = Settled(Load("hero.prefab"));
    stale();
    old.handle->Release(0);
    hero.handle->Release(0);
    frames.RunFor(5);
    EXPECT_TRUE(fresh.object);
    EXPECT_EQ(hero.calls + waiting.calls, 0);
}

// The map promises gone.png, but the atlas has no such sprite. Asked for twice, it calls back
// twice and is logged once.
TEST_F(Resources, SpritesComeFromTheirAtlasOnceEach) {
    const ZoEBundleInfo more[] = {{.Name = "ui_atlas_icons.bundle", .Assets = {"gone.png"}}};
    AssetReferenceManager::loadMapConfigCallback(ZoEBundleMap().ToString(more));
    Request &coin = LoadSprite("coin.png"), &gone = Settled(LoadSprite("gone.png"));
    Request &coinAgain = LoadSprite("coin.png"), &goneAgain = Settled(LoadSprite("gone.png"));
    EXPECT_EQ(coin.object.As<Sprite>()->Name(), "coin");
    EXPECT_EQ(coinAgain.object, coin.object);
    EXPECT_EQ(gone.calls + goneAgain.calls, 2);
    EXPECT_THAT(log.errors, ElementsAre("<AssetAtlasObject>.GetSprite 图集 icons.spriteatlas 缺失资源 gone.png"));

    for (Request& request : requests)
        request.handle->Release();
    ResourceManager::ReleaseMemory();
    frames.Step();
    EXPECT_FALSE(coin.object);

    // The atlas is loaded as a plain asset first, and a sprite must still be found in it
    // afterwards.
    Load("icons.spriteatlas");
    EXPECT_TRUE(Settled(LoadSprite("coin.png")).object.As<Sprite>());
}

// The scene can be named with or without its ending. Each additive handle counts as a user, so the
// scene leaves only with the second release, whereas a Single scene stays when its handle is
// released.
TEST_F(Resources, AnAdditiveSceneLeavesWithItsLastHandleAndCanComeBack) {
    Request &first = Settled(LoadScene("town", SceneLoadMode::Additive)),
            &second = Settled(LoadScene("town.scene", SceneLoadMode::Additive));
    EXPECT_EQ(first.calls + second.calls, 2);
    first.handle->Release();
    EXPECT_TRUE(Scene::FindObject("/Well"));
    second.handle->Release();
    EXPECT_FALSE(Scene::FindObject("/Well"));

    Settled(LoadScene("town", SceneLoadMode::Single)).handle->Release();
    EXPECT_TRUE(Scene::FindObject("/Well"));
    EXPECT_THAT(AssetManager::GetAssetMaps(), IsEmpty());
    // Three loads took two reads of the scene, because the second additive request shared the
    // first; the bundle was still open for the third.
    EXPECT_THAT(reads.started, ElementsAre("town.bundle", "town.scene", "town.scene"));

    // Unlike a failed asset, a failed scene gives no callback; the log alone tells of it.
    EXPECT_EQ(Settled(LoadScene("nowhere", SceneLoadMode::Single)).calls, 0);
    EXPECT_FALSE(ResourceManager::IsLoading());
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("nowhere.scene")));
}

// A failed load must not stay behind as a result for the next request to share. Its handle is
// released only after the retry has worked, and that must not take the new scene away.
TEST_F(Resources, ASceneThatFailedGivesItsBundlesBackAndIsTriedAnew) {
    reads.failing = {"town.bundle"};
    Request& failed = Settled(LoadScene("town", SceneLoadMode::Additive));
    frames.RunFor(2);
    EXPECT_THAT(AssetBundleManager::GetBundleMaps(), IsEmpty());

    reads.failing.clear();
    EXPECT_EQ(Settled(LoadScene("town", SceneLoadMode::Additive)).calls, 1);
    failed.handle->Release();
    EXPECT_EQ(failed.calls, 0);
    EXPECT_TRUE(Scene::FindObject("/Well"));
}

// The scene has left and is asked for again while its read is held. Two requests share that read,
// and neither may be told before the scene has returned.
TEST_F(Resources, ASceneThatIsComingBackIsReportedOnlyOnceItIsThere) {
    Settled(LoadScene("town", SceneLoadMode::Additive)).handle->Release();
    reads.held = {"town.scene"};
    Request &first = LoadScene("town", SceneLoadMode::Additive), &second = LoadScene("town", SceneLoadMode::Additive);
    EXPECT_EQ(Settled(first).calls + second.calls, 0);
    reads.held.clear();
    EXPECT_EQ(Settled(first).calls + second.calls, 2);
    EXPECT_TRUE(Scene::FindObject("/Well"));
}

// Copies a and b fill the pool of two, so c is destroyed. Destroying a while it lies there leaves
// a dead entry, which the next load must pass over to reach b; b then comes back active and
// without the pool as its parent.
TEST_F(Resources, APoolKeepsCopiesUpToItsLimitAndSkipsDestroyedOnes) {
    ResourceManager::SetCachePoolSize("hero.prefab", 2);
    Request &a = Load("hero.prefab"), &b = Load("hero.prefab"), &c = Settled(Load("hero.prefab"));
    for (Request* request : {&a, &b, &c})
        request->handle->Release();
    frames.Step();
    EXPECT_EQ(FreeCopies(), 2);
    EXPECT_FALSE(c.object);
    EXPECT_FALSE(b.object.As<SceneObject>()->ActiveSelf());

    Destroy(a.object);
    Request& reused = Load("hero.prefab");
    frames.RunFor(5);
    EXPECT_EQ(reused.object, b.object);
    EXPECT_TRUE(reused.object.As<SceneObject>()->ActiveInHierarchy());
    EXPECT_FALSE(reused.object.As<SceneObject>()->GetTransform()->Parent());

    int preloaded = 0;
    IResLoader* preload = ZoERoot::ResMgr().PreloadAsync(
        "hero.prefab", [&] { ++preloaded; }, false);
    EXPECT_EQ(preloaded, 1);
    reused.handle->Release(0);
    EXPECT_FALSE(reused.object);
    frames.Step();
    // No instance is left, so the preload alone still holds the template.
    EXPECT_TRUE(AssetManager::LoadAsset("hero.prefab"));
    preload->Release();
    frames.Step();
    EXPECT_FALSE(AssetManager::LoadAsset("hero.prefab"));
}

// Heroes have even places in the list and panels odd ones, and each instance uses 3 ms. Frame one
// serves panels 1, 3 and 5 (9 ms), frame two panel 7 and hero 0 (6 ms), frame three heroes 2 and
// 4, the last frame hero 6. Panels may thus use more of a frame than heroes.
TEST_F(Resources, UiInstancesComeFirstAndTheBudgetsEndAFramesInstancing) {
    Load("hero.prefab");
    Settled(Load("panel.prefab"));
    requests.clear();
    for (int i = 0; i < 4; ++i)
        Load("hero.prefab"), Load("panel.prefab", LoadPriority::UIPrefab);
    Kit::whenEnabled = [this] { frames.clock.Advance(0.003); };

    for (const char* expected : {"-x-x-x--", "xx-x-x-x", "xxxxxx-x", "xxxxxxxx"}) {
        frames.Step();
        std::string served;
        for (const Request& request : requests)
            served += request.calls ? 'x' : '-';
        EXPECT_EQ(served, expected);
    }
}

// Of four different files d.png is asked for last and has no answer after one frame. The released
// b.png must not call back, and c.png, which is no image, is delivered as none.
TEST_F(Resources, LocalImagesAreSharedAndReadThreeAFrame) {
    const std::string path = data.Write("a.png", png), unwanted = data.Write("b.png", png);
    Request &first = LoadImage(path), &second = LoadImage(path), &dropped = LoadImage(unwanted);
    Request &broken = LoadImage(data.Write("c.png", "no image")), &missing = LoadImage(data.PathOf("d.png"));
    ResourceManager::ReleaseLocalFile(unwanted);
    frames.Step();
    EXPECT_EQ(first.object.As<Texture>()->Width(), 3);
    EXPECT_EQ(second.object, first.object);
    EXPECT_EQ(LoadImage(path).object, first.object);
    EXPECT_EQ((std::array{dropped.calls, broken.calls, missing.calls}), (std::array{0, 1, 0}));
    EXPECT_FALSE(broken.object);
    EXPECT_FALSE(LocalFileManager::GetLocalFile(unwanted));

    // The path was loaded three times, so three releases bring its count to zero. The load that
    // follows releases the file inside its own callback and must leave nothing behind either.
    for (int i = 0; i < 3; ++i)
        ResourceManager::ReleaseLocalFile(path);
    ResourceManager::LoadLocalFile(path, AssetType::Texture, [](const std::string& name, const Ref<Object>&) {
        ResourceManager::ReleaseLocalFile(name);
    });
    frames.StepFrames(3);
    EXPECT_FALSE(first.object);
    EXPECT_EQ(missing.calls, 1);
    EXPECT_THAT(log.errors, IsEmpty());
}

// A voice file is answered within the call, before Release. An image takes frames, so releasing at
// once cancels it, and the next loader for the same path must not be cancelled with it.
TEST_F(Resources, AFileLoaderHoldsItsTextureUntilItIsReleased) {
    const std::string path = data.Write("a.png", png);
    Request voice, image, cancelled;
    FolderMod::LoadFile(FolderType::Voice, path, "", voice.Callback())->Release();
    EXPECT_EQ(voice.calls, 1);
    FolderMod::LoadFile(FolderType::Image, path, "", cancelled.Callback())->Release();
    image.handle = FolderMod::LoadFile(FolderType::Image, path, "", image.Callback());
    EXPECT_TRUE(Settled(image).object);
    EXPECT_EQ(cancelled.calls, 0);
    image.handle->Release();
    EXPECT_FALSE(Settled(image).object);
}

// The hero stays in place while its replacement is on the way, and leaving the scene cancels just
// the replacement. sword.txt is a text and no scene object, so its arrival ends in an error and
// the hero is let go.
TEST_F(Resources, AnObjectKeepsItsResourceUntilTheNextHasArrived) {
    auto holder = std::make_shared<GameObjectRes>();
    holder->SetName("hero.prefab");
    holder->Load();
    holder->Load();
    frames.StepFrames(6);
    const Ref<SceneObject> hero = holder->GameObject();
    EXPECT_TRUE(holder->TryGetEngineComponent<Kit>());

    holder->SetName("sword.txt");
    holder->Load();
    holder->OnLeaveScene();
    frames.StepFrames(6);
    EXPECT_EQ(holder->GetResStatus(), ResStatus::NONE);
    EXPECT_TRUE(hero->ActiveSelf());
    holder->Reload();
    frames.Step();
    EXPECT_EQ(holder->GetResStatus(), ResStatus::ERROR);
    EXPECT_FALSE(hero->ActiveSelf());

    holder->Destroy();
    EXPECT_THROW(holder->SetName("x"), InvalidOperationException);
    holder = std::make_shared<GameObjectRes>();
    holder->SetName("panel.prefab");
    holder->Load();
    // The holder goes in the middle of a load. Both delays fit into the 5 s, so nothing may remain
    // loaded.
    holder.reset();
    frames.RunFor(5);
    EXPECT_THAT(AssetManager::GetAssetMaps(), IsEmpty());
}

/// Counts the pooled objects from nothing: what the tests before left checked out is forgotten.
class Churn : public test::RuntimeTest {
protected:
    Churn() { ReferencePool::ClearAll(); }
};

// Each seed yields 600 bytes that churn plays as a script, with an empty text meaning success. All
// 400 scripts run on one churn object, and the first failure stops the test and names the seed.
TEST_F(Churn, RandomUseEndsWithEveryCountAtZero) {
    Log::SetConsoleEnabled(false);
    test::ResourceChurn churn(frames);
    for (std::uint64_t seed = 0; seed < 400; ++seed) {
        Random random(seed);
        Bytes script(600);
        std::ranges::generate(script, [&] { return static_cast<std::uint8_t>(random.NextBits()); });
        ASSERT_EQ(churn.Play(script), "") << "seed " << seed;
    }
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
