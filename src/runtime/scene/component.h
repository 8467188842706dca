#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>

#include "base/immortal.h"
#include "runtime/scene/component_pool.h"
#include "runtime/scene/ref.h"
#include "runtime/scene/routine.h"

namespace velk {

class Component;
class SceneObject;
class Transform;

namespace detail {

/// The callbacks that the frame calls from lists.
enum FrameCallback { FIXED_UPDATE, UPDATE, LATE_UPDATE, FRAME_CALLBACK_COUNT };

/// What the runtime knows of a component class without a registration.
struct ComponentClass {
    std::array<bool, FRAME_CALLBACK_COUNT> has;
    bool hasStart;
    Ref<Component> (*create)();
};

}  // namespace detail

/// Behaviour or data attached to a scene object; made by `SceneObject::AddComponent`.
///
/// Override the callbacks that you need: the others cost nothing. An exception that leaves one is logged and ends
/// only that call. Register the class with its fields and `.Base<>()` (describe.h) for content to name it and for
/// `Instantiate` to copy more than its defaults. A constructor should only set fields: it has no scene object yet.
class Component : public Object {
public:
    const Ref<SceneObject>& GetSceneObject() const { return m_owner; }
    const Ref<Transform>& GetTransform() const;
    /// Its scene object's.
    const std::string& Name() const final;
    bool IsDestroyPending() const final;

    /// The component's own switch.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Between `OnEnable` and `OnDisable`.
    bool IsActiveAndEnabled() const { return m_running; }

    /// Runs `routine` up to its first wait. It goes on while the component is disabled and ends when the object is
    /// deactivated or the component destroyed. On an inactive object it is not started, and an error is logged.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();
    /// Calls `action` once `seconds` of game time have passed, unless the component is destroyed first.
    RoutineHandle CallAfter(float seconds, Action<> action);
    void CancelDelayedCalls();

    /// Inside `AddComponent`, even on an inactive object: the place to add what this component can't do without.
    /// Not called on copies.
    virtual void OnAttached() {}
    /// Once, when its object is first active, whether or not the component is enabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first of its per-frame callbacks.
    virtual void OnStart() {}
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    /// After `OnDisable`, and only if `OnCreate` was called.
    virtual void OnDestroy() {}

    /// Its object, or an ancestor, has a new parent. This and the rest reach only components of active objects.
    virtual void OnParentChanged() {}
    /// A direct child was added, removed or moved among its siblings.
    virtual void OnChildrenChanged() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppFocus(bool /*focused*/) {}
    virtual void OnAppQuit() {}

    /// A component that belongs to no object yet, for `SceneObject::Attach`.
    template <class T>
    static Ref<T> CreateInstance();

    static void Describe(TypeBuilder<Component>& type);

    /// Components are made only by `CreateInstance`, which keeps those of a class together.
    static void* operator new(std::size_t) = delete;
    static void operator delete(void* memory) noexcept { detail::ComponentPool::Free(memory); }

protected:
    Component() = default;

private:
    friend class ComponentScheduler;
    friend class Instantiator;
    friend class SceneObject;

    static constexpr std::uint32_t NO_SLOT = ~0u;

    void TearDown() final;
    /// Delivers whichever of `OnCreate`, `OnEnable` and `OnDisable` the present state calls for.
    void Refresh();
    void Finish();

    // The flags first, where they fill the padding after `Object`'s: a smaller component is a cheaper call per frame.
    bool m_enabled = true;
    bool m_created = false;
    bool m_running = false;
    bool m_started = false;
    bool m_finished = false;
    bool m_usedRoutines = false;
    const detail::ComponentClass* m_class = nullptr;
    Ref<SceneObject> m_owner;
    /// Its places in the scheduler's lists; the last is in the list of the newly enabled.
    std::array<std::uint32_t, detail::FRAME_CALLBACK_COUNT + 1> m_slots{NO_SLOT, NO_SLOT, NO_SLOT, NO_SLOT};
};

template <class T>
Ref<T> Component::CreateInstance() {
    // `&T::OnUpdate` has this type only while nothing overrides it; a private override can't be named at all.
    using Inherited = void (Component::*)();
    // clang-format off
    static constexpr detail::ComponentClass CLASS{
        .has = {!requires { { &T::OnFixedUpdate } -> std::same_as<Inherited>; },
                !requires { { &T::OnUpdate } -> std::same_as<Inherited>; },
                !requires { { &T::OnLateUpdate } -> std::same_as<Inherited>; }},
        .hasStart = !requires { { &T::OnStart } -> std::same_as<Inherited>; },
        .create = []() -> Ref<Component> { return Component::CreateInstance<T>(); }};
// clang-format on

static_assert(alignof(T) <= alignof(std::max_align_t), "A component's alignment is at most that of the heap.");
static Immortal<detail::ComponentPool> pool(sizeof(T), alignof(T));
void* memory = pool->Allocate();
T* made;
try {
    made = ::new (memory) T();
} catch (...) {
    detail::ComponentPool::Free(memory);
    throw;
}
Ref<T> component(made);
static_cast<Component&>(*component).m_class = &CLASS;
return component;
}

}  // namespace velk
