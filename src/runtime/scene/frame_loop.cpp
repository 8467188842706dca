/*
 * Runs a frame as a fixed sequence of posted actions, subscribed stage handlers, component
 * callbacks and routines, and ends it by collecting destroyed objects. One Loop holds the
 * handlers, the time not yet covered by fixed steps and the posted actions; only the last are
 * guarded by a mutex. Handlers and actions run one by one inside Log::Guard, so that one that
 * throws does not stop those after it.
 */
#include "runtime/scene/frame_loop.h"

#include <array>
#include <mutex>
#include <vector>

#include "base/immortal.h"
#include "runtime/scene/component_scheduler.h"
#include "runtime/scene/lifetimes.h"
#include "runtime/scene/routine_scheduler.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/time.h"
#include "runtime/system/log.h"
#include "runtime/system/preferences.h"
#include "runtime/system/worker_pool.h"

namespace velk {
namespace {

/// After a long stall the fixed steps skip ahead instead of stalling the next frame too.
constexpr int MAX_FIXED_STEPS = 16;

struct Loop {
    // Shutdown must stay the last stage, since it sizes this array.
    std::array<Action<>, static_cast<std::size_t>(FrameStage::Shutdown) + 1> stages;
    double unsteppedTime = 0;
    bool inFrame = false;

    std::mutex postedMutex;
    std::vector<Action<>> posted;
};

Loop& TheLoop() {
    static Immortal<Loop> loop;
    return *loop;
}

Action<>& HandlersOf(FrameStage stage) {
    return TheLoop().stages[static_cast<std::size_t>(stage)];
}

void RunStage(FrameStage stage) {
    if (const Action<>& handlers = HandlersOf(stage))
        handlers.ForEach([](const Action<>& handler) { Log::Guard([&] { handler.CallInPlace(); }); });
}

// Only empties the queue under the lock. The actions run after it is released, so they may call
// Post; what they post waits for the next frame.
std::vector<Action<>> TakePosted() {
    const std::lock_guard lock(TheLoop().postedMutex);
    return std::exchange(TheLoop().posted, {});
}

// If a step is 0.02 s, 0.05 s unstepped gives two steps and carries 0.01 s over, while 1 s gives
// 16 steps and drops the other 0.68 s.
void RunFixedSteps() {
    double& unstepped = TheLoop().unsteppedTime;
    unstepped += Time::DeltaTime();
    for (int step = 0; unstepped >= Time::FixedDeltaTime; ++step) {
        if (step == MAX_FIXED_STEPS) {
            unstepped = 0;
            return;
        }
        unstepped -= Time::FixedDeltaTime;
        ComponentScheduler::Run(detail::FIXED_UPDATE);
        RunStage(FrameStage::FixedStep);
    }
}

void Broadcast(FunctionRef<void(Component&)> tell) {
    // The test is made per call, because an earlier callback may have destroyed a later component.
    for (const Ref<Component>& component : Scene::FindComponents<Component>())
        if (component)
            Log::Guard([&] { tell(*component); });
}

// Objects are freed at the end of a frame, which is safe only while none of their code is on the stack.
void RequireOutsideFrame() {
    if (TheLoop().inFrame)
        throw InvalidOperationException("The frame loop cannot be entered from inside a frame.");
}

}  // namespace

void FrameLoop::RunFrame() {
    RequireOutsideFrame();
    TheLoop().inFrame = true;
    Time::BeginFrame();

    for (const Action<>& action : TakePosted())
        Log::Guard(action);
    RunStage(FrameStage::Loads);
    RunStage(FrameStage::Input);
    RunStage(FrameStage::UiEvents);

    RunFixedSteps();
    ComponentScheduler::Run(detail::UPDATE);
    RoutineScheduler::ResumeDue();
    RunStage(FrameStage::Animation);
    ComponentScheduler::Run(detail::LATE_UPDATE);

    RunStage(FrameStage::Canvas);
    RunStage(FrameStage::Cameras);
    RoutineScheduler::ResumeAtEndOfFrame();
    RunStage(FrameStage::Present);

    // Still counts as inside the frame, so teardown code and destructors cannot enter the loop.
    Lifetimes::Collect();
    TheLoop().inFrame = false;
}

void FrameLoop::Subscribe(FrameStage stage, const Action<>& handler) {
    // Subtracting a handler that is absent changes nothing. With A and B subscribed, taking out B
    // gives a different list, so B is not added again; taking out C gives the same one, so C is
    // appended.
    if (Action<>& handlers = HandlersOf(stage); handlers - handler == handlers)
        handlers += handler;
}

void FrameLoop::Unsubscribe(FrameStage stage, const Action<>& handler) {
    HandlersOf(stage) -= handler;
}

void FrameLoop::Post(Action<> action) {
    const std::lock_guard lock(TheLoop().postedMutex);
    TheLoop().posted.push_back(std::move(action));
}

void FrameLoop::NotifyPause(bool paused) {
    Broadcast([paused](Component& component) { component.OnAppPause(paused); });
}

void FrameLoop::NotifyFocus(bool focused) {
    Broadcast([focused](Component& component) { component.OnAppFocus(focused); });
}

void FrameLoop::Shutdown() {
    RequireOutsideFrame();
    Broadcast([](Component& component) { component.OnAppQuit(); });
    Scene::DestroyAll();
    RunStage(FrameStage::Shutdown);
    WorkerPool::Shutdown();
    // Drops the posted actions unrun: after the workers are joined, so that they can post no more,
    // and before Collect, so that objects held only by an action go too.
    TakePosted();
    Lifetimes::Collect();
    Log::Guard(Preferences::CloseGlobal);
}

}  // namespace velk
