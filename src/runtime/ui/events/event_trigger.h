#pragma once

#include <vector>

#include "base/delegate.h"
#include "runtime/scene/component.h"
#include "runtime/ui/events/handlers.h"

namespace velk {

/// The pointer events that an `EventTrigger` entry can take.
enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    BeginDrag = 13,
    EndDrag = 14,
};

/// Hands the pointer events of its object to callbacks, by entry: each entry whose type matches is called, in the
/// order they were added. Main thread only.
class EventTrigger final : public Component,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
public:
    struct Entry {
        EventTriggerType eventID;
        Action<PointerEventData&> callback;
    };

    std::vector<Entry> triggers;

    void OnPointerEnter(PointerEventData& data) override { Raise(EventTriggerType::PointerEnter, data); }
    void OnPointerExit(PointerEventData& data) override { Raise(EventTriggerType::PointerExit, data); }
    void OnPointerDown(PointerEventData& data) override { Raise(EventTriggerType::PointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { Raise(EventTriggerType::PointerUp, data); }
    void OnPointerClick(PointerEventData& data) override { Raise(EventTriggerType::PointerClick, data); }
    void OnBeginDrag(PointerEventData& data) override { Raise(EventTriggerType::BeginDrag, data); }
    void OnDrag(PointerEventData& data) override { Raise(EventTriggerType::Drag, data); }
    void OnEndDrag(PointerEventData& data) override { Raise(EventTriggerType::EndDrag, data); }

private:
    void Raise(EventTriggerType type, PointerEventData& data) {
        // A callback may add entries, so the walk goes by index.
        for (std::size_t i = 0; i < triggers.size(); ++i)
            if (triggers[i].eventID == type && triggers[i].callback)
                triggers[i].callback(data);
    }
};

}  // namespace velk
