#pragma once

#include "runtime/system/log.h"
#include "runtime/ui/events/event_data.h"

// A component takes a kind of event by deriving from its interface. A new kind is just another interface, sent with
// `UiEvents`.
namespace velk {

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};

struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

/// Goes to whoever took the press, wherever the pointer is by then.
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

/// Pressed and released over the same handler, with no drag by another object in between.
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

/// On the press, before the pointer has moved.
struct IPotentialDragHandler {
    virtual ~IPotentialDragHandler() = default;
    virtual void OnPotentialDrag(PointerEventData& data) = 0;
};

struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

/// A drag has ended over it.
struct IDropHandler {
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& data) = 0;
};

struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(EventData& data) = 0;
};

struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(EventData& data) = 0;
};

/// Each frame while it is selected.
struct IUpdateSelectedHandler {
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(EventData& data) = 0;
};

struct IMoveHandler {
    virtual ~IMoveHandler() = default;
    virtual void OnMove(MoveEventData& data) = 0;
};

struct ISubmitHandler {
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(EventData& data) = 0;
};

/// Sends events to the active and enabled components that handle them. What a handler throws is logged, and it may
/// disable or destroy anything.
struct UiEvents {
    /// To every handler on the object itself. False when there is none.
    template <class Handler, class Data>
    static bool Execute(const Ref<SceneObject>& target, void (Handler::*event)(Data&),
                        std::type_identity_t<Data>& data) {
        bool handled = false;
        if (target)
            for (const Ref<Handler>& handler : target->GetComponents<Handler>())
                if (IsListening(handler)) {
                    handled = true;
                    Log::Guard([&] { (*handler.*event)(data); });
                }
        return handled;
    }

    /// To the nearest object at or above `start` that handles it, which is returned.
    template <class Handler, class Data>
    static Ref<SceneObject> ExecuteUp(const Ref<SceneObject>& start, void (Handler::*event)(Data&),
                                      std::type_identity_t<Data>& data) {
        const Ref<SceneObject> target = FindHandler<Handler>(start);
        Execute(target, event, data);
        return target;
    }

    template <class Handler>
    static Ref<SceneObject> FindHandler(const Ref<SceneObject>& start) {
        if (start)
            for (const Ref<Handler>& handler : start->GetComponentsInParent<Handler>())
                if (IsListening(handler))
                    return handler.template As<Component>()->GetSceneObject();
        return {};
    }

private:
    static bool IsListening(const Ref<Object>& handler) {
        return handler && handler.As<Component>()->IsActiveAndEnabled();
    }
};

}  // namespace velk
