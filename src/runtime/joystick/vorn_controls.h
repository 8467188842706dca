#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/scene/component.h"

namespace velk {

/// The on-screen controls by name, for code that reaches a control without a reference to it. A control registers
/// itself when it is created and is found until it unregisters or is destroyed. Main thread only.
struct VornControls {
    /// A name that is taken already now finds `control`.
    static void Register(std::string name, const Ref<Component>& control);
    static void Unregister(const Ref<Component>& control);
    /// Empty when none is registered under `name`, or it has been destroyed.
    static Ref<Component> Find(std::string_view name);

    template <class T>
    static Ref<T> Find(std::string_view name) {
        const Ref<Component> found = Find(name);
        return found.template As<T>();
    }

    /// Those still alive, in the order they registered.
    static std::vector<std::pair<std::string, Ref<Component>>> All();
};

}  // namespace velk
