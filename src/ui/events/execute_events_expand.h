#pragma once

#include "runtime/ui/events/event_data.h"

namespace velk::ZoGUI {

struct ILongPressHandler {
    virtual ~ILongPressHandler() = default;
    virtual void OnLongPressBegin() = 0;

    /// The form in which `UiEvents` sends it.
    void OnLongPressEvent(EventData&) { OnLongPressBegin(); }
};

/// The toolkit's own kind of event: `UiEvents::Execute(object, ExecuteEventsExpand::longPressHandler, data)`.
struct ExecuteEventsExpand {
    static constexpr auto longPressHandler = &ILongPressHandler::OnLongPressEvent;

    static void Execute(ILongPressHandler& handler, EventData& eventData) { handler.OnLongPressEvent(eventData); }
};

}  // namespace velk::ZoGUI
