/*
 * Press, release and click each end in PassEvent, which looks up the receiver with NextObjectAt
 * and keeps nothing between calls.
 */
#include "ui/events/ui_touch_pass.h"

#include "base/reflection/describe.h"
#include "runtime/ui/events/event_system.h"

namespace velk::ZoGUI {

VELK_REGISTER_TYPE(UITouchPass, "ZoGUI.UITouchPass").Base<Component>();

void UITouchPass::OnPointerDown(PointerEventData& data) {
    PassEvent(data, &IPointerDownHandler::OnPointerDown);
}

void UITouchPass::OnPointerUp(PointerEventData& data) {
    PassEvent(data, &IPointerUpHandler::OnPointerUp);
}

void UITouchPass::OnPointerClick(PointerEventData& data) {
    // Each call casts anew, so the click can reach another object if submitting changed the scene.
    PassEvent(data, &ISubmitHandler::OnSubmit);
    PassEvent(data, &IPointerClickHandler::OnPointerClick);
}

Ref<SceneObject> UITouchPass::NextObjectAt(Vector2 screenPoint) const {
    bool behindOwn = false;
    for (const RaycastResult& hit : EventSystem::RaycastAll(screenPoint)) {
        // Hits ahead of this object are skipped; if it isn't hit itself, the result is empty.
        if (hit.object == GetSceneObject())
            behindOwn = true;
        else if (behindOwn)
            return hit.object;
    }
    return {};
}

}  // namespace velk::ZoGUI
