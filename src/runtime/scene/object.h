#pragma once

#include <atomic>
#include <string>

#include "base/reflection/fwd.h"
#include "base/value.h"
#include "base/watchable.h"

namespace velk {

template <class T>
class Ref;

namespace detail {

/// What the `Ref`s of one object point at. Together they count as one of its watchers.
struct ObjectBlock final : Lifeline {
    std::atomic<std::uint32_t> refs = 0;
    std::atomic<bool> alive = true;

    bool IsAlive() const { return alive.load(std::memory_order_relaxed); }

    void Retain() {
        if (refs.fetch_add(1, std::memory_order_relaxed) == 0)
            Watch();
    }

    void Release() {
        if (refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            ReleaseLast();
    }

    void ReleaseLast();
};

[[noreturn]] void ThrowDeadRef(const std::type_info& type, bool isEmpty);

}  // namespace detail

/// The base of scenes, scene objects, components and assets: everything that is held by `Ref` and ended by `Destroy`
/// (both in ref.h). Main thread only.
class Object : public Watchable {
public:
    virtual const std::string& Name() const = 0;

    /// From `Destroy` on, of this object or of one that it is part of.
    virtual bool IsDestroyPending() const { return m_phase != Phase::Alive; }

    /// The factory that `VELK_REGISTER_TYPE` picks up.
    template <class T>
    static Ref<T> CreateInstance();

protected:
    Object();
    ~Object() override = default;

    /// Lets go of what the object holds. Runs once, while its `Ref`s still test true.
    virtual void TearDown() {}
    /// Throws for an object that can only go together with its owner.
    virtual void CheckDestroyable() const {}

    /// From the start of its destruction.
    bool IsDying() const { return m_phase >= Phase::Dying; }
    bool IsDead() const { return m_phase == Phase::Dead; }

private:
    template <class>
    friend class Ref;
    friend class Lifetimes;

    enum class Phase : std::uint8_t { Alive, Pending, Dying, Dead };

    detail::ObjectBlock& Block() const { return static_cast<detail::ObjectBlock&>(GetLifeline()); }

    Phase m_phase = Phase::Alive;
};

}  // namespace velk
