/*
 * Tests the runtime's system services: stored preferences, settings, worker jobs, the log, the
 * device and the heap. Tests place files through data and package, read what was reported from
 * log, and drive simulated time through frames. Several services are reached through static or
 * global access, so a test ends a service with its Shutdown call before it checks what that
 * service left behind.
 */
#include <signal.h>
#include <sys/wait.h>

#include <memory>
#include <thread>
#include <vector>

#include "base/io/file.h"
#include "runtime/system/device.h"
#include "runtime/system/heap.h"
#include "runtime/system/preferences.h"
#include "runtime/system/settings.h"
#include "runtime/system/worker_pool.h"
#include "tests/support/runtime_test.h"

namespace velk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using System = test::RuntimeTest;

TEST_F(System, PreferencesKeepTheirTypesAndAreSavedAndClosedAtShutdown) {
    Preferences::Global().SetInt("level", -3);
    Preferences::Global().SetFloat("volume", 0.5f);
    Preferences::Global().SetString("name", "剑");
    // Nothing here calls Save, so the file read below holds these values only if shutdown writes
    // them.
    FrameLoop::Shutdown();

    const Preferences read(data.PathOf("preferences.bin"));
    EXPECT_EQ(read.GetInt("level"), -3);
    EXPECT_EQ(read.GetFloat("volume"), 0.5f);
    EXPECT_EQ(read.GetString("name"), "剑");
    // The name is stored as text, so asking for it as an integer gives the fallback instead of a
    // conversion.
    EXPECT_EQ(read.GetInt("name", 9), 9);

    // A runtime started again reads the store anew.
    Preferences changed(data.PathOf("preferences.bin"));
    changed.SetInt("level", 4);
    changed.Save();
    EXPECT_EQ(Preferences::Global().GetInt("level"), 4);
}

TEST_F(System, DamagedPreferencesAreSetAsideNotOverwritten) {
    const std::string path = data.Write("p", "VPR1 and then nothing sound");
    Preferences preferences(path);
    preferences.SetInt("a", 1);
    preferences.Save();

    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("damaged")));
    // The unreadable bytes move to a name of their own, so the save on the same path cannot
    // destroy them.
    EXPECT_EQ(data.Read("p.damaged"), "VPR1 and then nothing sound");
    EXPECT_EQ(Preferences(path).GetInt("a"), 1);
}

TEST_F(System, PreferencesSurviveAKillWhileSaving) {
    const std::string path = data.PathOf("p");
    const std::string filler(200'000, 'x');
    for (int round = 0; round < 20; ++round) {
        const pid_t child = fork();
        // In the child the condition stays true and it saves without end until killed. In the
        // parent the pid is not 0, so the body is skipped.
        for (Preferences preferences(path); child == 0; preferences.Save())
            preferences.SetString("filler", filler);
        // This waits only in the first round; later the file of an earlier round is there already.
        while (!File::Exists(path))
            std::this_thread::yield();
        // The delay grows from 0 to 9.5 ms (500 * 19 microseconds), so the kills land at different
        // points of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(500 * round));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        // A plain comparison keeps a failure from printing two strings of 200,000 characters.
        ASSERT_TRUE(Preferences(path).GetString("filler") == filler);
    }
}

TEST_F(System, ABadSettingIsReportedWithoutItsText) {
    package.Write("settings.txt", "# note\r\ncipher.key = a=b#c \r\nhunter2\r\n");
    Settings::Load();
    // The first '=' splits name from value, a '#' inside the value stays, and the blank and
    // carriage return at its end go.
    EXPECT_EQ(Settings::Get("cipher.key"), "a=b#c");
    EXPECT_EQ(Settings::Get("other", "fallback"), "fallback");
    EXPECT_THAT(log.errors, ElementsAre("settings.txt, line 3: expected 'name = value'."));
}

TEST_F(System, SleepingJobsStarveNobodyAndShutdownWakesThem) {
    std::atomic<int> interrupted = 0;
    std::atomic<bool> served = false;
    for (int job = 0; job < 40; ++job)
        WorkerPool::Run([&](const std::stop_token& stop) { interrupted += !Clock::Current().Sleep(1000, stop); });
    // With all 40 jobs asleep first, the jobs queued below have to get a thread in spite of them.
    frames.clock.AwaitSleepers(40);
    // What is thrown is not even a std::exception, and the next job must still run.
    WorkerPool::Run([](const std::stop_token&) { throw 1; });
    WorkerPool::Run([&](const std::stop_token&) { served = true; });

    EXPECT_TRUE(frames.RunUntil([&] { return served.load(); }));
    // The jobs hold references to this test's locals, so they must be over before the count is
    // read and the test returns.
    WorkerPool::Shutdown();
    EXPECT_EQ(interrupted, 40);
}

TEST_F(System, TheLogTellsListenersOnceAndOnlyOnTheMainThread) {
    Log::MessageLogged += [](const std::string&, const std::string&, LogType) {
        // If this message went to the listeners too, the listener would call itself without end.
        Log::Info("from a listener");
        throw IOException("full");
    };
    // The join ends the worker before "one" is logged, so its absence below is no matter of
    // timing.
    std::jthread([] { Log::Info("from a worker"); }).join();
    Log::Info("one");
    Log::Info("two");
    EXPECT_THAT(log.infos, ElementsAre("one", "two"));
}

TEST_F(System, TheDesktopDeviceAnswersFromTheRealMachine) {
    Device& device = Device::Current();
    EXPECT_GT(device.FreeSpace(data.Path()), 0);
    EXPECT_THAT(device.Resolve("127.0.0.1"), ElementsAre("127.0.0.1"));
    // Expects the loopback interface under its Linux name.
    EXPECT_THAT(device.NetworkInterfaces(),
                testing::Contains(testing::FieldsAre("lo", "", testing::Contains("127.0.0.1"))));
    device.OpenAddress("file:///etc/passwd");
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("not a web address")));
}

TEST_F(System, TheHeapCountsWhatIsHandedOutUntilItComesBack) {
    // Small blocks come from the heap's arenas and a large one is mapped on its own: both count.
    struct Blocks {
        std::size_t size;
        int count;
    };
    // The small blocks come to 64 * 1000 = 64,000 bytes, the large one to 8 << 20 = 8,388,608.
    for (const auto [size, count] : {Blocks{64, 1000}, Blocks{8 << 20, 1}}) {
        SCOPED_TRACE(size);
        const std::size_t before = Heap::BytesInUse(), handedOut = size * static_cast<std::size_t>(count);
        std::vector<std::unique_ptr<char[]>> blocks;
        for (int i = 0; i < count; ++i)
            blocks.push_back(std::make_unique<char[]>(size));
        EXPECT_GE(Heap::BytesInUse(), before + handedOut);
        EXPECT_LT(Heap::BytesInUse(), before + 2 * handedOut + 64 * 1024);
        // Clearing frees the blocks but keeps the vector's array of pointers, one reason for the
        // 64 KiB of slack.
        blocks.clear();
        EXPECT_LT(Heap::BytesInUse(), before + 64 * 1024);
    }
}

}  // namespace
}  // namespace velk
