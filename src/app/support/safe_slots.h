#pragma once

#include <tuple>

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
    static void ReportCurrentException();
};

template <class Signature>
class SafeSlot;

/// A callback slot that holds no handler twice and may be raised while empty. It is used as `SafeAction` or
/// `SafeFunc`. A raise may overlap a change on another thread; two changes must not overlap.
template <class R, class... Args>
class SafeSlot<R(Args...)> {
public:
    using Callback = Delegate<R(Args...)>;

    SafeSlot() = default;

    template <class Source>
        requires(!std::is_same_v<Source, SafeSlot> && std::is_convertible_v<Source, Callback>)
    SafeSlot(Source callback) : act(std::move(callback)) {}

    operator Callback() const { return act; }

    /// A handler that is already there moves to the end.
    SafeSlot operator+(const Callback& handler) const { return act - handler + handler; }
    SafeSlot operator-(const Callback& handler) const { return act - handler; }
    SafeSlot& operator+=(const Callback& handler) { return *this = *this + handler; }
    SafeSlot& operator-=(const Callback& handler) { return *this = *this - handler; }

    /// See `EventExtension::SafeInvoke`.
    R SafeInvoke(Args... args) const { return EventExtension::SafeInvoke(act, args...); }

    bool IsNull() const { return !act; }
    void Dispose() { act = nullptr; }

private:
    Callback act;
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
