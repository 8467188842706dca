/*
 * Runs whole updates from a packaged version 1.0.0 to versions published on two local CDNs, and
 * checks the files, the stored version, the requests and the dialogs. The fixture publishes with
 * the real publisher, starts an UpdateManager, and drives frames until the manager is gone or a
 * dialog is open. Further tests cover repair, archives that the SDK downloaded in advance, and an
 * update in a child process that gets killed at one disk change after another. The data folder
 * carries over from one start to the next within a test, so the order of the runs counts.
 */
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include "app/config/game_config.h"
#include "app/events/common.h"
#include "app/storage/db_utils.h"
#include "app/storage/file_util.h"
#include "base/io/file.h"
#include "net/patch/lists/patch_publisher.h"
#include "net/patch/lists/resource_lists.h"
#include "net/patch/repair_manager.h"
#include "net/patch/update/update_manager.h"
#include "platform/sdk_events.h"
#include "runtime/system/preferences.h"
#include "tests/net/patch/patch_test.h"
#include "tests/support/recording_java.h"

namespace velk::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Files = std::map<std::string, std::string>;

/// A package of version 1.0.0, and two CDNs that offer 1.0.1.
class Update : public PatchTest {
protected:
    Update() {
        // Reports plenty of free space, so the space check stays out of the way unless a test
        // lowers the figure.
        java.results["QM_GetAndroidRemainMemory"] = 1e9f;
        package.Write("same", "same");
        package.Write("changed", "old");
        // The lists of 1.0.0 are kept as the base against which the next version is published.
        published = PatchPublisher::WriteLists(package.Path(), "1.0.0");
        // Unchanged since the package, so the patch leaves it out and no test expects a GET for
        // it.
        release.Write("same", "same");
        Publish("1.0.1", patch);
    }

    void Publish(const std::string& version, const Files& files) {
        for (const auto& [name, content] : files)
            release.Write(name, content);
        // The release folder keeps the files of earlier calls. With the previous lists as a base,
        // only what has changed gets the new version.
        published = PatchPublisher::WriteLists(release.Path(), version, published);
        for (const Cdn* server : {&cdn, &mirror})
            PatchPublisher::WriteCdn(release.Path(), version, server->files.PathOf("android"));
        // The version that the game is told to update to.
        GameConfig::VERSION_SHOW = version;
    }

    void Start() {
        DestroyNow(updater);
        // An alert left from the previous run would make Run stop at once.
        screen.HideWarn();
        GameConfig::VERSION_CODE = GameConfig::VERSION_PACKAGE = "1.0.0";
        updater = root->AddComponent<UpdateManager>();
        updater->updateCallBack = [this](const std::string& done, const std::string& speed, const std::string& version,
                                         float fraction) {
            reports.push_back(Format("{0}|{1}|{2}|{3}", done, speed, version, fraction));
        };
        // Completion destroys the updater, which empties the reference. Run takes that as "done".
        updater->StartUpdate([this] { DestroyNow(updater); });
    }

    /// The alert that the update stops at, or "done".
    std::string Run() {
        EXPECT_TRUE(RunUntil([&] { return !updater || !screen.alert.empty(); }));
        return updater ? screen.alert : "done";
    }

    std::string StartAndRun() {
        Start();
        return Run();
    }

    std::string Confirm() {
        screen.Press(screen.confirm);
        return Run();
    }

    void ExpectPatched() {
        for (const auto& [name, content] : patch)
            EXPECT_TRUE(Local(name) == content) << name;
    }

    static std::string Stored() { return DBUtils::GetGlobalDataString("ResourceVersion"); }
    static std::string Alert(TextId id) { return RecordingScreen::TextOf(id); }

    // The second file has 1.5 MiB, large enough for cuts, ranges and several progress reports.
    Files patch{{"changed", "new"}, {"maps/big", Pattern(3 << 19)}};
    TempFolder release;
    DownloadFileMap published;
    RecordingJava java;
    Ref<UpdateManager> updater;
    std::vector<std::string> reports;
};

TEST_F(Update, PatchesThroughTheSecondCdnAndThenFetchesNothingMore) {
    // The first CDN still lists the file but can no longer deliver it.
    File::Delete(cdn.files.PathOf("android/1.0.1/maps/big"));
    EXPECT_EQ(StartAndRun(), "done");
    ExpectPatched();
    // No GET for the big file reaches the first CDN. The update finds out beforehand that it is
    // missing there and turns to the mirror.
    EXPECT_THAT(cdn.TakeGets(), ElementsAre("/android/1.0.1/update.txt", "/android/1.0.1/changed"));
    EXPECT_THAT(mirror.TakeGets(), ElementsAre("/android/1.0.1/maps%2Fbig"));
    // The small file may be in before the first report, whose figures then start above nothing.
    EXPECT_THAT(reports.front(), testing::MatchesRegex("#14 0\\.00[0-9]* 1\\.50\\|#15 0\\.00kb/s\\|v 1\\.0\\.1\\|.*"));
    EXPECT_THAT(reports.back(), testing::MatchesRegex("#14 1.50 1.50.*1"));
    // The switch to the mirror is reported as one failure although the update succeeds.
    EXPECT_THAT(java.Take(), Contains(HasSubstr("resource-update-fail")).Times(1));
    EXPECT_EQ(Stored(), "1.0.1");
    EXPECT_EQ(screen.version, "1.0.1");
    EXPECT_FALSE(TemporaryList::Exists());
    EXPECT_THAT(log.errors, IsEmpty());

    // The stored version now equals the offered one, and the files are intact, so not even the
    // list is loaded.
    EXPECT_EQ(StartAndRun(), "done");
    EXPECT_THAT(cdn.TakeGets(), IsEmpty());
}

TEST_F(Update, FetchesADamagedFileAgainFromTheSameCdn) {
    // The length is right and one byte is wrong, which only the digest reveals.
    cdn.damage.Add({Damage::FlippedByte, "changed"});
    EXPECT_EQ(StartAndRun(), "done");
    ExpectPatched();
    EXPECT_THAT(mirror.TakeGets(), IsEmpty());
    // The game log tells what happened, off the device too.
    EXPECT_THAT(log.infos, Contains(HasSubstr("failType=下载失败：下载文件损坏 detail=下载文件损坏：changed")));
    EXPECT_THAT(log.infos, Contains(HasSubstr("actId=BeginUpdateEnd")));
}

TEST_F(Update, EndsWholeWhateverTheCdnDoesToAFile) {
    const Damage damages[] = {Damage::CutShort,     Damage::OtherRange,  Damage::WholeForRange, Damage::FlippedByte,
                              Damage::LongerLength, Damage::ServerError, Damage::NotFound,      Damage::ErrorPage};
    for (const Damage damage : damages) {
        SCOPED_TRACE(static_cast<int>(damage));
        // Goes back to the packaged version, so that each round is a real update again.
        DBUtils::SetGlobalDataString("ResourceVersion", "1.0.0");
        // A part fetched before, so that the ranges count.
        data.Write("Resources/maps/big", Pattern(3 << 19).substr(0, 1000));
        cdn.damage.Add({damage, "maps%2Fbig"});
        EXPECT_EQ(StartAndRun(), "done");
        ExpectPatched();
        EXPECT_EQ(Stored(), "1.0.1");
        // Proves that the damage was really served, as the round would otherwise pass without
        // testing anything.
        EXPECT_EQ(cdn.damage.Pending(), 0u);
    }
}

TEST_F(Update, ADamagedListEndsInTheListDialogOrAWholeInstall) {
    const std::string list = cdn.files.Read("android/1.0.1/update.txt");
    const std::size_t record = list.find("maps/big");
    // The positions are those of the big file's record: the separator after its name, the first
    // digit of its digest, and the first letter of its name. The orders stay in force, so retries
    // meet the same damage.
    const std::pair<const char*, ReplyDamage::Order> cases[] = {
        {"separator", {Damage::FlippedByte, "update.txt", "GET", ReplyDamage::ALWAYS, list.find('|', record)}},
        {"digest", {Damage::FlippedByte, "update.txt", "GET", ReplyDamage::ALWAYS, list.find('|', record) + 1}},
        {"name", {Damage::FlippedByte, "update.txt", "GET", ReplyDamage::ALWAYS, record}},
        {"error page", {Damage::ErrorPage, "update.txt", "", ReplyDamage::ALWAYS}},
    };
    // With a single CDN there is nowhere else to get the list.
    ZoEGame::PlatformSDK::Instance()->CDNList = cdn.Url();
    for (const auto& [name, order] : cases) {
        SCOPED_TRACE(name);
        // A lasting order from the previous round would otherwise still apply.
        cdn.damage.Clear();
        cdn.damage.Add(order);
        EXPECT_EQ(StartAndRun(), Alert(TextId::DownloadFileListFailed));
        EXPECT_EQ(Stored(), "");
        // Without a sound list, no file is touched.
        EXPECT_EQ(Local("maps/big"), "missing");
    }
    EXPECT_THAT(log.warnings, Contains(HasSubstr("update.txt: The update list does not match its digest.")));
    EXPECT_THAT(log.warnings, Contains(HasSubstr("update.txt: The update list does not begin with its digest.")));
    EXPECT_THAT(log.infos, Contains(HasSubstr("actId=CheackUpdateReadServerError")));

    // With a sound mirror.
    ZoEGame::PlatformSDK::Instance()->CDNList = cdn.Url() + "," + mirror.Url();
    // The error page is still in force on the first CDN, so the list must come from the mirror.
    EXPECT_EQ(StartAndRun(), "done");
    ExpectPatched();
    EXPECT_EQ(Stored(), "1.0.1");
}

TEST_F(Update, AStartMendsAnInstallThatLacksAFileOrHasOneOfTheWrongSize) {
    ASSERT_EQ(StartAndRun(), "done");
    // "newer" has 5 bytes where the list says 3. The size alone gives it away at a start.
    const std::pair<std::string, std::string> cases[] = {{"maps/big", ""}, {"changed", "newer"}};
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        File::Delete(data.PathOf("Resources/" + name));
        if (!content.empty())
            data.Write("Resources/" + name, content);
        cdn.TakeGets();
        EXPECT_EQ(StartAndRun(), "done");
        ExpectPatched();
        // The mending loads the list and the one bad file, not the whole patch.
        EXPECT_THAT(cdn.TakeGets(),
                    ElementsAre("/android/1.0.1/update.txt", "/android/1.0.1/" + ReplaceAll(name, "/", "%2F")));
        EXPECT_THAT(log.warnings, Contains(HasSubstr("'" + name + "' is missing or damaged")));
    }
    // Once mended, a start is quiet again.
    EXPECT_EQ(StartAndRun(), "done");
    EXPECT_THAT(cdn.TakeGets(), IsEmpty());
}

TEST_F(Update, MendsAtAStartOnlyWhatTheListOfItsOwnVersionOffers) {
    ASSERT_EQ(StartAndRun(), "done");
    // No CDN offers this file any more: one start looks for it, and the next ones don't.
    DownloadFileMap local = FullList::Parse(data.Read("Resources/filelist.txt"));
    // The local list now claims a file that is neither on disk nor in any published list.
    local.insert_or_assign("gone", Listed("gone", "gone"));
    FullList::SaveLocal(local);
    cdn.TakeGets();
    EXPECT_EQ(StartAndRun(), "done");
    EXPECT_THAT(cdn.TakeGets(), ElementsAre("/android/1.0.1/update.txt"));
    // The fruitless search is not repeated.
    EXPECT_EQ(StartAndRun(), "done");
    EXPECT_THAT(cdn.TakeGets(), IsEmpty());

    // The server has gone back to an older version, whose list would put its own files in place of the newer ones.
    patch = {{"changed", "NEW"}, {"maps/big", Pattern(3 << 19)}};
    Publish("1.0.2", patch);
    ASSERT_EQ(StartAndRun(), "done");
    // The installed version is 1.0.2, while the server offers 1.0.1 again.
    GameConfig::VERSION_SHOW = "1.0.1";
    File::Delete(data.PathOf("Resources/changed"));
    cdn.TakeGets();
    EXPECT_EQ(StartAndRun(), "done");
    // The file stays missing. The list of 1.0.1 offers the older "new", which must not be mixed
    // into an install of 1.0.2.
    EXPECT_THAT(cdn.TakeGets(), IsEmpty());
    EXPECT_EQ(Stored(), "1.0.2");
    EXPECT_EQ(Local("changed"), "missing");
}

TEST_F(Update, TheSpeedShownIsWhatArrivesAndFallsToNoneInAStall) {
    // The first transfer of the big file breaks off after 1 MiB, and the one that follows stalls.
    cdn.damage.Add({Damage::CutShort, "maps%2Fbig", "GET", 1, 1 << 20});
    cdn.damage.Add({Damage::Stall, "maps%2Fbig"});
    Start();
    ASSERT_TRUE(RunUntil([&] { return cdn.damage.Pending() == 0; }));
    // Lets the speed fall to nothing while the transfer hangs.
    frames.RunFor(3);

    // A failed attempt makes the bytes counted as done fall back to what is on the disk, and that is no speed.
    double shownKib = 0;
    for (const std::string& report : reports) {
        // The size of the literal includes its terminator, so 4 characters are skipped: "#15" and
        // the space after it.
        const std::string speed = Split(report, "|")[1].substr(std::size("#15"));
        shownKib += std::stod(speed) * (speed.ends_with("M/s") ? 1024 : 1);
    }
    // Added up, the speeds must give what arrived: the 3 bytes of the small file and 1 MiB of the
    // big one, about 1024 KiB. The tolerance takes up the rounding. Bytes counted twice after the
    // failed attempt would exceed it.
    EXPECT_NEAR(shownKib, (3 + (1 << 20)) / 1024.0, 20);
    EXPECT_THAT(reports.back(), HasSubstr("|#15 0.00kb/s|"));
}

TEST_F(Update, RecordsNoVersionWithoutAWholeList) {
    ZoEGame::PlatformSDK::Instance()->CDNList = cdn.Url();
    // Spoils the list by a refused HEAD, a redirect, a lost last character, a version that does
    // not end in a number, and a body without content.
    const std::pair<const char*, std::function<void(Cdn::Reply&)>> cases[] = {
        {"HEAD", [](Cdn::Reply& reply) { reply.status = 403; }},
        {"GET", [](Cdn::Reply& reply) { reply.status = 302; }},
        {"GET", [](Cdn::Reply& reply) { reply.body.pop_back(); }},
        {"GET", [](Cdn::Reply& reply) { reply.body = ReplaceAll(reply.body, "1.0.1", "1.0.x"); }},
        // What a CDN sends in place of a file that it has lost, or cut to nothing.
        {"", [](Cdn::Reply& reply) { reply.body.clear(); }},
    };
    for (const auto& item : cases) {
        cdn.SetTrick([&item](const Cdn::Request& request, Cdn::Reply& reply) {
            if (request.method == item.first || *item.first == 0)
                item.second(reply);
        });
        EXPECT_EQ(StartAndRun(), Alert(TextId::DownloadFileListFailed));
        EXPECT_EQ(Stored(), "");
    }
    // Each of the three GET cases is tried four times. The first and the last case fail before any
    // GET is made.
    EXPECT_EQ(cdn.TakeGets().size(), 0u + 4 + 4 + 4 + 0);

    // A reply with status 204 says outright that there is no content, so it counts as a list
    // without files, and the version is recorded.
    cdn.SetTrick([](const Cdn::Request&, Cdn::Reply& reply) { reply = {.status = 204}; });
    EXPECT_EQ(Confirm(), "done");
    EXPECT_EQ(Stored(), "1.0.1");
}

TEST_F(Update, ComparesEachVersionNumberByItself) {
    // Compared with the stored 2.0.5, version 1.3.9 needs a new package because its second number
    // is higher, although its first is lower. Versions that are not three numbers are logged, and
    // the game goes on without an update.
    const std::pair<const char*, std::string> cases[] = {{"1.3.9", Alert(TextId::DownloadNewApk)},
                                                         {"3.0.0", Alert(TextId::DownloadNewApk)},
                                                         {"2.0.5", "done"},
                                                         {"9.9", "done"},
                                                         {"9.9.x", "done"}};
    DBUtils::SetGlobalDataString("ResourceVersion", "2.0.5");
    for (const auto& [remote, outcome] : cases) {
        GameConfig::VERSION_SHOW = remote;
        EXPECT_EQ(StartAndRun(), outcome) << remote;
    }
    EXPECT_THAT(log.errors, ElementsAre("<Update>版本号长度不对 9.9", "<Update>版本号长度不对 9.9.x"));
    GameConfig::UpdateUrl = "https://store.example/velk";
    // Hiding an alert clears its text but keeps its buttons, so this still presses the one from
    // the 3.0.0 dialog.
    screen.Press(screen.cancel);
    EXPECT_THAT(device.openedAddresses, ElementsAre("https://store.example/velk"));
}

TEST_F(Update, ANewerPackageRemovesTheFilesThatItReplaces) {
    data.Write("Resources/changed", "patched long ago");
    data.Write("Resources/same", "same");
    FullList::SaveLocal({{"changed", Listed("changed", "patched long ago")}, {"same", Listed("same", "same")}});
    // The offered version equals the packaged one, so nothing is fetched, and the files left by
    // the old patch are compared with the package.
    GameConfig::VERSION_SHOW = "1.0.0";
    EXPECT_EQ(StartAndRun(), "done");
    // Its content differs from the package, so it would hide the newer packaged file. The
    // identical one may stay.
    EXPECT_EQ(Local("changed"), "missing");
    EXPECT_EQ(Local("same"), "same");
}

TEST_F(Update, CanOnlyQuitWithoutACdnOrThePackagedList) {
    ZoEGame::PlatformSDK::Instance()->CDNList = "";
    EXPECT_EQ(StartAndRun(), Alert(TextId::CDN_ERROR));
    File::Delete(package.PathOf("filelist.txt"));
    // The CDN list is still unusable here, yet the other alert appears, so the packaged list is
    // checked first.
    EXPECT_EQ(StartAndRun(), Alert(TextId::PacketFileListFailed));
    screen.Press(screen.confirm);
    EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(Update, WaitsForConsentSpaceAndTheNetwork) {
    // On a carrier connection the player is asked before the download starts.
    device.reachability = Reachability::Carrier;
    java.results["QM_GetAndroidRemainMemory"] = 2e6f;
    EXPECT_THAT(StartAndRun(), testing::StartsWith(Alert(TextId::DownloadSize) + " 1.5"));
    // 2e6 is a larger number than the 1,572,867 bytes of the patch and is still refused, so more
    // than the bare size is wanted.
    EXPECT_EQ(Confirm(), Alert(TextId::MemoryNoEngouth));

    java.results["QM_GetAndroidRemainMemory"] = 1e9f;
    screen.Press(screen.confirm);
    // Lets the download begin, so that the network is lost in the middle of it.
    frames.Step();
    Main::Inst->NetworkType = 0;
    ZoEGame::Events::Common::OnNetworkOnline.SafeInvoke(false);
    EXPECT_EQ(screen.alert, Alert(TextId::NetworkError));
    // Confirming while still offline leads back to the same alert.
    EXPECT_EQ(Confirm(), Alert(TextId::NetworkError));
    // The event alone resumes the update, as the network type above stays 0.
    ZoEGame::Events::Common::OnNetworkOnline.SafeInvoke(true);
    EXPECT_EQ(Run(), "done");
    ExpectPatched();
}

TEST_F(Update, RepairFindsACorruptFileWhichAloneIsFetchedAgain) {
    ASSERT_EQ(StartAndRun(), "done");
    cdn.TakeGets();
    // Same size as the right content, so an ordinary start would not notice. The repair has to
    // compare digests.
    data.Write("Resources/changed", "NEW");
    for (const char* name : {"changed", "maps/big"})
        BackgroundList::Append(name, "m", 1);
    data.Write("Resources/temp_down_load_file_list.lst", "changed,m,1,1;other,m,1,1;");

    bool isRepaired = false;
    root->AddComponent<RepairManager>()->Init([&] { isRepaired = true; });
    ASSERT_TRUE(RunUntil([&] { return isRepaired; }));
    EXPECT_EQ(screen.progress, 1);
    // The corrupt file has left the list of finished background files, and the intact one remains.
    EXPECT_EQ(Local("temp_back_down_load_file_list.lst"), "\xEF\xBB\xBFmaps/big;m;1\n");
    EXPECT_TRUE(TemporaryList::Read().empty());

    EXPECT_EQ(StartAndRun(), "done");
    ExpectPatched();
    // After the repair, a start treats the file as missing and loads the list and this file.
    EXPECT_THAT(cdn.TakeGets(), ElementsAre("/android/1.0.1/update.txt", "/android/1.0.1/changed"));
}

// Offers no newer version, so whatever changes comes from the archives. The updater is already
// waiting for the SDK when a test begins to report them.
class StoreArchives : public Update {
protected:
    StoreArchives() {
        java.results["QM_BasegetPreDownloadlsSupport"] = true;
        GameConfig::VERSION_SHOW = "1.0.0";
        Start();
        frames.Step();
    }

    std::string Zip(const std::string& name, const Files& entries) {
        zip_t* archive = zip_open(data.PathOf(name).c_str(), ZIP_CREATE, nullptr);
        for (const auto& [path, content] : entries) {
            const auto index =
                zip_file_add(archive, path.c_str(), zip_source_buffer(archive, content.data(), content.size(), 0), 0);
            // Stored without compression, so that a test can change the content by replacing text
            // in the archive. The buffers are not copied and must live until the archive is
            // closed, which is when they are read.
            zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
        }
        zip_close(archive);
        return data.PathOf(name);
    }

    static void Report(const std::string& path, std::string md5 = "", int state = 2) {
        // Computes the digest of the archive as it is now, unless the test passes another one.
        md5 = md5.empty() ? ToUpper(FileUtil::md5FileStream(path)) : md5;
        SDKEvents::OnSDKPreDownLoadResult.SafeInvoke("name", md5, 10, state, 10, path);
    }
};

TEST_F(StoreArchives, UnpacksTheIntactOnesInsideTheFolder) {
    data.Write("Resources/b", "old");
    // The first entry is unpacked. The other two leave the folder, one by slashes and one by
    // backslashes, and are passed over without spoiling the archive.
    Report(Zip("1.zip", {{"maps/a/b.dat", "deep"}, {"../escaped", "x"}, {"a\\..\\..\\escaped", "x"}}));
    Report(Zip("2.zip", {{"b", "new"}}));
    Report(Zip("damaged.zip", {{"c", "x"}}), std::string(32, '0'));
    Report(Zip("unfinished.zip", {{"c", "x"}}), "", 1);
    // The time for collecting reports runs out here, so the next archive comes too late.
    frames.RunFor(0.125);
    Report(Zip("late.zip", {{"c", "x"}}));
    EXPECT_EQ(Run(), "done");
    // "c" is in the damaged, the unfinished and the late archive, so its absence shows that none
    // of them was used.
    EXPECT_EQ(Local("maps/a/b.dat") + Local("b") + Local("c"), "deepnewmissing");
    EXPECT_FALSE(data.Has("escaped"));
    EXPECT_EQ(reports.back(), "#8|||0.35");
    EXPECT_THAT(java.Take(), Contains(HasSubstr("QM_BasesubmitPreDownloadUpdateResult(0, '')")));
    EXPECT_TRUE(DBUtils::GetGlobalDataBool("SDKPreDownload"));
}

TEST_F(StoreArchives, ABadEntryReplacesNothingAndIsNoSuccess) {
    data.Write("Resources/a", "old");
    Zip("1.zip", {{"a", "right"}});
    // The replacement has the same length, so the archive still opens, but the entry no longer
    // fits its stored checksum. The digest is taken after the change and matches, so only
    // unpacking can find the error.
    Report(data.Write("1.zip", ReplaceAll(data.Read("1.zip"), "right", "wrong")));
    Report(Zip("2.zip", {{"b", "new"}}));
    EXPECT_EQ(Run(), "done");
    // The old file survives the bad entry, and the second archive is still unpacked.
    EXPECT_EQ(Local("a") + Local("b"), "oldnew");
    EXPECT_THAT(java.Take(), Contains(HasSubstr("QM_BasesubmitPreDownloadUpdateResult(1, ")));
}

TEST_F(StoreArchives, WithoutAReportTheSdkIsAskedAgainNextTime) {
    EXPECT_EQ(Run(), "done");
    // The flag stays unset, so the next start waits for the SDK again.
    EXPECT_FALSE(DBUtils::GetGlobalDataBool("SDKPreDownload"));
}

class KilledUpdate : public Update {
protected:
    /// Runs the update in a process of its own. False when it was killed, at that change to the disk.
    bool Survives(int fatalChange) {
        // The order is the one the child expects. The strings must outlive the spawn, because the
        // argument list only points into them.
        std::string words[] = {PATCH_TEST_CHILD,         data.Path(),
                               package.Path(),           cdn.Url(),
                               GameConfig::VERSION_SHOW, std::to_string(fatalChange)};
        std::vector<char*> arguments;
        for (std::string& word : words)
            arguments.push_back(word.data());
        arguments.push_back(nullptr);
        pid_t child = 0;
        // Stays -1 if the child cannot be started, which then ends in the exception below.
        int status = -1;
        if (posix_spawn(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) == 0)
            waitpid(child, &status, 0);
        // For a process killed by a signal, the raw wait status is the signal number, so it can be
        // compared directly. Anything else, such as a crash or an exit code, is an error of the
        // test.
        if (status != 0 && status != SIGKILL)
            throw InvalidOperationException("The child ended with status " + std::to_string(status));
        return status == 0;
    }

    bool IsRecorded() const {
        // Opens the file anew, because the child wrote it and this process may hold older values.
        return Preferences(data.PathOf("preferences.bin")).GetString("ResourceVersion") == GameConfig::VERSION_SHOW;
    }

    /// From the present state, once for each change that the update makes.
    void KillAtEveryChange() {
        const TempFolder before;
        FileUtil::CopyDir(data.Path(), before.Path());
        int change = 1;
        // Ends when the update finishes before its fatal change, that is, when the number exceeds
        // the changes it makes.
        for (; !Survives(change); ++change) {
            SCOPED_TRACE(change);
            // If the version was recorded before the kill, the files must already be complete,
            // since a later start would take them as up to date.
            if (IsRecorded())
                ExpectPatched();
            // With 0 the child is not killed, so this is the ordinary next start after the
            // interruption.
            ASSERT_TRUE(Survives(0));
            ExpectPatched();
            ASSERT_TRUE(IsRecorded());
            // Deleted first, so that no file of this round is left over in the restored state.
            Directory::Delete(data.Path());
            FileUtil::CopyDir(before.Path(), data.Path());
        }
        // Guards against a loop that ends at once because no change was intercepted.
        EXPECT_GT(change, 10);
    }
};

TEST_F(KilledUpdate, IsFinishedByTheNextStartAndNeverRecordedTooEarly) {
    KillAtEveryChange();
}

TEST_F(KilledUpdate, AlsoWhenItReplacesTheFilesOfAnEarlierPatch) {
    // Installs 1.0.1 first, so the later runs replace patched files and not packaged ones.
    ASSERT_TRUE(Survives(0));
    // The extra character shifts the whole big file, so no part of the old one fits the new one.
    // "added" has no earlier copy at all.
    patch = {{"changed", "NEW"}, {"maps/big", "!" + Pattern(3 << 19)}, {"added", "added"}};
    Publish("1.0.2", patch);
    KillAtEveryChange();
}

}  // namespace
}  // namespace velk::test
