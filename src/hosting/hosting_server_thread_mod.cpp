/*
 * Runs the tick loop on a pool worker and lets other threads start, stop and query it. Each start
 * makes its own `Run`, so a stop meant for one loop cannot end a later one. The mutex guards only
 * which run is the latest.
 */
#include "hosting/hosting_server_thread_mod.h"

#include <atomic>
#include <latch>
#include <mutex>

#include "runtime/system/clock.h"
#include "runtime/system/worker_pool.h"

namespace velk::HostingServer {
namespace {

/// One thread's life, from its `Start` to its end.
struct Run {
    std::atomic<bool> running = true;
    std::latch ended{1};
};

std::mutex runMutex;
std::shared_ptr<Run> latestRun;

void ThreadStart(Run& run, const std::stop_token& programEnds) {
    HostingServerThreadMod::OnThreadStart.SafeInvoke();
    while (run.running && !programEnds.stop_requested()) {
        HostingServerThreadMod::OnThreadUpdate.SafeInvoke();
        Clock::Current().Sleep(HostingServerThreadMod::SLEEP_SECONDS, programEnds);
    }
    // The loop may have ended with the program while the flag was still set; clearing it makes
    // `IsRunning` false before the stop handlers run.
    run.running = false;
    HostingServerThreadMod::OnThreadStop.SafeInvoke();
}

}  // namespace

void HostingServerThreadMod::Start() {
    const std::lock_guard lock(runMutex);
    if (latestRun && latestRun->running)
        return;
    const auto run = std::make_shared<Run>();
    WorkerPool::Run([run, previous = latestRun](const std::stop_token& programEnds) {
        // A stopped run may still be in its last tick; waiting keeps two loops from raising the
        // events at once.
        if (previous)
            previous->ended.wait();
        ThreadStart(*run, programEnds);
        run->ended.count_down();
    });
    latestRun = run;
}

void HostingServerThreadMod::Stop() {
    const std::lock_guard lock(runMutex);
    if (latestRun)
        latestRun->running = false;
}

bool HostingServerThreadMod::IsRunning() {
    const std::lock_guard lock(runMutex);
    return latestRun && latestRun->running;
}

}  // namespace velk::HostingServer
