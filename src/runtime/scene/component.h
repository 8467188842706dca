#pragma once

#include <array>
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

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
    /// Overrides `OnParentChanged` or `OnChildrenChanged`: a move is announced only to the components that do.
    bool hasParentChanged;
    bool hasChildrenChanged;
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

    /// `dynamic_cast<T*>(component)`, with the answer kept for the component's class: a cast that fails walks the
    /// class's bases comparing their names, and a search through the components of a hierarchy makes one for each.
    template <class T>
    static T* Cast(Component* component);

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

namespace detail {

/// The classes known to be `T`s or not, each as its address with the answer in the lowest bit, in a table addressed by
/// a hash of the address. A class whose place another took is asked again. Any thread may read it; a stale or torn
/// answer can't be read, since each slot is one word.
template <class T>
inline std::array<std::atomic<std::uintptr_t>, 32> g_castAnswers{};

}  // namespace detail

template <class T>
T* Component::Cast(Component* component) {
    if constexpr (std::is_same_v<T, Component>) {
        return component;
    } else {
        if (!component)
            return nullptr;
        const auto key = reinterpret_cast<std::uintptr_t>(component->m_class);
        if (key == 0)
            return dynamic_cast<T*>(component);
        static_assert(alignof(detail::ComponentClass) > 1, "The answer takes the lowest bit of a class's address.");
        std::atomic<std::uintptr_t>& slot =
            detail::g_castAnswers<T>[(static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> 59];
        if (const std::uintptr_t known = slot.load(std::memory_order_relaxed); (known & ~std::uintptr_t{1}) == key) {
            if (!(known & 1))
                return nullptr;
            // A class derived once and not virtually from `Component` is reached without a look at its bases.
            if constexpr (requires(Component* base) { static_cast<T*>(base); })
                return static_cast<T*>(component);
            else
                return dynamic_cast<T*>(component);
        }
        T* const match = dynamic_cast<T*>(component);
        slot.store(key | (match ? 1 : 0), std::memory_order_relaxed);
        return match;
    }
}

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
        .hasParentChanged = !requires { { &T::OnParentChanged } -> std::same_as<Inherited>; },
        .hasChildrenChanged = !requires { { &T::OnChildrenChanged } -> std::same_as<Inherited>; },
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
