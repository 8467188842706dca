/*
 * Runs coroutines as records in one list, which passes resume in the order they were started.
 * Starting a routine appends its run and advances it at once; when the routine awaits a Wait, that
 * writes into the run which coroutine frame to resume and when, and a later pass reads it back.
 * Routines that await one another share a run, so a chain of them has one current wait and is
 * stopped as a whole. Stopping frees the frames, but the run stays in the list, marked, until a
 * pass ends.
 */
#include "runtime/scene/routine.h"

#include <optional>
#include <vector>

#include "base/immortal.h"
#include "runtime/scene/component.h"
#include "runtime/scene/routine_scheduler.h"
#include "runtime/scene/time.h"
#include "runtime/system/log.h"

namespace velk {

struct detail::RoutineRun {
    RoutineRun(Component& component, Routine started, RoutineScheduler::Role startedAs)
        : owner(&component), role(startedAs), routine(std::move(started)) {
        if (!routine->m_handle)
            ThrowNullReference("The routine");
        // The promise points back with a plain pointer, so a run must not move; the list holds it
        // by shared_ptr and can grow around it.
        routine->m_handle.promise().run = this;
        innermost = routine->m_handle;
    }

    bool WaitsForEndOfFrame() const { return wait.m_kind == Wait::Kind::EndOfFrame; }

    // The frame test is strict: a wait begun in frame 7 is due in frame 8 at the earliest, even
    // one of zero seconds. The condition is asked last, and not before the time has come.
    bool IsDue() const {
        const double now = wait.m_kind == Wait::Kind::GameTime ? Time::PreciseNow() : Time::UnscaledNow();
        return waitFrame < Time::FrameCount() && wait.m_due <= now && (!wait.m_condition || wait.m_condition());
    }

    void Advance(bool onlyIfDue) {
        executing = true;
        try {
            // Asked inside the try, so that a condition that throws ends the routine. `stopped` is
            // read after IsDue because the condition itself may stop the run.
            if ((!onlyIfDue || IsDue()) && !stopped)
                innermost.resume();
            if (routine->m_handle.done()) {
                stopped = true;
                routine->await_resume();
            }
        } catch (...) {
            stopped = true;
            Log::Exception(*CurrentException());
        }
        executing = false;
        if (stopped)
            Stop();
    }

    // A coroutine cannot be destroyed while it runs, so a stop from within only sets the mark;
    // Advance calls this again once control is back.
    void Stop() {
        stopped = true;
        if (executing)
            return;
        // Taken out first: the destructor of a local may stop this routine again.
        const std::optional<Routine> ended = std::move(routine);
        routine.reset();
    }

    /// Compared, never followed.
    const Component* owner;
    RoutineScheduler::Role role;
    std::optional<Routine> routine;
    std::coroutine_handle<> innermost;
    Wait wait = Wait::NextFrame();
    std::int64_t waitFrame = 0;
    bool executing = false;
    bool stopped = false;
};

namespace {

using detail::RoutineRun;

// Stopped runs leave the list only at the end of a pass, so that it can be walked by index from anywhere.
std::vector<std::shared_ptr<RoutineRun>>& Runs() {
    static Immortal<std::vector<std::shared_ptr<RoutineRun>>> runs;
    return *runs;
}

void ResumeWaiting(bool forEndOfFrame) {
    auto& runs = Runs();
    // The count is fixed up front: a routine started during the pass has already run its first
    // stretch and waits for a later pass.
    for (std::size_t i = 0, count = runs.size(); i < count; ++i)
        if (RoutineRun& run = *runs[i]; !run.stopped && run.WaitsForEndOfFrame() == forEndOfFrame)
            run.Advance(!forEndOfFrame);
    std::erase_if(runs, [](const auto& run) { return run->stopped; });
}

}  // namespace

// The awaited routine starts at once, and its final suspend resumes `caller`.
std::coroutine_handle<> Routine::await_suspend(Handle caller) {
    if (!m_handle || m_handle.done())
        throw InvalidOperationException("A routine can be awaited only once.");
    m_handle.promise().run = caller.promise().run;
    m_handle.promise().caller = caller;
    return m_handle;
}

void Routine::await_resume() const {
    if (const std::exception_ptr error = m_handle.promise().error)
        std::rethrow_exception(error);
}

Wait Wait::Seconds(float seconds) {
    return Wait(Kind::GameTime, Time::PreciseNow() + seconds);
}

Wait Wait::UnscaledSeconds(float seconds) {
    return Wait(Kind::UnscaledTime, Time::UnscaledNow() + seconds);
}

Wait Wait::Until(Delegate<bool()> condition) {
    return Wait(Kind::GameTime, 0, std::move(condition));
}

void Wait::await_suspend(Routine::Handle waiting) const {
    RoutineRun& run = *waiting.promise().run;
    run.innermost = waiting;
    run.wait = *this;
    run.waitFrame = Time::FrameCount();
}

bool RoutineHandle::IsRunning() const {
    const auto run = m_run.lock();
    return run && !run->stopped;
}

void RoutineHandle::Stop() const {
    if (const auto run = m_run.lock())
        run->Stop();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, Role role) {
    const auto run = std::make_shared<RoutineRun>(owner, std::move(routine), role);
    Runs().push_back(run);
    run->Advance(false);
    return RoutineHandle(run);
}

void RoutineScheduler::StopAll(const Component& owner, Role role) {
    auto& runs = Runs();
    for (std::size_t i = 0, count = runs.size(); i < count; ++i)
        if (RoutineRun& run = *runs[i]; run.owner == &owner && run.role == role)
            run.Stop();
}

void RoutineScheduler::ResumeDue() {
    ResumeWaiting(false);
}

void RoutineScheduler::ResumeAtEndOfFrame() {
    ResumeWaiting(true);
}

}  // namespace velk
