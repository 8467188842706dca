#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <tuple>
#include <utility>

#include "base/delegate.h"

namespace velk {
namespace Utils {

/// Calls plain callbacks with the guarantees of the slots below.
struct EventExtension {
    /// Does nothing when `evt` is empty. An exception skips the remaining handlers and goes to `D::threadException`.
    template <class... Args>
    static void SafeInvoke(Action<Args...> evt, detail::Passed<Args>... args) {
        if (!evt)
            return;
        try {
            evt.CallInPlace(args...);
        } catch (...) {
            ReportCurrentException();
        }
    }

    /// The last handler's result, or the default when `evt` is empty. An exception reaches the caller.
    template <class R, class... Args>
        requires(!std::is_void_v<R>)
    static R SafeInvoke(Delegate<R(Args...)> evt, detail::Passed<Args>... args) {
        return evt ? evt.CallInPlace(args...) : R();
    }

private:
    template <class Signature>
    friend class SafeSlot;

    static void ReportCurrentException();
};

template <class Signature>
class SafeSlot;

/// A callback slot that holds no handler twice and may be raised while empty. It is used as `SafeAction` or
/// `SafeFunc`. A raise may overlap a change on another thread; two changes must not overlap. A raise calls the
/// handlers that were there when it began.
///
/// The first thread to raise a slot keeps a copy of its handlers from one raise to the next, until they change, so
/// that its raises take no count on them; any other thread raises over a counted copy of its own. A handler removed
/// on another thread stays alive, uncalled, until the first thread next raises or changes the slot.
template <class R, class... Args>
class SafeSlot<R(Args...)> {
public:
    using Callback = Delegate<R(Args...)>;

    SafeSlot() = default;

    template <class Source>
        requires(!std::is_same_v<Source, SafeSlot> && std::is_convertible_v<Source, Callback>)
    SafeSlot(Source callback) : act(std::move(callback)) {}

    /// Copies the handlers; the kept copy stays with its slot.
    SafeSlot(const SafeSlot& other) : act(other.act) {}
    SafeSlot& operator=(const SafeSlot& other) {
        Set(other.act);
        return *this;
    }

    /// One of its own handlers may destroy the slot: the raises under way walk on over the kept copy, which the
    /// outermost of them lets go of as it ends, and touch the slot no more.
    ~SafeSlot() {
        if (!m_innermost)
            return;
        Raising* outermost = m_innermost;
        for (Raising* raising = m_innermost; raising; raising = raising->m_outer) {
            raising->m_slot = nullptr;
            outermost = raising;
        }
        outermost->m_rescued = std::move(m_kept);
    }

    operator Callback() const { return act; }

    /// A handler that is already there moves to the end.
    SafeSlot operator+(const Callback& handler) const { return act - handler + handler; }
    SafeSlot operator-(const Callback& handler) const { return act - handler; }
    SafeSlot& operator+=(const Callback& handler) {
        Set(act - handler + handler);
        return *this;
    }
    SafeSlot& operator-=(const Callback& handler) {
        Set(act - handler);
        return *this;
    }

    /// See `EventExtension::SafeInvoke`.
    R SafeInvoke(Args... args) const {
        if (!act)
            return R();
        if (!ClaimRaiser())
            return Call(Callback(act), args...);
        const std::uint64_t generation = m_generation.load(std::memory_order_acquire);
        if (generation != m_keptGeneration) {
            // An outer raise is still walking the kept copy.
            if (m_innermost)
                return Call(Callback(act), args...);
            m_kept = act;
            m_keptGeneration = generation;
        }
        Raising raising(*this);
        return Call(m_kept, args...);
    }

    bool IsNull() const { return !act; }
    void Dispose() { Set(nullptr); }

private:
    /// A raise over the kept copy, on the raiser's thread; they nest. The last to end lets go of a copy that the
    /// handlers have outgrown, as a raise over a copy of its own would have.
    class Raising {
    public:
        explicit Raising(const SafeSlot& slot) : m_slot(&slot), m_outer(slot.m_innermost) { slot.m_innermost = this; }
        Raising(const Raising&) = delete;
        Raising& operator=(const Raising&) = delete;
        ~Raising() {
            if (!m_slot)
                return;
            m_slot->m_innermost = m_outer;
            if (!m_outer && m_slot->m_generation.load(std::memory_order_relaxed) != m_slot->m_keptGeneration)
                m_slot->m_kept = nullptr;
        }

    private:
        friend SafeSlot;

        /// Null once the slot is gone.
        const SafeSlot* m_slot;
        Raising* m_outer;
        /// The outermost raise's: the kept copy of a slot that went during the raise.
        Callback m_rescued;
    };

    static R Call(const Callback& handlers, detail::Passed<Args>... args) {
        if (!handlers)
            return R();
        if constexpr (std::is_void_v<R>) {
            try {
                handlers.CallInPlace(args...);
            } catch (...) {
                EventExtension::ReportCurrentException();
            }
        } else {
            return handlers.CallInPlace(args...);
        }
    }

    static std::uintptr_t ThisThread() { return static_cast<std::uintptr_t>(pthread_self()); }

    /// Whether this thread is the raiser, which the first thread to ask becomes.
    bool ClaimRaiser() const {
        const std::uintptr_t self = ThisThread();
        std::uintptr_t raiser = m_raiser.load(std::memory_order_relaxed);
        if (raiser == 0 && m_raiser.compare_exchange_strong(raiser, self, std::memory_order_relaxed))
            return true;
        return raiser == self;
    }

    void Set(Callback handlers) {
        act = std::move(handlers);
        m_generation.fetch_add(1, std::memory_order_release);
        // Outside a raise the raiser lets go at once, so that a removed handler's captures go when it does.
        if (m_raiser.load(std::memory_order_relaxed) == ThisThread() && !m_innermost)
            m_kept = nullptr;
    }

    Callback act;
    /// Moves on with each change; the kept copy is of the one in `m_keptGeneration`.
    std::atomic<std::uint64_t> m_generation = 1;
    mutable std::atomic<std::uintptr_t> m_raiser = 0;
    // The raiser's alone.
    mutable Callback m_kept;
    mutable std::uint64_t m_keptGeneration = 0;
    mutable Raising* m_innermost = nullptr;
};

/// A notification: what a handler throws is logged and never reaches the raiser.
template <class... Args>
using SafeAction = SafeSlot<void(Args...)>;

}  // namespace Utils

namespace detail {

template <class Types, class Indices = std::make_index_sequence<std::tuple_size_v<Types> - 1>>
struct ResultLast;

template <class Types, std::size_t... INDEX>
struct ResultLast<Types, std::index_sequence<INDEX...>> {
    using Signature = std::tuple_element_t<sizeof...(INDEX), Types>(std::tuple_element_t<INDEX, Types>...);
};

}  // namespace detail

namespace Utils {

/// A question; the last type is the answer's. `SafeFunc<int, bool>` takes an int and gives a bool.
template <class... Types>
using SafeFunc = SafeSlot<typename detail::ResultLast<std::tuple<Types...>>::Signature>;

}  // namespace Utils

using Utils::EventExtension;
using Utils::SafeAction;
using Utils::SafeFunc;

}  // namespace velk
