/*
 * Times one main-loop frame with 11 modules, 200 update callbacks and 100 queued actions against
 * plain loops that make as many calls. The work on both sides comes down to incrementing one
 * shared counter, so the difference lies in the dispatch and queueing around it.
 */
#include <deque>
#include <mutex>

#include "app/main/game_looper.h"
#include "app/main/main.h"
#include "app/modules/module_mgr.h"
#include "bench/support/comparison.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/worker_pool.h"

namespace velk::bench {
namespace {

constexpr int MODULES = 11, CALLBACKS = 200, QUEUED = 100;

unsigned calls = 0;

struct CountingModule : AbstractModule {
    void Update() override { ++calls; }
};

}  // namespace

VELK_BENCHMARK(MainFrame) {
    // As in the client, where locks are never the single-threaded kind.
    WorkerPool::Run([](const std::stop_token&) {});
    const auto count = [] { ++calls; };

    // Static because the modules are handed to the manager behind Inst(), which outlives this
    // function.
    static CountingModule modules[MODULES];
    SceneObject::Create()->AddComponent<Main>()->modMgr = &ModuleMgr::Inst();
    for (CountingModule& module : modules) {
        module.SetEnable(true);
        ModuleMgr::Inst().AddModule(module);
    }
    for (int i = 0; i < CALLBACKS; ++i)
        GameLooper::Inst->RegisterUpdate(count);
    // Converted once here, so that building the action from the lambda is not part of a timed
    // frame.
    const Action<> action = count;

    const std::vector<std::function<void()>> functions(MODULES + CALLBACKS, count);
    std::deque<std::function<void()>> queue;
    std::mutex mutex;
    // Moves the front out under the lock and returns it, so that take()() calls the function after
    // the lock is released. The queue must not be empty.
    const auto take = [&] {
        const std::lock_guard lock(mutex);
        std::function<void()> front = std::move(queue.front());
        queue.pop_front();
        return front;
    };

    Compare(
        {.target = 2, .noAllocation = true},
        [&] {
            for (int i = 0; i < QUEUED; ++i)
                Main::RunOnMainThread(action);
            FrameLoop::RunFrame();
        },
        [&] {
            for (int i = 0; i < QUEUED; ++i) {
                const std::lock_guard lock(mutex);
                queue.push_back(functions.front());
            }
            for (const auto& function : functions)
                function();
            for (int i = 0; i < QUEUED; ++i)
                take()();
        });
}

}  // namespace velk::bench
