/*
 * Polls the touches, or the mouse when there are none, and turns their state into calls on handler
 * interfaces. `Process` first updates the selected object, then takes each pointer through
 * raycast, `Hover`, `Press`, `Drag` and `Release`, and ends with the keys. What must last between
 * frames, such as the pressed, dragged and hovered objects, is kept by pointer id in `m_pointers`.
 * Handlers may run any code, so the event system is looked up anew after they have been called.
 */
#include "runtime/ui/events/input_module.h"

#include "base/reflection/describe.h"
#include "base/text/format.h"
#include "runtime/scene/frame_loop.h"

namespace velk {
namespace {

// Left comes first because its turn also does the hover and scroll for the mouse, so these go out
// before any button's press.
constexpr MouseButton MOUSE_BUTTONS[] = {MouseButton::Left, MouseButton::Right, MouseButton::Middle};
constexpr std::pair<Key, Vector2> ARROWS[] = {
    {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}, {Key::Up, {0, 1}}, {Key::Down, {0, -1}}};

// Handlers may have destroyed the event system by now.
Ref<SceneObject> Selected() {
    return EventSystem::Current() ? EventSystem::Current()->Selected() : nullptr;
}

RaycastResult Foremost(Vector2 point) {
    const std::vector<RaycastResult> results = EventSystem::RaycastAll(point);
    return results.empty() ? RaycastResult() : results.front();
}

// Hovering covers the whole chain from the target to the root. Moving between two siblings sends
// an exit to one and an enter to the other, while their shared parent hears nothing; an empty
// target leaves everything.
void Hover(PointerEventData& data, const Ref<SceneObject>& target) {
    std::vector<Ref<SceneObject>> now;
    if (target)
        target->SearchUp(Include::Inactive, [&](SceneObject& object) { return now.emplace_back(&object), false; });
    // Stored before any event goes out, and the loops walk local lists, so a handler that changes
    // `data.hovered` can't upset them.
    const std::vector<Ref<SceneObject>> before = std::exchange(data.hovered, now);

    for (const Ref<SceneObject>& object : before)
        if (std::ranges::count(now, object) == 0)
            UiEvents::Execute(object, &IPointerExitHandler::OnPointerExit, data);
    for (const Ref<SceneObject>& object : now)
        if (std::ranges::count(before, object) == 0)
            UiEvents::Execute(object, &IPointerEnterHandler::OnPointerEnter, data);
}

void Press(PointerEventData& data) {
    const Ref<SceneObject> over = data.currentRaycast.object;
    // Set before the handlers run: one that clears `useDragThreshold` in `OnPotentialDrag` lets
    // the drag begin at the first movement.
    data.eligibleForClick = data.useDragThreshold = true;
    data.dragging = false;
    data.delta = {};
    data.pressPosition = data.position;
    data.pressRaycast = data.currentRaycast;

    // Has to come before pointer-down, or it would undo a selection made by that handler.
    if (EventSystem::Current() && UiEvents::FindHandler<ISelectHandler>(over) != Selected())
        EventSystem::Current()->SetSelected({});
    data.pressed = UiEvents::ExecuteUp(over, &IPointerDownHandler::OnPointerDown, data);
    // An object that takes only clicks gets no pointer-down, yet must be remembered for the
    // comparison in `Release`.
    if (data.pressed.IsEmpty())
        data.pressed = UiEvents::FindHandler<IPointerClickHandler>(over);
    data.dragged = UiEvents::FindHandler<IDragHandler>(over);
    UiEvents::Execute(data.dragged, &IPotentialDragHandler::OnPotentialDrag, data);
}

void Release(PointerEventData& data) {
    const Ref<SceneObject> over = data.currentRaycast.object;
    const Ref<SceneObject> pressed = data.pressed;
    UiEvents::Execute(pressed, &IPointerUpHandler::OnPointerUp, data);

    const bool wasDragging = data.dragged && data.dragging;
    // A click needs the same handler under the pointer at both ends. Pressed on A and released
    // over B, A gets only its pointer-up. An object that was dragged itself and is let go over
    // itself still gets the click, and then there is no drop.
    if (pressed && data.eligibleForClick && pressed == UiEvents::FindHandler<IPointerClickHandler>(over))
        UiEvents::Execute(pressed, &IPointerClickHandler::OnPointerClick, data);
    else if (wasDragging)
        UiEvents::ExecuteUp(over, &IDropHandler::OnDrop, data);
    data.eligibleForClick = false;
    data.pressed = {};

    if (wasDragging)
        UiEvents::Execute(data.dragged, &IEndDragHandler::OnEndDrag, data);
    data.dragging = false;
    data.dragged = {};
}

void Drag(PointerEventData& data) {
    if (!data.dragged || data.delta == Vector2() || !EventSystem::Current())
        return;
    // Measured from the press, not from the last frame: with a threshold of 10, a pointer 6 away
    // does nothing yet, and at exactly 10 the drag begins.
    if (!data.dragging) {
        if (data.useDragThreshold &&
            Vector2::Distance(data.position, data.pressPosition) < EventSystem::Current()->dragThreshold)
            return;
        UiEvents::Execute(data.dragged, &IBeginDragHandler::OnBeginDrag, data);
        data.dragging = true;
    }
    // For a button inside a draggable list, the button is let go here and loses its click. On
    // later frames `pressed` is already empty, so nothing more is sent.
    if (data.pressed != data.dragged) {
        UiEvents::Execute(data.pressed, &IPointerUpHandler::OnPointerUp, data);
        data.eligibleForClick = false;
        data.pressed = {};
    }
    UiEvents::Execute(data.dragged, &IDragHandler::OnDrag, data);
}

void Navigate() {
    // The first move that a handler marks as used ends navigation for this frame, submit included.
    for (const auto& [key, direction] : ARROWS) {
        MoveEventData move;
        move.direction = direction;
        if (Input::Of(key).wentDown && UiEvents::Execute(Selected(), &IMoveHandler::OnMove, move) && move.used)
            return;
    }
    if (EventData submit; Input::Of(Key::Return).wentDown)
        UiEvents::Execute(Selected(), &ISubmitHandler::OnSubmit, submit);
}

}  // namespace

VELK_REGISTER_TYPE(InputModule, "InputModule").Base<Component>();

void InputModule::Process() {
    EventData update;
    UiEvents::Execute(Selected(), &IUpdateSelectedHandler::OnUpdateSelected, update);

    const std::span<const Touch> touches = Input::Touches();
    for (int index = 0; index < std::ssize(touches); ++index)
        if (!touches[index].indirect)
            ProcessTouch(touches[index], index);
    if (touches.empty() && Input::HasMouse())
        ProcessMouse();

    // A selected object that marks its update as used keeps the arrows and Return to itself.
    if (!update.used && EventSystem::Current() && EventSystem::Current()->sendNavigationEvents)
        Navigate();
}

void InputModule::CancelPointers() {
    if (m_pointers.empty())
        return;
    // Not now, for this may be called from one of their own events.
    FrameLoop::Post([pointers = std::exchange(m_pointers, {})] {
        // The callback owns the records and doesn't capture the module, so it can run after the
        // module is gone.
        for (const auto& [id, data] : pointers) {
            // With nothing under the pointer, `Release` finds no click handler and no drop target,
            // but still sends pointer-up and end-drag.
            data->currentRaycast = {};
            Release(*data);
            Hover(*data, {});
        }
    });
}

std::string InputModule::ToString() const {
    std::string text;
    for (const auto& [id, data] : m_pointers)
        text += Format("Pointer {0} at {1}\n", id, data->position);
    return text;
}

std::pair<std::shared_ptr<PointerEventData>, bool> InputModule::MovePointer(int id, Vector2 position) {
    std::shared_ptr<PointerEventData>& data = m_pointers[id];
    const bool isNew = !data;
    if (isNew)
        data = CreatePointerData();
    data->pointerId = id;
    data->used = false;
    // A new pointer has no earlier position, so it starts with no movement instead of a jump from
    // the origin.
    data->delta = isNew ? Vector2() : position - data->position;
    data->position = position;
    // The caller shares ownership, which keeps the record alive if a handler calls
    // `CancelPointers` and empties the map.
    return {data, isNew};
}

void InputModule::ProcessTouch(const Touch& touch, int index) {
    const auto [data, isNew] = MovePointer(touch.fingerId, touch.position);
    // A finger without a record counts as pressed in any phase, so a missed `Began` doesn't lose
    // the press.
    const bool pressed = isNew || touch.phase == TouchPhase::Began;
    data->currentRaycast = touch.phase == TouchPhase::Canceled ? RaycastResult() : Foremost(touch.position);
    OnTouchUpdated(*data, index, pressed);

    Hover(*data, data->currentRaycast.object);
    if (pressed)
        Press(*data);
    if (touch.phase < TouchPhase::Ended)
        return Drag(*data);
    Release(*data);
    Hover(*data, {});
    m_pointers.erase(touch.fingerId);
}

void InputModule::ProcessMouse() {
    const RaycastResult under = Foremost(Input::MousePosition());
    for (const MouseButton button : MOUSE_BUTTONS) {
        // Each button has its own record, under a negative id: value 0 gives -1, value 1 gives -2.
        // That keeps them apart from non-negative finger ids.
        const auto data = MovePointer(-1 - static_cast<int>(button), Input::MousePosition()).first;
        data->button = button;
        data->currentRaycast = under;
        data->scrollDelta = Input::WheelSteps();
        if (button == MouseButton::Left) {
            OnMouseUpdated(*data,
                           std::ranges::any_of(MOUSE_BUTTONS, [](MouseButton any) { return Input::Of(any).wentDown; }));
            Hover(*data, under.object);
            if (data->scrollDelta != Vector2())
                UiEvents::ExecuteUp(under.object, &IScrollHandler::OnScroll, *data);
        }

        if (Input::Of(button).wentDown)
            Press(*data);
        // Before the release, so that movement in that same frame still reaches the dragged
        // object.
        Drag(*data);
        // Not just in the frame of the release, which may have passed unseen while a finger was down.
        if (!Input::Of(button).held && (data->eligibleForClick || data->dragging))
            Release(*data);
    }
}

}  // namespace velk
