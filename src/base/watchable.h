#pragma once

#include <atomic>
#include <cstdint>

namespace velk {

class Watchable;

/// The small block that outlives a `Watchable` and tells its watchers whether its memory is still there.
struct Lifeline {
    /// Null once the object has been freed. Only the object's own thread may look.
    Watchable* object = nullptr;
    std::atomic<std::uint32_t> watchers = 1;

    virtual ~Lifeline() = default;

    void Watch() { watchers.fetch_add(1, std::memory_order_relaxed); }
    void Unwatch() {
        if (watchers.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
};

/// An object whose end others can see without owning it. A `Delegate` bound to one is skipped once it is freed.
class Watchable {
public:
    Watchable(const Watchable&) = delete;
    Watchable& operator=(const Watchable&) = delete;

    Lifeline& GetLifeline() const { return *m_lifeline; }

protected:
    /// Takes over the block's first count.
    explicit Watchable(Lifeline* lifeline) : m_lifeline(lifeline) { lifeline->object = this; }

    virtual ~Watchable() {
        m_lifeline->object = nullptr;
        m_lifeline->Unwatch();
    }

    /// From now on the watchers of either object see the other one.
    void SwapLifelines(Watchable& other) {
        Lifeline* const mine = m_lifeline;
        (m_lifeline = other.m_lifeline)->object = this;
        (other.m_lifeline = mine)->object = &other;
    }

private:
    Lifeline* m_lifeline;
};

}  // namespace velk
