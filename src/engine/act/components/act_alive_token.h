#pragma once

#include <memory>
#include <utility>

namespace velk::ZoEngine::Implement {

/// Lets a component hand out callbacks that run only while it lives: a guarded callback holds the token weakly, and
/// the token dies with the component, or earlier through `Renew`. A copy is a token of its own, since a copied
/// component is another component. Main thread only.
class ActAliveToken {
public:
    ActAliveToken() = default;
    ActAliveToken(const ActAliveToken&) : ActAliveToken() {}
    ActAliveToken& operator=(const ActAliveToken&) { return *this; }

    /// `call`, skipped once this token is gone or renewed.
    template <class Call>
    auto Guard(Call call) const {
        return [alive = std::weak_ptr<int>(m_alive), call = std::move(call)](auto&&... args) {
            if (!alive.expired())
                call(std::forward<decltype(args)>(args)...);
        };
    }
    /// Cuts off every callback guarded so far.
    void Renew() { m_alive = std::make_shared<int>(0); }

private:
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace velk::ZoEngine::Implement
