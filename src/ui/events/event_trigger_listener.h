#pragma once

#include "runtime/ui/events/handlers.h"
#include "ui/events/execute_events_expand.h"

namespace velk::ZoGUI {

class DragEventTriggerListener;

/// Turns an object's raw pointer events into clicks, long presses, repeats and drops.
///
/// A click is a press shorter than `DURATION_THRESHOLD`, without a drag, that passes three gates: it is not the first
/// of several fingers, it is not too soon after the last, and its function is not locked. An object that is set up
/// for drag-to-drop has no clicks, only `onDragClick`.
class EventTriggerListener final : public Component,
                                   public IPointerDownHandler,
                                   public IPointerUpHandler,
                                   public IPointerEnterHandler,
                                   public IPointerExitHandler,
                                   public ISelectHandler,
                                   public IDeselectHandler,
                                   public ILongPressHandler {
public:
    /// The field `PointerEventData` hides the type's name here.
    using Pointer = ::velk::PointerEventData;

    using VoidDelegate = Action<const Ref<SceneObject>&>;
    using BoolDelegate = Action<const Ref<SceneObject>&, bool>;
    using FloatDelegate = Action<const Ref<SceneObject>&, float>;
    using IntDelegate = Action<const Ref<SceneObject>&, int>;
    using VectorDelegate = Action<const Ref<SceneObject>&, Vector2>;
    /// With the pointer's delta and position.
    using Vector2Delegate = Action<const Ref<SceneObject>&, Vector2, Vector2>;
    using ObjectDelegate = Action<const Ref<SceneObject>&, const Ref<SceneObject>&>;
    using KeyCodeDelegate = Action<const Ref<SceneObject>&, Key>;
    /// With the slot's `parameter` and the dragged one.
    using DropObjectDelegate = Action<const Value&, const Value&>;
    /// With the dragged `parameter` and `moveObj`.
    using DragObjectDelegate = Action<const Value&, const Value&>;
    using DragObjectBoolDelegate = Action<const Value&, const Value&, bool>;

    /// In seconds of game time.
    static constexpr float DURATION_THRESHOLD = 0.25f;
    static constexpr float DURATION_LONG_CLICK = 0.2f;

    /// Kept for the hot-update code; never called here.
    static inline VoidDelegate GlobalClickCallback;

    /// Both add a listener when there is none, but only the first sets `go`.
    static Ref<EventTriggerListener> Get(const Ref<SceneObject>& object);
    static Ref<EventTriggerListener> Get(const Ref<Transform>& transform);
    static Ref<EventTriggerListener> GetListener(const Ref<SceneObject>& object);

    /// Takes on the click, down, up, enter, exit and long-press handlers of `target`; without one, drops its own.
    void SetEqual(const Ref<EventTriggerListener>& target);

    /// Raises a click, if the gates let it through. What `onClick` throws is logged.
    void OnClick(const EventData* eventData = nullptr);
    void OnDragClick();
    /// Hands `onDrop` what is being dragged.
    void SuccessDrop();
    /// The hold has lasted long enough.
    void startDragToDrop();
    /// Cancels a hold that has not started its drag yet.
    void HandleClickIngOut();

    void OnPointerDown(Pointer& data) override;
    void OnPointerUp(Pointer& data) override;
    void OnPointerEnter(Pointer& data) override { Cross(data, onDropEnter, onEnter); }
    void OnPointerExit(Pointer& data) override { Cross(data, onDropExit, onExit); }
    void OnSelect(EventData&) override { RaiseSelection(onSelect); }
    void OnDeselect(EventData&) override { RaiseSelection(onDeselect); }
    /// The event system does not call this one.
    void OnUpdateSelected(EventData&) { RaiseSelection(onUpdateSelect); }
    void OnLongPressBegin() override;

    /// What the handlers are given.
    Ref<SceneObject> go;
    VoidDelegate onClick, onDown, onEnter, onExit, onUp;
    /// With whether the pointer is still over what it pressed.
    BoolDelegate onUpAndState;
    VoidDelegate onSelect, onDeselect, onUpdateSelect;
    /// On the press, with the pointer's position, as is the next.
    VectorDelegate onClickPosition;
    VectorDelegate OnLongPress;
    VoidDelegate OnLongPressEnd;
    /// Repeats while the press lasts.
    VoidDelegate onLongClick;
    /// The first two replace `onEnter` and `onExit` while something is dragged.
    DropObjectDelegate onDropEnter, onDropExit, onDrop;
    VoidDelegate onDragClick;

    Value parameter;
    bool multiTouchEnabled = false;
    /// The last one seen; null after a selection event.
    std::shared_ptr<Pointer> PointerEventData;
    /// In seconds of real time.
    float minClickTime = 0.1f;
    /// When positive, a click is swallowed if `Events::UI::OnFunctionUnlock`, which must be set, answers true.
    int FunctionId = 0;
    Ref<DragEventTriggerListener> dragEventListener;

private:
    void OnUpdate() override;
    void OnDisable() override;

    bool CheckMultiTouch(const EventData* eventData) const;
    void Remember(Pointer& data);
    void Cross(Pointer& data, const DropObjectDelegate& whileDragging, const VoidDelegate& otherwise);
    void RaiseSelection(const VoidDelegate& handlers);
    /// Whether the drag listener has used up the release.
    bool ReleaseDrag(Pointer& data);
    void EndPress();

    bool m_onPressing = false;
    bool m_onPressEventTriggered = false;
    double m_pressStartTime = 0;
    /// The pointer that began the press, which a change of selection does not clear.
    std::shared_ptr<Pointer> m_onPressPointerData;
    /// Until when clicks are dropped.
    float lastClickTime = 0;
    /// A hold is waiting to start a drag.
    bool isClicking = false;
    bool longClickPressing = false;
    bool longClickTriggered = false;
    double longClickStartTime = 0;
};

}  // namespace velk::ZoGUI
