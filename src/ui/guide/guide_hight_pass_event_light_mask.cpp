/*
 * Routes a click on the mask to a control under the pointer. Prepare stores the click type and the
 * way when the mask is set up; PassEvent later casts at the pointer, sorts the hits by depth and
 * picks ClickPointBtn or ClickArea.
 */
#include "ui/guide/guide_hight_pass_event_light_mask.h"

#include "app/support/d.h"
#include "base/reflection/describe.h"
#include "runtime/ui/controls/toggle.h"
#include "runtime/ui/events/event_system.h"
#include "ui/controls/lazy_load_button.h"
#include "ui/events/event_trigger_listener.h"

namespace velk::ZoGUI {
namespace {

void ClickToggle(SceneObject& hit) {
    const Ref<Toggle> toggle = hit.GetComponentInParent<Toggle>();
    // A toggle that is already on has nothing to change, so its handler is called directly and the
    // click still counts.
    if (toggle && !toggle->IsOn())
        toggle->SetIsOn(true);
    else if (toggle && toggle->onValueChanged)
        toggle->onValueChanged(true);
}

void ClickArea(const Ref<SceneObject>& hit) {
    const Ref<LazyLoadButton> button = hit->GetComponentInParent<LazyLoadButton>();
    if (!button)
        return ClickToggle(*hit);
    // A button without a listener or handler ends the click here; no toggle is tried. The handler
    // receives the object hit, not the button.
    if (const auto listener = EventTriggerListener::GetListener(button->GetSceneObject());
        listener && listener->onClick)
        listener->onClick(hit);
}

}  // namespace

VELK_REGISTER_TYPE(GuideHightPassEventLightMask, "ZoGUI.GuideHightPassEventLightMask").Base<GuideHightLightMask>();

void GuideHightPassEventLightMask::Prepare(const Ref<SceneObject>& obj, int type, float alpha, int way) {
    waySn = way;
    animUI = obj;
    clickType = type;
    SetColor({0, 0, 0, alpha});
}

void GuideHightPassEventLightMask::SetMaskIntInfoDelay(const Ref<SceneObject>& obj, int type, float transparency,
                                                       int way) {
    Prepare(obj, type, transparency, way);
    // Needs the arrow and the canvas to be set beforehand.
    SetPlayStartAnim();
}

void GuideHightPassEventLightMask::SetMaskIntInfo(const Ref<SceneObject>& obj, int type, float transparency, int way) {
    Prepare(obj, type, transparency, way);
    SetMaskShowDirect();
}

void GuideHightPassEventLightMask::SetNoMaskIntInfo(const Ref<SceneObject>& obj, int type, float /*transparency*/,
                                                    int way) {
    // The hole and a running animation are left as they are.
    Prepare(obj, type, 0, way);
}

void GuideHightPassEventLightMask::PassEvent(const PointerEventData* eventData) {
    if (!eventData)
        return;
    if (!EventSystem::Current())
        return D::error("The current event system is missing.");

    std::vector<RaycastResult> results = EventSystem::RaycastAll(eventData->position);
    // Hits of equal depth keep the order of the cast: of depths 2, 5 and 5, the earlier 5 comes
    // first.
    std::ranges::stable_sort(results, std::greater(), &RaycastResult::depth);
    // Any type but 2 is taken as a point click.
    if (clickType != AREA_CLICK)
        ClickPointBtn(results);
    else if (!results.empty())
        ClickArea(results.front().object);
}

void GuideHightPassEventLightMask::ClickPointBtn(const std::vector<RaycastResult>& results) {
    // A pending way is used once, whatever lies under the pointer; the next point click finds 0
    // and tries the toggle.
    if (waySn != 0) {
        Jump(waySn);
        waySn = 0;
    } else if (!results.empty()) {
        ClickToggle(*results.front().object);
    }
}

}  // namespace velk::ZoGUI
