#pragma once

#include <type_traits>
#include <utility>

namespace velk {

template <class Signature>
class FunctionRef;

/// A borrowed callable, for a parameter that is only called before the function returns. Whatever is kept for
/// later is a `Delegate`.
template <class R, class... Args>
class FunctionRef<R(Args...)> {
public:
    template <class Callable>
        requires std::is_invocable_r_v<R, const Callable&, Args...>
    FunctionRef(const Callable& callable)
        : m_callable(&callable), m_call([](const void* target, Args... args) {
              return static_cast<R>((*static_cast<const Callable*>(target))(std::forward<Args>(args)...));
          }) {}

    R operator()(Args... args) const { return m_call(m_callable, std::forward<Args>(args)...); }

private:
    const void* m_callable;
    R (*m_call)(const void*, Args...);
};

}  // namespace velk
