#pragma once

#include "ui/events/event_trigger_listener.h"

namespace velk {
class Scrollbar;
class ScrollView;
class UiRect;
}  // namespace velk

namespace velk::ZoGUI {

/// What starts a drag-to-drop.
enum class DragToDropType {
    Drag,
    /// Only a hold of 0.2 s; an earlier drag is a plain one, and goes to the parents too.
    LongTime,
    /// Whichever comes first.
    DragLongTime,
};

/// Reports an object's drags and swipes. After `GetDragToDrop` it carries a widget and a payload to the
/// `EventTriggerListener::onDrop` under the finger instead.
class DragEventTriggerListener final : public Component,
                                       public IBeginDragHandler,
                                       public IDragHandler,
                                       public IEndDragHandler,
                                       public IDropHandler {
public:
    /// The `parameter` of the one drag-to-drop in flight; empty while there is none.
    static inline Value PointDragObject;

    /// Both add a listener when there is none, but only the first sets `go`.
    static Ref<DragEventTriggerListener> Get(const Ref<SceneObject>& object);
    static Ref<DragEventTriggerListener> Get(const Ref<Transform>& transform);
    static Ref<DragEventTriggerListener> GetDragListener(const Ref<SceneObject>& object);
    /// The two flags hand a drag that is no drag-to-drop to the scroll view and to the drag listener above.
    /// `SetMoveGameObject` must follow.
    static Ref<DragEventTriggerListener> GetDragToDrop(const Ref<SceneObject>& object, Value moveObj,
                                                       bool haveCoverParentScrollRect, bool haveCoverDragEventListener,
                                                       DragToDropType type);
    /// The nearest working listener at or above `root` that takes drops.
    static Ref<EventTriggerListener> GetDropHandler(const Ref<SceneObject>& root);

    /// The widget that follows the finger. It should not take raycasts, or it hides the slots.
    void SetMoveGameObject(const Ref<SceneObject>& widget);
    void SetAsLastSibling();
    /// Takes on the drag, start, end and drop handlers of `target`; without one, drops its own.
    void SetEqual(const Ref<DragEventTriggerListener>& target);
    /// Goes back to plain drags, unless one of the three drag-to-drop events still has a handler.
    void HandleRemoveDragToDrop();

    void StartDrag(const PointerEventData& eventData);
    void EndDrop(const PointerEventData& eventData);
    void SetNowPos(const PointerEventData& eventData);

    /// Looked for until one is found.
    Ref<ScrollView> ParentScrollrect();
    Ref<DragEventTriggerListener> ParentDragEventListener();

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnDrop(PointerEventData& data) override;

    /// What the handlers are given.
    Ref<SceneObject> go;
    EventTriggerListener::Vector2Delegate onDrag;
    EventTriggerListener::VectorDelegate onDragStart, onDragEnd;
    /// With the object that was dropped here.
    EventTriggerListener::VoidDelegate onDrop;
    /// The drag has ended more than `offect` pixels to that side of its press.
    EventTriggerListener::VoidDelegate onDragLeftEnd, onDragRightEnd;
    /// With the distance from the press.
    EventTriggerListener::FloatDelegate onDragLeft, onDragRight;
    EventTriggerListener::DragObjectDelegate onDragToDropStart, onDragToDrop;
    /// With whether there was something to drop on.
    EventTriggerListener::DragObjectBoolDelegate onDragToDropEnd;

    int offect = 0;
    /// Kept for its owner.
    Ref<Scrollbar> parentBar;
    Value parameter;
    Value moveObj;
    /// Where the widget was last put.
    Vector2 currenPos;
    bool isDragToDrop = false;
    bool isDragingToDrop = false;
    /// The running drag-to-drop is also a drag of the event system, which will send its end.
    bool isHaveOnBegin = false;
    bool isHaveCoverParentScrollRect = false;
    bool isHaveCoverDragEventListener = false;
    DragToDropType dragToDropType = DragToDropType::Drag;
    Ref<EventTriggerListener> eventTriggerListener;

private:
    void OnDisable() override;

    /// These two are empty unless they are to get this object's plain drags.
    Ref<ScrollView> CoveredScrollView();
    Ref<DragEventTriggerListener> CoveredListener();
    void CancelHold();
    void ForgetDrag();

    Ref<ScrollView> parentScrollRect;
    Ref<DragEventTriggerListener> parentDragEventListener;
    Ref<UiRect> targetWidget;
    Ref<UiRect> targetParentWidget;
};

}  // namespace velk::ZoGUI
