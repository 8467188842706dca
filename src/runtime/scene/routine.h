#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "base/delegate.h"

namespace velk {

namespace detail {
struct RoutineRun;
}

/// Work spread over frames, written as a coroutine and run by `Component::StartRoutine`.
///
///     Routine Door::OpenFor(float seconds) {
///         Open();
///         co_await Wait::Seconds(seconds);
///         co_await SwingShut();  // another routine; what it throws arrives here
///     }
///
/// Take parameters by value, and don't write one as a capturing lambda: references and captures are gone by the
/// first wait. Its locals are destroyed when it ends, throws (which is logged) or is stopped.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        struct ReturnToCaller : std::suspend_always {
            std::coroutine_handle<> await_suspend(Handle self) noexcept { return self.promise().caller; }
        };

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        ReturnToCaller final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        detail::RoutineRun* run = nullptr;
        std::coroutine_handle<> caller = std::noop_coroutine();
        std::exception_ptr error;
    };

    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}

    ~Routine() {
        if (m_handle)
            m_handle.destroy();
    }

    bool await_ready() const { return false; }
    std::coroutine_handle<> await_suspend(Handle caller);
    void await_resume() const;

private:
    friend struct detail::RoutineRun;

    explicit Routine(Handle handle) : m_handle(handle) {}

    Handle m_handle;
};

/// What a routine can `co_await`. Only `EndOfFrame` can resume in the frame in which the wait began.
class [[nodiscard]] Wait {
public:
    static Wait NextFrame() { return Wait(Kind::GameTime); }
    /// After the cameras have drawn.
    static Wait EndOfFrame() { return Wait(Kind::EndOfFrame); }
    /// Of game time.
    static Wait Seconds(float seconds);
    static Wait UnscaledSeconds(float seconds);
    /// Asks at once, and then once a frame. A lambda should capture the routine's locals by reference.
    static Wait Until(Delegate<bool()> condition);

    bool await_ready() const { return m_condition && m_condition(); }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const {}

private:
    friend struct detail::RoutineRun;

    enum class Kind { GameTime, UnscaledTime, EndOfFrame };

    explicit Wait(Kind kind, double due = 0, Delegate<bool()> condition = {})
        : m_kind(kind), m_due(due), m_condition(std::move(condition)) {}

    Kind m_kind;
    double m_due;
    Delegate<bool()> m_condition;
};

/// Names a started routine or a delayed call. Dropping the handle does not stop it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineRun> run) : m_run(std::move(run)) {}

    bool IsRunning() const;
    /// A routine that stops itself goes on to its next wait.
    void Stop() const;

private:
    std::weak_ptr<detail::RoutineRun> m_run;
};

}  // namespace velk
