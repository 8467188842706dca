/*
 * Covers how banks are found, fetched, loaded, counted and released. In the download tests, sounds
 * asked for by row make the background downloader fetch their bank from a loopback server; the
 * waiting sounds then start, and sweeps hand their references back until the bank goes. The other
 * tests write bank files into the resources or package folder and call the bank runtime directly
 * or through a voice row. Files and tables are put in place before `StartAudio`, because start-up
 * may already load banks, and tests that replace the runtime's callbacks do so after it.
 */
#include "app/storage/folder_mod.h"
#include "app/storage/folder_type.h"
#include "engine/core/engine_delegate.h"
#include "engine/core/zoe_root.h"
#include "net/patch/back_down_load_mgr.h"
#include "tests/net/patch/patch_test.h"
#include "tests/sound/sound_fixture.h"
#include "tests/support/runtime_test.h"

namespace velk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using ZoEngine::EngineDelegate;

/// Three tones of their own pitch and length: event:/Far/A 300 Hz for 0.2 s, B 500 Hz for 0.4 s, C 700 Hz for
/// 0.6 s.
BankContents FarBank() {
    BankContents bank{"Far"};
    const std::pair<const char*, float> tones[] = {{"A", 300}, {"B", 500}, {"C", 700}};
    for (const auto& [name, pitch] : tones) {
        // The length follows from the pitch: (300 - 100) / 1000 gives 0.2 s, and 500 and 700 give
        // 0.4 s and 0.6 s. Unequal lengths let the test tell the ends of the tones apart.
        bank.sounds.push_back({std::string(name) + ".wav", test::ToneWav(pitch, 0.5f, (pitch - 100) / 1000)});
        // An event refers to its sound by index into `bank.sounds`, so the sound has to be added
        // first; the three events get 0, 1 and 2.
        bank.events.push_back({.path = std::string("event:/Far/") + name,
                               .sounds = {{static_cast<std::uint32_t>(bank.sounds.size() - 1)}}});
    }
    return bank;
}

/// The resource manager as the client runs it in asset-bundle mode: a bundle that the background downloader has
/// not fetched must be downloaded.
class BundlesOnTheCdn final : public ZoEngine::IProjectResource {
public:
    // Registers this object by pointer for its own lifetime. The destructor has to take the
    // registration back, or the root would keep a pointer to a destroyed object.
    BundlesOnTheCdn() { ZoEngine::ZoERoot::UseResMgr(this); }
    ~BundlesOnTheCdn() override { ZoEngine::ZoERoot::UseResMgr(nullptr); }

    // The answer changes while a test runs: true until the downloader has the bundle, false from
    // then on.
    bool IsNeedDownloadBundle(const std::string& bundle) override { return !EngineDelegate::IsDownloaded(bundle); }
    bool HasAsset(const std::string&) override { return false; }
    bool IsNeedDownload(const std::string& name) override { return IsNeedDownloadBundle(name); }
    // From here on the interface finds and loads nothing: names are empty, loaders are null and
    // the callbacks passed in are not called.
    std::string GetAtlasName(const std::string&) override { return ""; }
    std::string GetBundleName(const std::string&) override { return ""; }
    ZoEngine::IResLoader* LoadAtlasAsync(const std::string&, ZoEngine::LoadedCallback,
                                         ZoEngine::LoadPriority) override {
        return nullptr;
    }
    ZoEngine::IResLoader* LoadAssetAsync(const std::string&, const Type&, ZoEngine::LoadedCallback,
                                         ZoEngine::LoadPriority) override {
        return nullptr;
    }
    ZoEngine::IResLoader* LoadSceneAsync(const std::string&, ZoEngine::LoadedCallback, ZoEngine::LoadPriority,
                                         SceneLoadMode) override {
        return nullptr;
    }
    ZoEngine::IResLoader* PreloadAsync(const std::string&, Action<>, bool) override { return nullptr; }
    void DebugLog() override {}
};

/// The bank's bundle is on the CDN only; the real background downloader fetches it from a loopback HTTP server.
class BankDownload : public test::SoundFixture<test::PatchTest>, public testing::WithParamInterface<const char*> {
protected:
    BankDownload() {
        // Replaces the folder chosen by the base fixture with the one the folder module gives, so
        // that banks are looked up where the client keeps its resources.
        Main::resourcesPath = FolderMod::GetFolder(FolderType::Resources);
        // The same bytes are served by the server and described in the download list, so the file
        // that arrives matches its listing.
        const Bytes file = BankFile::Encode(FarBank());
        const std::string content(file.begin(), file.end());
        cdn.files.Write("android/1.0.1/Far.bank", content);
        manager->InitBackDownload({Listed("Far.bank", content)});
        // The three rows differ in their event alone. The bank name is the test parameter, given
        // with or without its extension.
        Tables({{11, "event:/Far/A", GetParam(), 0, "", 0},
                {12, "event:/Far/B", GetParam(), 0, "", 0},
                {13, "event:/Far/C", GetParam(), 0, "", 0}});
        StartAudio();
    }

    // Both members are initialised before the constructor body runs, and the body already uses the
    // manager. They are destroyed in reverse order, so the resource manager is unregistered before
    // the downloader reference goes.
    Ref<BackDownLoadMgr> manager = root->AddComponent<BackDownLoadMgr>();
    BundlesOnTheCdn resources;
};

TEST_P(BankDownload, ThreeWaitingSoundsPlayToTheirEndsAndTheBankGoesAfterTheLast) {
    int released = 0;
    // The installed callback is copied and called from the replacement, so releases are counted
    // and still reported as before.
    const auto report = BankRuntime::Instance().ReleaseCallback;
    BankRuntime::Instance().ReleaseCallback = [&](const std::string& bank) {
        ++released;
        report(bank);
    };
    std::vector<std::int64_t> ids;
    for (const int row : {11, 12, 13})
        ids.push_back(sounds.PlaySound(row, {}, 0, -1));
    EXPECT_THAT(ids, testing::Each(testing::Ne(0)));
    // The waiting count is asked for without the extension and the map below with it; both answers
    // must be the same for either spelling in the table.
    EXPECT_EQ(audio.WaitingRequestCount("Far"), 3);
    EXPECT_TRUE(BankRuntime::bankMap.TryGet("Far.bank"));

    // Ends as soon as the bank is registered as loaded, so that the pieces recorded below begin
    // with the start of the tones.
    ASSERT_TRUE(RunUntil([&] { return BankRuntime::Instance().loadedBanks().TryGet("Far.bank") != nullptr; }));
    EXPECT_EQ(Local("Far.bank").size(), BankFile::Encode(FarBank()).size());
    EXPECT_EQ(RefCount("Far.bank"), 3) << "one reference for each waiting sound";
    // Three requests for one bank lead to a single GET, so later requests join the download that
    // is already under way.
    EXPECT_THAT(cdn.TakeGets(), ElementsAre("/android/1.0.1/Far.bank")) << "fetched once";

    std::vector<int> counts;
    test::Heard heard;
    // Nine pieces cover 0.9 s, past the end of the longest tone at 0.6 s. `Listen` ends a piece
    // with a sweep, so each count is the one left after that sweep.
    for (int piece = 0; piece < 9; ++piece) {
        const test::Heard more = Listen(0.1);
        heard.left.insert(heard.left.end(), more.left.begin(), more.left.end());
        counts.push_back(RefCount("Far.bank"));
    }
    // The tones start together once the bank is reported, in the first piece.
    const auto window = [&](double from, double to) {
        // Turns seconds into sample positions, so 0.1 to 0.2 s is one tenth of the sample rate in
        // length. The recording must reach `to`, which is 0.9 s at most here.
        return std::vector<float>(heard.left.begin() + static_cast<std::ptrdiff_t>(from * test::LOOPBACK_RATE),
                                  heard.left.begin() + static_cast<std::ptrdiff_t>(to * test::LOOPBACK_RATE));
    };
    const auto heardAt = [&](const std::vector<float>& samples, double pitch) {
        return test::Strength(samples, pitch) > 1e4;
    };
    // The early window lies inside all three tones. The middle one starts after the 300 Hz tone
    // has ended at 0.2 s and catches the last 0.05 s of the 500 Hz tone. The late one catches the
    // last 0.05 s of the 700 Hz tone.
    const std::vector<float> early = window(0.1, 0.2), middle = window(0.35, 0.45), late = window(0.55, 0.65);
    EXPECT_TRUE(heardAt(early, 300) && heardAt(early, 500) && heardAt(early, 700));
    EXPECT_TRUE(!heardAt(middle, 300) && heardAt(middle, 500) && heardAt(middle, 700));
    EXPECT_TRUE(!heardAt(late, 500) && heardAt(late, 700)) << "the longest to its end";
    EXPECT_LT(test::Rms(window(0.8, 0.9)), 1e-4);
    // The tones end at 0.2, 0.4 and 0.6 s, so the count drops in the second, fourth and sixth
    // pieces. When it reaches 0 the bank is released, once for all three sounds.
    EXPECT_THAT(counts, ElementsAre(3, 2, 2, 1, 1, 0, 0, 0, 0)) << "given back as each one is swept";
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(BankRuntime::Instance().loadedBanks().TryGet("Far.bank"));
    EXPECT_THAT(log.errors, IsEmpty());
}

// A bank named with and without its extension has to lead to the same file, entry and counts.
INSTANTIATE_TEST_SUITE_P(NamedWithAndWithoutItsExtension, BankDownload, testing::Values("Far", "Far.bank"));

class Banks : public test::SoundFixture<test::RuntimeTest> {};

TEST_F(Banks, TheStartUpSetLoadsTheMarkedFolderThenTheListedBanksEachWithOneReference) {
    // These three lie in the resources folder and load without being listed. Extra is put into the
    // package folder and loads because the settings name it.
    WriteBank("MasterBankInfo.bank", BankContents{"MasterBankInfo"});
    WriteBank("Music.bank", BankContents{"Music"});
    WriteBank("Ui.bank", BankContents{"Ui"});
    File::Replace(Path::Combine(package.Path(), "Extra.bank"), BankFile::Encode(BankContents{"Extra"}));
    StartAudio({.banks = {"Extra"}});
    std::vector<std::string> names;
    for (const auto& [name, loaded] : BankRuntime::Instance().loadedBanks()) {
        names.push_back(name);
        EXPECT_EQ(loaded.RefCount, 1) << name;
        // No frame has been stepped since `StartAudio`, so the start-up banks are fully loaded by
        // the time it returns.
        EXPECT_EQ(loaded.bank.GetLoadingState(), LoadingState::LOADED) << name;
    }
    // The order matters as well: the banks of the folder come before the listed one.
    EXPECT_THAT(names, ElementsAre("MasterBankInfo", "Music", "Ui", "Extra"));
}

TEST_F(Banks, ASpecifiedStartUpSetLoadsTheListAloneAndABankOfItPlaysAtOnce) {
    PackBank("Sfx.bank", "bank Sfx\n\nevent event:/Sfx/Click\n  sound click.wav\n");
    // A bank that lies in the folder but is not listed; the count of one below shows that it stays
    // unloaded.
    WriteBank("Other.bank", BankContents{"Other"});
    // Two rows for one event, the second naming the bank with its extension.
    Tables({{1, "event:/Sfx/Click", "Sfx", 0, "", 0}, {2, "event:/Sfx/Click", "Sfx.bank", 0, "", 0}});
    StartAudio({.banks = {"Sfx"}, .loadType = BankLoadType::Specified});
    EXPECT_EQ(BankRuntime::Instance().loadedBanks().size(), 1u);
    const std::int64_t first = sounds.PlaySound(1, {}, 0, -1);
    EXPECT_TRUE(audio.GetSoundById(first)->soundEvent.IsValid()) << "started in the call";
    // The manager asks for the bank with its extension: a second entry on the loaded bank, which keeps the start-up
    // reference besides the request's.
    EXPECT_EQ(RefCount("Sfx"), 1);
    EXPECT_EQ(RefCount("Sfx.bank"), 2);
    const std::int64_t second = sounds.PlaySound(2, {}, 0, -1);
    EXPECT_TRUE(audio.GetSoundById(second)->soundEvent.IsValid());
    // The second row adds to the same entry: one start-up reference and two requests make three.
    EXPECT_EQ(RefCount("Sfx.bank"), 3);
}

TEST_F(Banks, ABankLoadedTwiceNeedsTwoUnloadsAndIsReportedOnceEachWay) {
    WriteBank("Ui.bank", BankContents{"Ui"});
    // Nothing is loaded at start-up, so the states and reports below come from this test's own
    // calls.
    StartAudio({.loadType = BankLoadType::None});
    std::vector<std::string> reports;
    BankRuntime& runtime = BankRuntime::Instance();
    runtime.LoadedCallback = [&](const std::string& bank) { reports.push_back("loaded " + bank); };
    runtime.ReleaseCallback = [&](const std::string& bank) { reports.push_back("released " + bank); };
    EXPECT_EQ(runtime.GetBankLoadState1("Ui"), LoadingState::UNLOADED);
    runtime.LoadBank("Ui", true);
    EXPECT_EQ(runtime.GetBankLoadState1("Ui"), LoadingState::LOADING) << "without blocking";
    // Flushing finishes the work on the loader threads, and the frames after it let the runtime
    // notice and report the result.
    AudioSystem::Instance().FlushLoads();
    frames.StepFrames(2);
    // The bank is already loaded, so this adds a second reference without a second report.
    runtime.LoadBank("Ui", true);
    frames.StepFrames(2);
    runtime.UnloadBank("Ui");
    EXPECT_EQ(RefCount("Ui"), 1);
    // This takes the count from 1 to 0 and releases the bank. The two calls after it name banks
    // that are not loaded; they must neither throw nor report.
    runtime.UnloadBank("Ui");
    runtime.UnloadBank("Ui");
    runtime.UnloadBank("Never");
    EXPECT_THAT(reports, ElementsAre("loaded Ui", "released Ui"));
}

TEST_F(Banks, TheResourcesFolderWinsOverThePackageAndNamesMayNotLeaveIt) {
    BankContents local{"Ui"};
    local.sounds.push_back({"tick.wav", test::ToneWav(1000, 0.5f, 0.05f)});
    local.events.push_back({.path = "event:/Local", .sounds = {{0}}});
    WriteBank("Ui.bank", local);
    // The same bank in both folders under different event paths, so the event that can be found
    // tells which file was read.
    BankContents packaged = local;
    packaged.events[0].path = "event:/Packaged";
    File::Replace(Path::Combine(package.Path(), "Ui.bank"), BankFile::Encode(packaged));
    Directory::Create(Main::resourcesPath + "sub");
    WriteBank("sub/Deep.bank", BankContents{"Deep"});
    // This file exists one level above the resources folder. A refusal below is therefore due to
    // the name and not to a file that is absent.
    data.Write("Outside.bank", AsText(BankFile::Encode(BankContents{"Outside"})));
    StartAudio({.loadType = BankLoadType::None});
    BankRuntime& runtime = BankRuntime::Instance();
    EXPECT_EQ(BankPaths::GetBankPath("Ui"), "file://" + Main::resourcesPath + "Ui.bank");
    runtime.LoadBank("Ui", false);
    runtime.LoadBank("sub/Deep", false);
    AudioSystem::Instance().FlushLoads();
    EXPECT_TRUE(AudioSystem::Instance().GetEvent("event:/Local").IsValid());
    EXPECT_TRUE(runtime.IsLoadedBank("sub/Deep"));
    // Spells the way out with a parent step, with a backslash, as an absolute path and by way of
    // the existing sub folder. `sub/Deep` above shows that a folder in the name is not itself a
    // reason to refuse.
    for (const std::string& name :
         std::vector<std::string>{"../Outside", "..\\Outside.bank", data.PathOf("Outside"), "sub/../../Outside"})
        EXPECT_THROW(runtime.LoadBank(name, false), BankLoadException) << name;
    EXPECT_THROW(runtime.LoadBank("Missing", false), BankLoadException);
    // Ui and sub/Deep remain; the loads that threw have left no entry behind.
    EXPECT_EQ(runtime.loadedBanks().size(), 2u);
}

}  // namespace
}  // namespace velk
