#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "base/errors.h"
#include "base/handler_list.h"
#include "base/watchable.h"

namespace velk {

namespace detail {

/// How an argument travels to each handler in turn: none of them can move from it or change it.
template <class T>
using Passed = std::conditional_t<std::is_scalar_v<T> || std::is_lvalue_reference_v<T>, T, const T&>;

template <class R, class... Args>
struct TypedHandler : Handler {
    TypedHandler() = default;
    explicit TypedHandler(const HandlerKey& key) : Handler(key) {}

    virtual R Call(Passed<Args>... args) = 0;
};

template <class Callable, class R, class... Args>
struct CallableHandler final : TypedHandler<R, Args...> {
    template <class... Key>
    explicit CallableHandler(Callable function, const Key&... key)
        : TypedHandler<R, Args...>(key...), callable(std::move(function)) {}

    R Call(Passed<Args>... args) override { return static_cast<R>(callable(args...)); }

    Callable callable;
};

// A binding holds a member's object. Lock() gives something that points at it, or at nothing when it is gone.

template <class Pointer>
struct FirmBinding {
    Pointer pointer;
    auto* Lock() const { return std::to_address(pointer); }
};

template <class T>
struct WeakBinding {
    std::weak_ptr<T> pointer;
    std::shared_ptr<T> Lock() const { return pointer.lock(); }
};

/// `T` is a `Watchable`, or an interface of one.
template <class T>
class WatchingBinding {
public:
    explicit WatchingBinding(T& object) : m_lifeline(&dynamic_cast<const Watchable&>(object).GetLifeline()) {
        m_lifeline->Watch();
    }

    T* Lock() const {
        if constexpr (std::is_base_of_v<Watchable, T>)
            return static_cast<T*>(m_lifeline->object);
        else
            return dynamic_cast<T*>(m_lifeline->object);
    }

    const Lifeline* GetLifeline() const { return m_lifeline.get(); }

private:
    struct Unwatcher {
        void operator()(Lifeline* lifeline) const { lifeline->Unwatch(); }
    };

    std::unique_ptr<Lifeline, Unwatcher> m_lifeline;
};

template <class T>
auto Bind(T* object) {
    Require(object, "A delegate's object");
    if constexpr (std::is_base_of_v<Watchable, T>)
        return WatchingBinding<T>(*object);
    else
        return FirmBinding<T*>{object};
}

template <class T>
auto Bind(std::shared_ptr<T> object) {
    Require(object, "A delegate's object");
    return FirmBinding<std::shared_ptr<T>>{std::move(object)};
}

template <class T>
auto Bind(std::weak_ptr<T> object) {
    return WeakBinding<T>{std::move(object)};
}

template <class Handle>
    requires requires(const Handle& handle) { handle.Get(); }
auto Bind(const Handle& handle) {
    return WatchingBinding(Require(handle.Get(), "A delegate's object"));
}

}  // namespace detail

template <class Signature>
class Delegate;

/// A comparable callback that holds any number of handlers and is one pointer wide.
///
///     Action<int> onHit = &PlaySound;
///     onHit += {this, &Hero::Flinch};
///     onHit -= {this, &Hero::Flinch};
///
/// Handlers are equal when their function and object are, however the object was given; a lambda equals only the
/// copies of the delegate that was made from it. A call runs over the handlers that were there when it began and
/// allocates nothing, so a handler, or another thread, may assign to the delegate meanwhile.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    /// A free function.
    Delegate(R (*function)(Args...)) : m_list(ListOf(function)) {}

    /// A lambda, or a free function whose parameters merely accept the arguments.
    template <class Callable>
        requires(!std::is_base_of_v<Delegate, Callable> && std::is_invocable_r_v<R, Callable&, detail::Passed<Args>...>)
    Delegate(Callable callable) : m_list(ListOf(std::move(callable))) {}

    /// An object's member. A `shared_ptr` keeps the object alive. The call is skipped, with the default result, once
    /// a `weak_ptr` has expired or a scene object or component (by `Ref` or by pointer) has been freed. Any other
    /// pointer must outlive the delegate.
    template <class Owner, class Member, class Class>
    Delegate(const Owner& owner, Member Class::*member) {
        auto binding = detail::Bind(owner);
        const Class* identity = std::to_address(binding.Lock());
        const Lifeline* lifeline = nullptr;
        if constexpr (requires { binding.GetLifeline(); })
            lifeline = binding.GetLifeline();
        m_list = MakeList(
            [binding = std::move(binding), member](detail::Passed<Args>... args) {
                const auto object = binding.Lock();
                return object ? static_cast<R>(((*object).*member)(args...)) : R();
            },
            detail::HandlerKey::Of(identity, member, lifeline));
    }

    explicit operator bool() const { return !m_list.IsEmpty(); }

    /// Calls the handlers in order and gives the last one's result. An exception skips the rest and reaches the
    /// caller. Throws `NullReferenceException` when there is no handler.
    R operator()(Args... args) const { return Delegate(*this).CallInPlace(args...); }

    /// The same without taking a count, for hot loops. Nothing may assign to or destroy this delegate meanwhile.
    R CallInPlace(detail::Passed<Args>... args) const {
        const auto handlers = m_list.Items();
        if (handlers.empty())
            ThrowNullReference("The callback");
        for (detail::Handler* handler : handlers.first(handlers.size() - 1))
            static_cast<Typed*>(handler)->Call(args...);
        return static_cast<Typed*>(handlers.back())->Call(args...);
    }

    /// Visits each handler as a delegate of its own.
    template <class Visitor>
    void ForEach(Visitor visit) const {
        const detail::HandlerList list = m_list;
        for (detail::Handler* const& handler : list.Items())
            visit(Delegate(detail::HandlerList::Of({&handler, 1})));
    }

    /// The last handler's function, for error texts. Empty for lambdas, virtual members and unexported functions.
    std::string MethodName() const { return detail::HandlerList::NameOfLast(m_list); }

    /// Appends; duplicates are kept.
    Delegate operator+(const Delegate& added) const {
        return Delegate(detail::HandlerList::Join(m_list, added.m_list));
    }
    /// Removes the last place where the handlers of `removed` stand in a row.
    Delegate operator-(const Delegate& removed) const {
        return Delegate(detail::HandlerList::Remove(m_list, removed.m_list));
    }
    Delegate& operator+=(const Delegate& added) { return *this = *this + added; }
    Delegate& operator-=(const Delegate& removed) { return *this = *this - removed; }

    bool operator==(const Delegate& other) const { return detail::HandlerList::Equal(m_list, other.m_list); }

private:
    using Typed = detail::TypedHandler<R, Args...>;

    explicit Delegate(detail::HandlerList list) : m_list(std::move(list)) {}

    template <class Callable, class... Key>
    static detail::HandlerList MakeList(Callable callable, const Key&... key) {
        return detail::HandlerList(new detail::CallableHandler<Callable, R, Args...>(std::move(callable), key...));
    }

    template <class Callable>
    static detail::HandlerList ListOf(Callable callable) {
        if constexpr (std::is_pointer_v<Callable>)
            return callable ? MakeList(callable, detail::HandlerKey::Of(nullptr, callable)) : detail::HandlerList();
        else
            return MakeList(std::move(callable));
    }

    detail::HandlerList m_list;
};

template <class... Args>
using Action = Delegate<void(Args...)>;

}  // namespace velk
