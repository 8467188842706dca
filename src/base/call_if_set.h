#pragma once

#include "base/delegate.h"

namespace velk {

/// Calls `action` unless it is empty. What a handler throws reaches the caller.
template <class... Args>
void CallIfSet(const Action<Args...>& action, detail::Passed<Args>... args) {
    if (action)
        action(args...);
}

}  // namespace velk
