/*
 * Sends an object's drag events either to its plain drag and swipe handlers or to a drag-to-drop,
 * which moves a widget and ends on a slot. `GetDragToDrop` links this listener with the object's
 * `EventTriggerListener`, and `SetMoveGameObject` must supply the widget before a drag starts.
 * `StartDrag` raises `isDragingToDrop`, which then picks the branch in `OnBeginDrag`, `OnDrag` and
 * `OnEndDrag`. Slots read the shared `PointDragObject` while the drag runs, and `ForgetDrag`
 * empties it.
 */
#include "ui/events/drag_event_trigger_listener.h"

#include "base/call_if_set.h"
#include "base/reflection/describe.h"
#include "runtime/ui/controls/scroll_view.h"
#include "ui/events/copy_handlers.h"

namespace velk::ZoGUI {

VELK_REGISTER_TYPE(DragEventTriggerListener, "ZoGUI.DragEventTriggerListener")
    .Base<Component>()
    .Field("go", &DragEventTriggerListener::go)
    .Field("offect", &DragEventTriggerListener::offect)
    .Field("parentBar", &DragEventTriggerListener::parentBar);

Ref<DragEventTriggerListener> DragEventTriggerListener::Get(const Ref<SceneObject>& object) {
    const Ref<DragEventTriggerListener> listener = Get(object->GetTransform());
    listener->go = object;
    return listener;
}

Ref<DragEventTriggerListener> DragEventTriggerListener::Get(const Ref<Transform>& transform) {
    return transform->GetSceneObject()->GetOrAddComponent<DragEventTriggerListener>();
}

Ref<DragEventTriggerListener> DragEventTriggerListener::GetDragListener(const Ref<SceneObject>& object) {
    return object->GetComponent<DragEventTriggerListener>();
}

Ref<DragEventTriggerListener> DragEventTriggerListener::GetDragToDrop(const Ref<SceneObject>& object, Value moveObj,
                                                                      bool haveCoverParentScrollRect,
                                                                      bool haveCoverDragEventListener,
                                                                      DragToDropType type) {
    const Ref<DragEventTriggerListener> listener = Get(object);
    listener->moveObj = std::move(moveObj);
    listener->isDragingToDrop = false;
    listener->isDragToDrop = true;
    listener->isHaveCoverParentScrollRect = haveCoverParentScrollRect;
    listener->isHaveCoverDragEventListener = haveCoverDragEventListener;
    listener->dragToDropType = type;
    listener->eventTriggerListener = EventTriggerListener::Get(object);
    // While this link is set, `OnPointerUp` raises no click and offers the release to this
    // listener first.
    listener->eventTriggerListener->dragEventListener = listener;
    return listener;
}

Ref<EventTriggerListener> DragEventTriggerListener::GetDropHandler(const Ref<SceneObject>& root) {
    if (root)
        for (const auto& listener : root->GetComponentsInParent<EventTriggerListener>(Include::Inactive))
            if (listener->onDrop && listener->IsActiveAndEnabled())
                return listener;
    return {};
}

void DragEventTriggerListener::SetMoveGameObject(const Ref<SceneObject>& widget) {
    targetWidget = widget->GetComponent<UiRect>();
    // Pointer positions are converted in the parent's space. It is read once, so a widget that
    // changes its parent needs this call again.
    targetParentWidget = widget->GetTransform()->Parent().As<UiRect>();
}

void DragEventTriggerListener::SetAsLastSibling() {
    targetWidget->SetAsLastSibling();
}

void DragEventTriggerListener::SetEqual(const Ref<DragEventTriggerListener>& target) {
    using Self = DragEventTriggerListener;
    // The swipe and drag-to-drop handlers stay as they are, with or without a target.
    CopyHandlers(*this, target.Get(), &Self::onDrag, &Self::onDragStart, &Self::onDragEnd, &Self::onDrop);
}

void DragEventTriggerListener::HandleRemoveDragToDrop() {
    if (!isDragToDrop || onDragToDropStart || onDragToDrop || onDragToDropEnd)
        return;
    isDragToDrop = isHaveCoverParentScrollRect = isHaveCoverDragEventListener = false;
    ForgetDrag();
    CancelHold();
    // Without the back link the object can have clicks again.
    if (eventTriggerListener)
        eventTriggerListener->dragEventListener = {};
}

// Reached from `OnBeginDrag`, or from the hold timer before the finger has moved at all. The flag
// goes up before the handlers run, so that `OnDisable` can take it down again.
void DragEventTriggerListener::StartDrag(const PointerEventData& eventData) {
    isDragingToDrop = true;
    SetAsLastSibling();
    CallIfSet(onDragToDropStart, parameter, moveObj);
    // Disabled by a handler: nothing would ever take the payload out of flight again.
    if (!isDragingToDrop)
        return;
    SetNowPos(eventData);
    // Slots notice a drag only through this value: with an empty `parameter`, neither
    // `onDropEnter` nor `onDrop` is raised.
    PointDragObject = parameter;
    // A hold brings no begin-drag event. Until one arrives, `EventTriggerListener::ReleaseDrag`
    // has to end the drag.
    isHaveOnBegin = false;
}

void DragEventTriggerListener::EndDrop(const PointerEventData& eventData) {
    const Ref<EventTriggerListener> handler = GetDropHandler(eventData.currentRaycast.object);
    try {
        // Runs before the slot's own handler, with `PointDragObject` still set because
        // `SuccessDrop` reads it.
        CallIfSet(onDragToDropEnd, parameter, moveObj, static_cast<bool>(handler));
        if (handler)
            handler->SuccessDrop();
    } catch (...) {
        // A payload left behind by a throwing handler would make slots take later crossings for
        // drags.
        ForgetDrag();
        throw;
    }
    ForgetDrag();
}

void DragEventTriggerListener::SetNowPos(const PointerEventData& eventData) {
    // The camera of the press serves for the whole drag, whatever is under the finger now. When no
    // point results, the widget keeps its place.
    if (const auto point = targetParentWidget->ScreenToLocalPoint(eventData.position, eventData.pressRaycast.camera)) {
        currenPos = *point;
        targetWidget->SetAnchoredPosition(currenPos);
    }
}

Ref<ScrollView> DragEventTriggerListener::ParentScrollrect() {
    if (!parentScrollRect)
        parentScrollRect = GetSceneObject()->GetComponentInParent<ScrollView>();
    return parentScrollRect;
}

Ref<DragEventTriggerListener> DragEventTriggerListener::ParentDragEventListener() {
    // Starts at the parent, because a search from this object would find this listener itself.
    if (const Ref<Transform>& parent = GetTransform()->Parent(); parent && !parentDragEventListener)
        parentDragEventListener = parent->GetSceneObject()->GetComponentInParent<DragEventTriggerListener>();
    return parentDragEventListener;
}

void DragEventTriggerListener::OnBeginDrag(PointerEventData& data) {
    // A hold has started the drag and the finger moves only now. An end-drag event will follow, so
    // the release is left to `OnEndDrag`.
    if (isDragingToDrop) {
        SetNowPos(data);
        isHaveOnBegin = true;
        return;
    }
    if (isDragToDrop) {
        // The finger moved before the hold was over. `LongTime` goes on as a plain drag below,
        // while the other two types start the drag-to-drop at once.
        CancelHold();
        if (dragToDropType != DragToDropType::LongTime) {
            StartDrag(data);
            isHaveOnBegin = isDragingToDrop;
            return;
        }
    }

    if (const Ref<ScrollView> view = CoveredScrollView())
        view->OnBeginDrag(data);
    // The parent's handlers are called directly, with this object's `go`. Its own `OnBeginDrag`
    // does not run, so this cannot start a drag-to-drop there.
    if (const Ref<DragEventTriggerListener> parent = CoveredListener())
        CallIfSet(parent->onDragStart, go, data.position);
    CallIfSet(onDragStart, go, data.position);
}

void DragEventTriggerListener::OnDrag(PointerEventData& data) {
    if (isDragingToDrop) {
        SetNowPos(data);
        return CallIfSet(onDragToDrop, parameter, moveObj);
    }

    if (const Ref<ScrollView> view = CoveredScrollView())
        view->OnDrag(data);
    if (const Ref<DragEventTriggerListener> parent = CoveredListener())
        CallIfSet(parent->onDrag, go, data.delta, data.position);
    // Measured from the press, not the last event: pressed at x 100, a pointer at 130 gives
    // `onDragRight` 30 and one at 60 gives `onDragLeft` 40.
    if (const float swipe = data.position.x - data.pressPosition.x; swipe != 0)
        CallIfSet(swipe > 0 ? onDragRight : onDragLeft, go, std::abs(swipe));
    CallIfSet(onDrag, go, data.delta, data.position);
}

void DragEventTriggerListener::OnEndDrag(PointerEventData& data) {
    if (isDragingToDrop)
        return EndDrop(data);

    if (const Ref<ScrollView> view = CoveredScrollView())
        view->OnEndDrag(data);
    if (const Ref<DragEventTriggerListener> parent = CoveredListener())
        CallIfSet(parent->onDragEnd, go, data.position);
    const float swipe = data.position.x - data.pressPosition.x;
    // The limit itself does not count: with `offect` 50, a drag from x 100 to 160 is a right
    // swipe, but one to 150 is none.
    if (swipe > static_cast<float>(offect))
        CallIfSet(onDragRightEnd, go);
    else if (swipe < -static_cast<float>(offect))
        CallIfSet(onDragLeftEnd, go);
    CallIfSet(onDragEnd, go, data.position);
}

void DragEventTriggerListener::OnDrop(PointerEventData& data) {
    // Gets the event system's dragged object. A drag-to-drop payload goes to
    // `EventTriggerListener::onDrop` instead.
    CallIfSet(onDrop, data.dragged);
}

void DragEventTriggerListener::OnDisable() {
    // `PointDragObject` is shared, so disabling a plain listener must not wipe another object's
    // running drag.
    if (!isDragToDrop)
        return;
    ForgetDrag();
    CancelHold();
}

Ref<ScrollView> DragEventTriggerListener::CoveredScrollView() {
    return isDragToDrop && isHaveCoverParentScrollRect ? ParentScrollrect() : nullptr;
}

Ref<DragEventTriggerListener> DragEventTriggerListener::CoveredListener() {
    return isDragToDrop && isHaveCoverDragEventListener ? ParentDragEventListener() : nullptr;
}

void DragEventTriggerListener::CancelHold() {
    if (eventTriggerListener)
        eventTriggerListener->HandleClickIngOut();
}

void DragEventTriggerListener::ForgetDrag() {
    PointDragObject = {};
    isDragingToDrop = isHaveOnBegin = false;
}

}  // namespace velk::ZoGUI
