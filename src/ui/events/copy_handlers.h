#pragma once

#include "base/delegate.h"

namespace velk::ZoGUI {

/// Adds the handlers in the `fields` of `from` to the same fields of `to`, none twice. Without `from` it clears them.
template <class Listener, class... Slots>
void CopyHandlers(Listener& to, const Listener* from, Slots Listener::*... fields) {
    const auto copy = [&]<class Slot>(Slot Listener::*field) {
        Slot& slot = to.*field;
        if (from)
            (from->*field).ForEach([&](const Slot& handler) { slot = slot - handler + handler; });
        else
            slot = nullptr;
    };
    (copy(fields), ...);
}

}  // namespace velk::ZoGUI
