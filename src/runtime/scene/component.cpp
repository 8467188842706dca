/*
 * Turns changes of a component's state into its lifecycle callbacks. `Refresh` compares what the
 * present state calls for with `m_created` and `m_running` and delivers what is due; `SetEnabled`
 * and `Finish` both go through it. Routines and delayed calls share one scheduler under two roles,
 * so that either kind can be stopped without the other.
 */
#include "runtime/scene/component.h"

#include "base/reflection/describe.h"
#include "base/text/format.h"
#include "runtime/scene/component_scheduler.h"
#include "runtime/scene/lifetimes.h"
#include "runtime/scene/routine_scheduler.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

using Role = RoutineScheduler::Role;

// The parameters are taken by value: the coroutine keeps its own copies, which `action` needs to
// outlive the wait.
Routine CallLater(float seconds, Action<> action) {
    co_await Wait::Seconds(seconds);
    action();
}

}  // namespace

VELK_REGISTER_TYPE(Component, "Component");

void Component::Describe(TypeBuilder<Component>& type) {
    type.Base<Object>()
        .Field("enabled", &Component::m_enabled)
        .Property("enabled", &Component::Enabled, &Component::SetEnabled);
}

const Ref<Transform>& Component::GetTransform() const {
    return m_owner->GetTransform();
}

const std::string& Component::Name() const {
    return m_owner->Name();
}

bool Component::IsDestroyPending() const {
    return Object::IsDestroyPending() || (m_owner && m_owner->IsDestroyPending());
}

void Component::SetEnabled(bool enabled) {
    if (std::exchange(m_enabled, enabled) != enabled)
        Refresh();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (IsDying() || !m_owner || !m_owner->ActiveInHierarchy()) {
        Log::Error(Format("{0} cannot start a routine: its object is not active.", Type::NameOf(typeid(*this))));
        return {};
    }
    // Lets the stop methods skip the scheduler for components that never started anything.
    m_usedRoutines = true;
    return RoutineScheduler::Start(*this, std::move(routine), Role::Routine);
}

void Component::StopAllRoutines() {
    if (m_usedRoutines)
        RoutineScheduler::StopAll(*this, Role::Routine);
}

RoutineHandle Component::CallAfter(float seconds, Action<> action) {
    // Unlike a routine, a delayed call may be started on an inactive object.
    if (IsDying())
        return {};
    m_usedRoutines = true;
    return RoutineScheduler::Start(*this, CallLater(seconds, std::move(action)), Role::DelayedCall);
}

void Component::CancelDelayedCalls() {
    if (m_usedRoutines)
        RoutineScheduler::StopAll(*this, Role::DelayedCall);
}

void Component::Refresh() {
    // Asked anew after each callback, which may have changed anything.
    const auto isActive = [this] { return !IsDying() && m_owner && m_owner->ActiveInHierarchy(); };

    if (!m_created && isActive()) {
        // Set before the callback, so that a `Refresh` from inside `OnCreate` doesn't call it
        // again.
        m_created = true;
        Log::Guard([this] { OnCreate(); });
    }
    // Delayed calls are left running here; only `Finish` cancels them.
    if (!isActive())
        StopAllRoutines();

    const bool running = m_enabled && isActive();
    // Stored before the callbacks, so a nested `Refresh` sees the new state. If `OnEnable` calls
    // `SetEnabled(false)`, the inner call finds true against false and delivers `OnDisable` at
    // once.
    if (std::exchange(m_running, running) == running)
        return;
    if (running) {
        // Listed before `OnEnable`; were it added afterwards, a component that disables itself
        // there would stay listed.
        ComponentScheduler::Add(*this);
        Log::Guard([this] { OnEnable(); });
    } else {
        ComponentScheduler::Remove(*this);
        Log::Guard([this] { OnDisable(); });
    }
}

void Component::Finish() {
    // Marked first, so that `Refresh` finds it inactive and delivers `OnDisable` before
    // `OnDestroy`.
    Lifetimes::MarkDying(*this);
    Refresh();
    CancelDelayedCalls();
    // `m_finished` keeps a second `Finish` from repeating `OnDestroy`.
    if (!std::exchange(m_finished, true) && m_created)
        Log::Guard([this] { OnDestroy(); });
}

void Component::TearDown() {
    // Detached last, so the final callbacks can still reach the owner.
    Finish();
    if (m_owner)
        m_owner->Detach(*this);
}

}  // namespace velk
