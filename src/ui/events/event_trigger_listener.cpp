/*
 * Follows one press and turns it into a click, a long press, repeats or a drag-to-drop.
 * `OnPointerDown` notes the start times, `OnUpdate` compares them with the clock, and
 * `OnPointerUp` judges the release before `EndPress` resets the flags. When there is a
 * `dragEventListener`, `ReleaseDrag` gets the release first, and a listener that accepts holds
 * replaces the normal press with a timer. Handlers can disable the object in the middle of a
 * press, so `OnDisable` clears the press flags.
 */
#include "ui/events/event_trigger_listener.h"

#include "app/events/ui.h"
#include "app/support/d.h"
#include "app/time/timer_mod.h"
#include "base/call_if_set.h"
#include "base/reflection/describe.h"
#include "runtime/scene/time.h"
#include "ui/events/copy_handlers.h"
#include "ui/events/drag_event_trigger_listener.h"
#include "ui/root/standalone_input_module_ex.h"
#include "ui/root/ui_config.h"

namespace velk::ZoGUI {
namespace {

constexpr float HOLD_TO_DRAG_SECONDS = 0.2f;

// Takes the nearest window above, even an inactive one, or else the topmost object.
std::string WindowNameOf(SceneObject& object) {
    const Ref<UIConfig> window = object.GetComponentInParent<UIConfig>(Include::Inactive);
    return window ? window->Name() : object.GetTransform()->Root()->Name();
}

}  // namespace

VELK_REGISTER_TYPE(EventTriggerListener, "ZoGUI.EventTriggerListener")
    .Base<Component>()
    .Field("go", &EventTriggerListener::go)
    .Field("multiTouchEnabled", &EventTriggerListener::multiTouchEnabled)
    .Field("FunctionId", &EventTriggerListener::FunctionId);

Ref<EventTriggerListener> EventTriggerListener::Get(const Ref<SceneObject>& object) {
    const Ref<EventTriggerListener> listener = Get(object->GetTransform());
    listener->go = object;
    return listener;
}

Ref<EventTriggerListener> EventTriggerListener::Get(const Ref<Transform>& transform) {
    return transform->GetSceneObject()->GetOrAddComponent<EventTriggerListener>();
}

Ref<EventTriggerListener> EventTriggerListener::GetListener(const Ref<SceneObject>& object) {
    return object->GetComponent<EventTriggerListener>();
}

void EventTriggerListener::SetEqual(const Ref<EventTriggerListener>& target) {
    using Self = EventTriggerListener;
    // The selection, drop, repeat, `onClickPosition` and `onDragClick` handlers are not copied and
    // stay as they are.
    CopyHandlers(*this, target.Get(), &Self::onClick, &Self::onDown, &Self::onEnter, &Self::onExit, &Self::onUp,
                 &Self::onUpAndState, &Self::OnLongPress, &Self::OnLongPressEnd);
}

void EventTriggerListener::OnPointerDown(Pointer& data) {
    if (!CheckMultiTouch(&data))
        return;
    Remember(data);
    m_onPressPointerData = PointerEventData;
    // Such a press ends here, without `onDown`, long press or repeats. The timer is known by this
    // object and method, which is how `HandleClickIngOut` finds it.
    if (dragEventListener && dragEventListener->dragToDropType != DragToDropType::Drag) {
        isClicking = true;
        return TimerMod::SetTimeout({this, &EventTriggerListener::startDragToDrop}, HOLD_TO_DRAG_SECONDS, false, false);
    }

    CallIfSet(onDown, go);
    // A handler that has disabled it would leave a press whose release never arrives.
    m_onPressing = IsActiveAndEnabled();
    m_onPressEventTriggered = false;
    m_pressStartTime = Time::PreciseNow();
    CallIfSet(onClickPosition, go, data.position);
    if (onLongClick) {
        // Asked again, because `onClickPosition` may have disabled the object since.
        longClickPressing = IsActiveAndEnabled();
        longClickTriggered = false;
        longClickStartTime = Time::PreciseNow();
    }
}

void EventTriggerListener::OnUpdate() {
    const double now = Time::PreciseNow();
    // A press at 10 s becomes a long press in the first frame from 10.25 s on, once.
    if (m_onPressing && !m_onPressEventTriggered && now - m_pressStartTime >= DURATION_THRESHOLD)
        OnLongPressBegin();
    if (longClickPressing && onLongClick && static_cast<float>(now - longClickStartTime) >= DURATION_LONG_CLICK) {
        // Counts from this frame, so missed repeats are not made up: with frames 0.15 s apart,
        // they come every 0.3 s.
        longClickStartTime = now;
        longClickTriggered = true;
        onLongClick(go);
    }
}

void EventTriggerListener::OnLongPressBegin() {
    // Set even when nobody listens, so a press this long is no click either way.
    m_onPressEventTriggered = true;
    if (!OnLongPress || !PointerEventData)
        return;
    // Read before the shared event, whose handlers could change the selection and so null
    // `PointerEventData`.
    const Vector2 position = PointerEventData->position;
    Events::UI::OnLongPress.SafeInvoke(go);
    CallIfSet(OnLongPress, go, position);
}

void EventTriggerListener::OnPointerUp(Pointer& data) {
    Remember(data);
    // Comes first, so that a hold released early cannot start its drag after the finger has gone.
    HandleClickIngOut();
    if (dragEventListener && ReleaseDrag(data))
        return;

    CallIfSet(onUp, go);
    CallIfSet(onUpAndState, go, data.currentRaycast.object == data.pressRaycast.object);
    // `onUp` may have changed the selection, which nulls the pointer.
    const bool dragged = PointerEventData && PointerEventData->dragging;
    const bool repeated = longClickPressing && longClickTriggered;
    // Worked out before `EndPress` clears the flags. A press that `CheckMultiTouch` refused never
    // set `m_onPressing`, so its release is no click.
    const bool haveClick = !dragEventListener && !dragged && !repeated && m_onPressing && !m_onPressEventTriggered;
    EndPress();
    if (haveClick)
        OnClick(&data);
}

bool EventTriggerListener::ReleaseDrag(Pointer& data) {
    const Ref<DragEventTriggerListener> drag = dragEventListener;
    if (!drag->isDragingToDrop) {
        // A listener that waits for holds had no `onDown`, so `onUp` is left out too. With `Drag`
        // the release goes on to `onUp`, but not to a click.
        const bool waitsForHold = drag->dragToDropType != DragToDropType::Drag;
        OnDragClick();
        return waitsForHold;
    }
    longClickPressing = m_onPressing = false;
    // A finger that never moved gets no end-drag event.
    if (!drag->isHaveOnBegin)
        drag->EndDrop(data);
    return true;
}

void EventTriggerListener::EndPress() {
    longClickPressing = longClickTriggered = false;
    // Both flags fall before the handler runs, so `OnLongPressEnd` comes once, and only for a
    // press that reached the threshold.
    if (std::exchange(m_onPressing, false) && std::exchange(m_onPressEventTriggered, false))
        CallIfSet(OnLongPressEnd, go);
}

void EventTriggerListener::OnDisable() {
    // Raises no `OnLongPressEnd` for a press cut short this way.
    longClickPressing = longClickTriggered = m_onPressing = m_onPressEventTriggered = false;
}

void EventTriggerListener::OnClick(const EventData* eventData) {
    const float now = Time::RealTime();
    if (!CheckMultiTouch(eventData) || now < lastClickTime)
        return;
    // After a click at 5 s, one at 5.05 s is dropped and one at 5.2 s passes. A dropped click does
    // not extend the wait, but one swallowed by `FunctionId` does start it.
    lastClickTime = now + minClickTime;
    if (FunctionId > 0 && Events::UI::OnFunctionUnlock(FunctionId))
        return;

    // Named first: a handler may destroy the window before it throws.
    const std::string where = Format("{0} 按钮 {1} 点击出错 ", WindowNameOf(*GetSceneObject()), Name());
    Events::UI::OnClick.SafeInvoke(go);
    try {
        CallIfSet(onClick, go);
    } catch (...) {
        D::error(where);
        D::exception(*CurrentException());
    }
}

void EventTriggerListener::OnDragClick() {
    CallIfSet(onDragClick, go);
}

void EventTriggerListener::SuccessDrop() {
    // A copy, since a handler may end the drag and empty the shared value during the call.
    if (const Value dragged = DragEventTriggerListener::PointDragObject; !dragged.IsEmpty())
        CallIfSet(onDrop, parameter, dragged);
}

void EventTriggerListener::startDragToDrop() {
    // Lowering the flag marks the hold as used, so the release has no timer left to remove.
    if (!std::exchange(isClicking, false) || !dragEventListener)
        return;
    // A selection event during the hold nulls the first pointer, and the one from the press then
    // stands in.
    const std::shared_ptr<Pointer> data = PointerEventData ? PointerEventData : m_onPressPointerData;
    dragEventListener->StartDrag(*data);
}

void EventTriggerListener::HandleClickIngOut() {
    if (std::exchange(isClicking, false))
        TimerMod::RemoveTimeaction({this, &EventTriggerListener::startDragToDrop});
}

bool EventTriggerListener::CheckMultiTouch(const EventData* eventData) const {
    const auto* touch = dynamic_cast<const PointerEventDataEx*>(eventData);
    // With two touches down, index 0 is refused and index 1 passes. A null event, or one of
    // another type, passes as well.
    return !touch || multiTouchEnabled || touch->touchCount < 2 || touch->touchIndex != 0;
}

void EventTriggerListener::Remember(Pointer& data) {
    // The module's own pointers stay live; one that a caller has made up is copied.
    PointerEventData = data.weak_from_this().lock();
    if (!PointerEventData)
        PointerEventData = std::make_shared<Pointer>(data);
}

void EventTriggerListener::Cross(Pointer& data, const DropObjectDelegate& whileDragging,
                                 const VoidDelegate& otherwise) {
    Remember(data);
    // Without a `whileDragging` handler, the plain one is called even during a drag.
    if (const Value dragged = DragEventTriggerListener::PointDragObject; whileDragging && !dragged.IsEmpty())
        whileDragging(parameter, dragged);
    else
        CallIfSet(otherwise, go);
}

void EventTriggerListener::RaiseSelection(const VoidDelegate& handlers) {
    // A selection has no pointer, so handlers must not find an old one here.
    PointerEventData = nullptr;
    CallIfSet(handlers, go);
}

}  // namespace velk::ZoGUI
