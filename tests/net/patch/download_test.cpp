/*
 * Exercises three layers of downloading against the local HTTP servers of PatchTest: the web
 * client by itself, the module that joins requests, and the background manager with its queue. The
 * client tests queue requests, drive frames until the client is idle, and compare the completion
 * lines and the bytes on disk. The background tests first put files on the first CDN and hand
 * their list to the manager, then unpause it or ask for single files. Both kinds check the GETs
 * that the servers recorded. Taking these empties the record, so each check covers what came since
 * the one before.
 */
#include <sys/resource.h>

#include <csignal>

#include "app/storage/db_utils.h"
#include "base/io/file.h"
#include "engine/core/engine_delegate.h"
#include "engine/core/modules/download_mod.h"
#include "net/patch/back_down_load_mgr.h"
#include "net/patch/lists/resource_lists.h"
#include "runtime/system/worker_pool.h"
#include "tests/net/patch/patch_test.h"

namespace velk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using ZoEngine::EngineDelegate;

class Downloader : public PatchTest {
protected:
    Downloader() {
        cdn.files.Write("a", content);
        client.DownloadFileCompleted = [this](const std::string& name, NotifyConstState state,
                                              const std::string& error) {
            // The trim removes the space that an empty error leaves, so a success reads "a
            // Success".
            results.push_back(std::string(Trim(Format("{0} {1} {2}", name, state, error))));
        };
    }

    bool Request(const std::string& name, int speed = 0) {
        return client.DownloadFileAsync(cdn.Url("/"), name, data.PathOf("Resources"), speed);
    }

    // Waits until the client has nothing left to do, steps one more frame, and hands over the
    // results. The list is emptied by that, so the next call returns later results alone.
    std::vector<std::string> Finish() {
        EXPECT_TRUE(RunUntil([&] { return client.IsAbort(); }));
        frames.Step();
        return std::exchange(results, {});
    }

    const std::string content = Pattern(2 << 20);
    MtWebClient client;
    std::vector<std::string> results;
};

TEST_F(Downloader, EndsWithTheRightBytesWhateverTheServerDoes) {
    struct Case {
        const char* name;
        std::function<void(Cdn::Reply&)> spoil;
        std::vector<std::string> gets;
    };
    const auto from = [this](std::size_t start, std::size_t count) {
        return [=, this](Cdn::Reply& reply) {
            reply = {.body = content.substr(start, count),
                     .status = 206,
                     .headers = {{"Content-Range", Format("bytes {0}-{1}/*", start, start + count - 1)}},
                     .verbatim = true};
        };
    };
    // Each case starts with 1000 bytes on disk, so the first GET asks for the rest. A cut after
    // 5000 bytes leaves 6000, where the second GET resumes. A whole body in answer to a range is
    // used without another request. A range that starts at 7 instead of 1000 is thrown away and
    // the file is fetched without a range, while a short one that starts at the right place is
    // kept and continued from 1100.
    const Case cases[] = {
        {"resumes", [](Cdn::Reply&) {}, {"/a bytes=1000-"}},
        {"cut", [](Cdn::Reply& reply) { reply.cutAfter = 5000; }, {"/a bytes=1000-", "/a bytes=6000-"}},
        {"range ignored", [](Cdn::Reply& reply) { reply.verbatim = true; }, {"/a bytes=1000-"}},
        {"range elsewhere", from(7, 100), {"/a bytes=1000-", "/a"}},
        {"range short", from(1000, 100), {"/a bytes=1000-", "/a bytes=1100-"}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        data.Write("Resources/a", content.substr(0, 1000));
        // Spoils one reply, so the retry gets a sound one.
        cdn.SpoilNextGet(item.spoil);
        Request("a");
        EXPECT_THAT(Finish(), ElementsAre("a Success"));
        EXPECT_EQ(cdn.TakeGets(), item.gets);
        EXPECT_TRUE(Local("a") == content);
    }
    // The file is complete by now, so success is reported without a GET.
    Request("a");
    EXPECT_THAT(Finish(), ElementsAre("a Success"));
    EXPECT_THAT(cdn.TakeGets(), IsEmpty());
}

TEST_F(Downloader, ReportsEachFailureAndGoesOn) {
    for (const char* name : {"empty", "blocked/b", "sub/b"})
        cdn.files.Write(name, "b");
    // A regular file takes the name of the folder that "blocked/b" needs, so the folder cannot be
    // made.
    data.Write("Resources/blocked", "a file where a folder should be");
    cdn.SetTrick([](const Cdn::Request& request, Cdn::Reply& reply) {
        if (request.method == "GET" && request.target == "/empty")
            reply = {.status = 204};
    });
    // The results are expected in the order of the requests, so a failure must neither stop nor
    // overtake the ones behind it.
    for (const char* name : {"gone", "empty", "blocked/b", "../a", "sub/b"})
        Request(name);
    EXPECT_THAT(Finish(), ElementsAre("gone NotExist", "empty Error HttpWebRequest StatusCode NoContent",
                                      testing::StartsWith("blocked/b Error"), testing::StartsWith("../a Error"),
                                      "sub/b Success"));
    // A reply without usable content is tried three times before it counts as an error.
    EXPECT_EQ(std::ranges::count(cdn.TakeGets(), "/empty"), 3);
    EXPECT_EQ(Local("sub/b"), "b");
}

TEST_F(Downloader, AFullDiskIsAFailureAndTheFileResumesOnceThereIsRoom) {
    // By default the signal for exceeding the file size limit ends the process. Ignored, it lets
    // the write fail with an error that the client can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit room{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &room), 0);
    // One byte less than the file needs. The hard limit stays as it was, so the soft one can be
    // raised again below.
    const rlimit full{content.size() - 1, room.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    Request("a");
    EXPECT_THAT(Finish(), ElementsAre(testing::StartsWith("a Error")));

    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &room), 0);
    Request("a");
    EXPECT_THAT(Finish(), ElementsAre("a Success"));
    EXPECT_TRUE(Local("a") == content);
}

TEST_F(Downloader, PausesAfterItsBudgetAndStaysStoppedWhileANewRequestIsServed) {
    cdn.files.Write("b", "b");
    EXPECT_TRUE(Request("a", 512));
    // Returns once the transfer sleeps on the scripted clock, which means that its budget is
    // spent.
    frames.clock.AwaitSleepers(1);
    // Accepts 512 to 768 KiB, well short of the 2 MiB of the file.
    EXPECT_NEAR(client.m_LoadedSize(), 640 << 10, 128 << 10);
    // The same file is still in progress, so a second request for it is refused.
    EXPECT_FALSE(Request("a"));

    client.Clear(true);
    // Read after the stop. If the old transfer went on while "b" is served, the file would differ
    // from this at the end.
    const std::string left = Local("a");
    EXPECT_TRUE(Request("b"));
    EXPECT_THAT(Finish(), ElementsAre("b Success"));
    EXPECT_TRUE(Local("a") == left);
}

TEST_F(Downloader, ModuleJoinsRequestsByFileNameAndCallsBackAfterFailuresToo) {
    cdn.files.Write("b", "b");
    cdn.files.Write("c", "c");
    data.Write("Download/a", "left over");
    data.Write("kept", "kept");
    int calls = 0;
    const auto load = [&](const std::string& url, const char* local) {
        ZoEGame::DownloadMod::Inst().Load(url, data.PathOf(local), [&] { ++calls; });
    };
    // Calls back at once, before any frame has run.
    load("", "none");
    EXPECT_EQ(calls, 1);
    load(cdn.Url("/a"), "first");
    // Has the same file name as the request before it, so it joins that transfer although the
    // server differs. Both are called back, but the file goes to the first path alone.
    load(mirror.Url("/a"), "second");
    load(cdn.Url("/gone"), "kept");
    load(cdn.Url("/b"), "Download/b");
    load(cdn.Url("/c"), "no/such/folder");
    // One call from above and five from here, failures included.
    ASSERT_TRUE(RunUntil([&] { return calls == 6; }));
    EXPECT_TRUE(data.Read("first") == content);
    EXPECT_FALSE(data.Has("second"));
    EXPECT_EQ(data.Read("kept"), "kept");
    EXPECT_EQ(data.Read("Download/b"), "b");
    EXPECT_EQ(log.errors.size(), 1u);
}

class BackgroundDownload : public PatchTest {
protected:
    // Puts the files on the first CDN alone. The mirror lacks them unless a test writes them
    // there.
    void Offer(std::initializer_list<std::string> names) {
        std::vector<DownloadFile> files;
        for (const std::string& name : names) {
            files.push_back(Listed(name, "data of " + name));
            cdn.files.Write("android/1.0.1/" + name, "data of " + name);
        }
        manager->InitBackDownload(files);
    }

    void RunToTheEnd() {
        manager->IsStartup = true;
        manager->SetPauseNormal(false);
        ASSERT_TRUE(RunUntil([&] { return manager->IsDownloadOK; }));
    }

    Ref<BackDownLoadMgr> manager = root->AddComponent<BackDownLoadMgr>();
};

TEST_F(BackgroundDownload, FetchesWhatIsMissingAndRemembersIt) {
    data.Write("Resources/present", "data of present");
    // Has the same length as the right content, so only the digest can tell them apart.
    data.Write("Resources/sub/stale", "DATA OF sub/stale");
    data.Write("outside", "x");
    Offer({"present", "sub/stale", "new/deep", "../outside"});
    // These are the lengths of "data of present", "data of sub/stale" and "data of new/deep". The
    // name that leaves the folder adds nothing.
    EXPECT_EQ(manager->_AllDownLoadSize(), 15 + 17 + 16);
    EXPECT_FALSE(EngineDelegate::IsDownloaded("present"));
    RunToTheEnd();
    EXPECT_THAT(cdn.TakeGets(), ElementsAre("/android/1.0.1/sub%2Fstale", "/android/1.0.1/new%2Fdeep"));
    EXPECT_EQ(Local("sub/stale"), "data of sub/stale");
    EXPECT_EQ(data.Read("outside"), "x");
    EXPECT_EQ(manager->_DownLoadPer(), 1);
    EXPECT_TRUE(DBUtils::GetGlobalDataBool("BackDownLoadOK"));

    manager->Clear();
    // The finished state was stored, so the manager is done as soon as it gets the list, without
    // running a frame.
    Offer({"present", "sub/stale", "new/deep"});
    EXPECT_TRUE(manager->IsDownloadOK);
}

TEST_F(BackgroundDownload, ABundleThatTheEngineWaitsForJumpsTheQueueEvenWhenItIsPaused) {
    Offer({"a", "b", "c", "d"});
    std::vector<std::string> arrived;
    const auto want = [&](std::string name) {
        EngineDelegate::DownloadAssetBundle(name, [&, name] { arrived.push_back(Local(name)); });
    };
    // The manager has not been unpaused yet, so "d" can come only because it was asked for.
    want("d");
    ASSERT_TRUE(RunUntil([&] { return !arrived.empty(); }));
    EXPECT_FALSE(EngineDelegate::IsDownloaded("a"));

    manager->SetPauseNormal(false);
    want("c");
    want("d");
    RunToTheEnd();
    // "d" is already there at the second request, so its callback comes before that of "c", which
    // still has to be fetched.
    EXPECT_THAT(arrived, ElementsAre("data of d", "data of d", "data of c"));
    // Unpausing starts "a", and "c" then passes "b".
    EXPECT_EQ(Join(cdn.TakeGets(), ""), "/android/1.0.1/d/android/1.0.1/a/android/1.0.1/c/android/1.0.1/b");
}

TEST_F(BackgroundDownload, TriesTheNextCdnAfterTwoWrongCopies) {
    Offer({"a"});
    cdn.files.Write("android/1.0.1/a", "DATA OF a");
    mirror.files.Write("android/1.0.1/a", "data of a");
    RunToTheEnd();
    EXPECT_EQ(cdn.TakeGets().size(), 2u);
    EXPECT_EQ(Local("a"), "data of a");
}

TEST_F(BackgroundDownload, StartsAStalledTransferAgain) {
    Offer({"a"});
    cdn.SpoilNextGet([](Cdn::Reply& reply) { reply.stall = true; });
    manager->SetPauseNormal(false);
    ASSERT_TRUE(frames.RunUntil([&] { return !cdn.TakeGets().empty(); }));
    // Lets 31 seconds pass on the scripted clock without data, long enough for the transfer to be
    // given up.
    frames.RunFor(31);
    ASSERT_TRUE(RunUntil([&] { return manager->IsDownloaded("a"); }));
    EXPECT_EQ(Local("a"), "data of a");
}

TEST_F(BackgroundDownload, ASlowTransferIsNoStallEvenAfterTheCountHasFallenBack) {
    MtWebClient::ms_MaxSpeed = 32 << 10;
    cdn.files.Write("android/1.0.1/a", std::string(2 << 20, 'a'));
    const auto start = [&] {
        // The size and digest do not fit the served file. That does not matter, as the transfer is
        // still running when the test ends.
        manager->AddLoadFile("a", false, Listed("a", "never checked"), false);
        manager->SetPauseNormal(false);
    };
    // Adds 1 GiB that counts as loaded, so after Clear the count is far below what it was. The new
    // transfer must not be taken for a stalled one because of that.
    manager->AddLoadFile("done", false, {"done", 1 << 30, "", 2, "", 0}, true);
    start();
    frames.Step(0);
    ASSERT_TRUE(frames.RunUntil([&] { return !cdn.TakeGets().empty(); }));
    manager->Clear();
    // Ends the first transfer, so that the sleeper awaited below is the new one.
    WorkerPool::Shutdown();

    start();
    for (int second = 0; second < 33; ++second) {
        frames.clock.AwaitSleepers(1);
        frames.RunFor(1);
    }
    frames.clock.AwaitSleepers(1);
    // A restart would show as a second GET.
    EXPECT_THAT(cdn.TakeGets(), testing::SizeIs(1));
}

TEST_F(BackgroundDownload, AFastFileStaysFastAfterAFailedMove) {
    Offer({"a"});
    // A folder with something in it stands where the file should go, so moving the download into
    // place fails.
    data.Write("Resources/a/obstacle", "");
    bool hasArrived = false;
    manager->SetFileFast("a", [&] { hasArrived = true; });
    ASSERT_TRUE(RunUntil([&] { return !log.errors.empty(); }));
    Directory::Delete(data.PathOf("Resources/a"));
    // The manager stays paused in this test, so the file arrives only if it has kept its priority.
    EXPECT_TRUE(RunUntil([&] { return hasArrived; }));
}

}  // namespace
}  // namespace velk::test
