#pragma once

#include <functional>
#include <ranges>
#include <utility>
#include <vector>

namespace velk::test {

/// Puts back, when it goes, what the given globals held when it came: for event slots and settings that a test
/// fills with handlers of its own, which must not outlive it, and switches that it turns.
class KeptGlobals {
public:
    template <class... Globals>
    explicit KeptGlobals(Globals&... globals) {
        (Keep(globals), ...);
    }
    ~KeptGlobals() {
        for (const auto& restore : std::views::reverse(restores))
            restore();
    }
    KeptGlobals(const KeptGlobals&) = delete;
    KeptGlobals& operator=(const KeptGlobals&) = delete;

    template <class Global>
    void Keep(Global& global) {
        if constexpr (requires { global.load(); })
            restores.emplace_back([&global, saved = global.load()] { global = saved; });
        else
            restores.emplace_back([&global, saved = global] { global = saved; });
    }

private:
    std::vector<std::function<void()>> restores;
};

}  // namespace velk::test
