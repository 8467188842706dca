#pragma once

#include <atomic>

namespace velk {

/// The base of an interface to the outside world. `Current()` is the desktop implementation unless a `Scope` has
/// put another in its place. The interface declares `static Interface& Desktop();`.
template <class Interface>
class Replaceable {
public:
    /// Makes `replacement` current for as long as this exists. Threads that may be using it must end first.
    class Scope {
    public:
        explicit Scope(Interface& replacement) : m_previous(s_replacement.exchange(&replacement)) {}
        ~Scope() { s_replacement = m_previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Interface* m_previous;
    };

    virtual ~Replaceable() = default;

    static Interface& Current() {
        Interface* replacement = s_replacement;
        return replacement ? *replacement : Interface::Desktop();
    }

private:
    static inline std::atomic<Interface*> s_replacement = nullptr;
};

}  // namespace velk
