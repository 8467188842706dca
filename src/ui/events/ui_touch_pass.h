#pragma once

#include "runtime/ui/events/handlers.h"

namespace velk::ZoGUI {

/// Lets presses and clicks fall through to the next object under the pointer.
class UITouchPass final : public Component,
                          public IPointerDownHandler,
                          public IPointerUpHandler,
                          public IPointerClickHandler,
                          public IPointerEnterHandler,
                          public IPointerExitHandler {
public:
    /// To that object alone, never to its parents.
    template <class Handler, class Data>
    void PassEvent(PointerEventData& data, void (Handler::*function)(Data&)) {
        UiEvents::Execute(NextObjectAt(data.position), function, data);
    }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    /// Passed on as a submit, and then as a click.
    void OnPointerClick(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData&) override {}
    void OnPointerExit(PointerEventData&) override {}

private:
    Ref<SceneObject> NextObjectAt(Vector2 screenPoint) const;
};

}  // namespace velk::ZoGUI
