/*
 * Keeps an on-screen control's rectangle, visibility, touch response and anchor in step with its
 * scene object. OnCreate has to run first, since it caches the rectangle and root canvas that
 * placement and touch tests rely on. Each setter ignores an unchanged value, stores a new one and
 * then calls a Set method that reads the stored field.
 */
#include "input/vorn_base.h"

#include "runtime/input/input.h"
#include "runtime/joystick/vorn_controls.h"
#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/canvas/masks.h"
#include "runtime/ui/canvas/ui_rect.h"
#include "runtime/ui/events/event_system.h"
#include "runtime/ui/graphics/image.h"

namespace velk {

void VornBase::OnCreate() {
    _visible = GetSceneObject()->ActiveSelf();
    cachedRectTransform = UiRect::Of(GetSceneObject());
    // Without a parent there is no canvas to look up, and cachedRootCanvas stays empty.
    if (const Ref<Transform>& parent = GetTransform()->Parent())
        cachedRootCanvas = Canvas::Of(parent->GetSceneObject());
    VornControls::Register(GetSceneObject()->Name(), Ref<Component>(this));
    cacheImges = GetSceneObject()->GetComponentsInChildren<Image>(Include::Inactive);
    if (!allowSimulationStandalone)
        enableKeySimulation = false;
}

void VornBase::visible(bool value) {
    if (_visible == value)
        return;
    // Stored before SetVisible runs, because hiding can reach a reset that asks visible() again
    // and must see the new value.
    _visible = value;
    SetVisible();
}

void VornBase::activated(bool value) {
    if (_activated == value)
        return;
    _activated = value;
    SetActivated();
}

void VornBase::anchor(RectAnchor value) {
    if (_anchor == value)
        return;
    _anchor = value;
    SetAnchorPosition();
}

void VornBase::anchorOffet(Vector2 value) {
    // Changes shorter than 0.00001 are ignored.
    if ((value - _anchorOffet).SqrMagnitude() < 1e-10f)
        return;
    _anchorOffet = value;
    SetAnchorPosition();
}

void VornBase::SetVisible() {
    GetSceneObject()->SetActive(_visible);
    GetSceneObject()->GetOrAddComponent<CanvasGroup>()->blocksRaycasts = _activated;
    if (!_visible)
        ForceResetJoyStick();
}

void VornBase::SetActivated() {
    GetSceneObject()->GetOrAddComponent<CanvasGroup>()->blocksRaycasts = _activated;
}

void VornBase::SetAnchorPosition() {
    if (_anchor == RectAnchor::UserDefined || !cachedRectTransform)
        return;
    // CenterRight is 6, so index 5: column 2 gives ax 1 and row 1 gives ay 0.5. With a size of 200
    // by 100 and an offset of (10, 20), the position becomes (-110, 20), as an offset counts
    // inwards from the right and top edges.
    const int index = static_cast<int>(_anchor) - 1;
    // Three anchors a row, from the bottom: left, centre, right.
    const float ax = static_cast<float>(index % 3) * 0.5f;
    const float ay = static_cast<float>(index / 3) * 0.5f;
    const Vector2 size = cachedRectTransform->SizeDelta();
    const auto place = [](float fraction, float extent, float offset) {
        return fraction == 0 ? extent / 2 + offset : fraction == 1 ? -extent / 2 - offset : offset;
    };
    cachedRectTransform->SetAnchors({ax, ay}, {ax, ay});
    cachedRectTransform->SetAnchoredPosition({place(ax, size.x, _anchorOffet.x), place(ay, size.y, _anchorOffet.y)});
}

Ref<SceneObject> VornBase::GetFirstUIElement(Vector2 point) {
    uiEventSystem = EventSystem::Current();
    if (!uiEventSystem)
        return {};
    if (!uiPointerEventData)
        uiPointerEventData = std::make_shared<PointerEventData>();
    uiPointerEventData->position = point;
    uiRaycastResultCache = EventSystem::RaycastAll(uiPointerEventData->position);
    // Relies on RaycastAll listing the foremost hit first.
    return uiRaycastResultCache.empty() ? Ref<SceneObject>() : uiRaycastResultCache.front().object;
}

int VornBase::GetTouchCount() {
    return static_cast<int>(Input::Touches().size());
}

}  // namespace velk
