#pragma once

#include "runtime/ui/events/handlers.h"
#include "ui/guide/guide_hight_light_mask.h"

namespace velk::ZoGUI {

/// A tutorial mask that passes a click on to the control with the greatest depth under the pointer.
///
/// A point click (type 1) raises a pending jump, or else switches a toggle on. An area click (type 2) calls a lazily
/// loaded button's handler directly, past its gates, or else switches a toggle on.
class GuideHightPassEventLightMask final : public GuideHightLightMask, public IPointerClickHandler {
public:
    /// Darkens the screen and shrinks the hole in.
    void SetMaskIntInfoDelay(const Ref<SceneObject>& obj, int type, float transparency, int waySn);
    /// The same with the hole in place at once.
    void SetMaskIntInfo(const Ref<SceneObject>& obj, int type, float transparency, int waySn);
    /// Invisible, but still routing clicks.
    void SetNoMaskIntInfo(const Ref<SceneObject>& obj, int type, float transparency, int waySn);
    void SetClickType(int type) { clickType = type; }
    void SetAnimUI(const Ref<SceneObject>& obj) { animUI = obj; }

    void OnPointerClick(PointerEventData& data) override { PassEvent(&data); }
    void PassEvent(const PointerEventData* eventData);
    void ClickPointBtn(const std::vector<RaycastResult>& results);

    /// Must be filled before a way other than 0 is given.
    Action<int> Jump;

private:
    static constexpr int AREA_CLICK = 2;

    void Prepare(const Ref<SceneObject>& obj, int type, float alpha, int way);

    Ref<SceneObject> animUI;
    int waySn = 0;
    int clickType = 1;
};

}  // namespace velk::ZoGUI
