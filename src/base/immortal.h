#pragma once

#include <utility>

namespace velk {

/// A static that is never destroyed, for state that the destructors of other statics may still reach.
///
///     Registry& TheRegistry() {
///         static Immortal<Registry> registry;
///         return *registry;
///     }
template <class T>
class Immortal {
public:
    template <class... Args>
    explicit Immortal(Args&&... args) : m_value(std::forward<Args>(args)...) {}
    ~Immortal() {}

    T& operator*() { return m_value; }
    T* operator->() { return &m_value; }

private:
    union {
        T m_value;
    };
};

}  // namespace velk
