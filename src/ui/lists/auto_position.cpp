/*
 * Places a pop-up beside a target and inside the camera's view. AutoPos measures the pop-up, gets
 * the visible area from ScreenInWorld, lets BestCentre choose a side and then clamps the result.
 */
#include "ui/lists/auto_position.h"

#include "app/support/d.h"
#include "base/reflection/describe.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/system/screen.h"
#include "runtime/ui/canvas/canvas.h"

namespace velk::ZoGUI {
namespace {

/// What the camera sees, as far away as `point`.
Rect ScreenInWorld(const Camera& camera, Vector3 point) {
    // The conversion back needs this depth, as a perspective camera sees a larger area further
    // away.
    const float distance = camera.WorldToScreenPoint(point).z;
    const Vector3 corner(static_cast<float>(Screen::Width), static_cast<float>(Screen::Height), distance);
    const Vector3 min = camera.ScreenToWorldPoint({0, 0, distance});
    const Vector3 size = camera.ScreenToWorldPoint(corner) - min;
    return {min.x, min.y, size.x, size.y};
}

}  // namespace

VELK_REGISTER_TYPE(AutoPosition, "ZoGUI.AutoPosition")
    .Base<LayoutController>()
    .Field("IsOpenAuto", &AutoPosition::IsOpenAuto)
    .Field("NotShowOnLeft", &AutoPosition::NotShowOnLeft)
    .Field("NotShowOnRight", &AutoPosition::NotShowOnRight)
    .Field("NotShowOnTop", &AutoPosition::NotShowOnTop)
    .Field("NotShowOnBottom", &AutoPosition::NotShowOnBottom);

void AutoPosition::SetTarget(const Ref<SceneObject>& target) {
    targetRectTransform = target ? target->GetComponent<UiRect>() : nullptr;
}

void AutoPosition::AutoPos() {
    if (!IsOpenAuto)
        return;
    const Ref<UiRect> popUp = GetUiRect();
    const Ref<Canvas> canvas = Canvas::Of(GetSceneObject());
    const Ref<Camera> camera = canvas ? canvas->RootCanvas()->worldCamera : nullptr;
    if (!targetRectTransform || !popUp || !camera)
        return GetTransform()->SetLocalPosition(Vector3::Zero());

    // Corners run from bottom left by way of top left, so 0 and 2 are opposite.
    const std::array<Vector3, 4> corners = popUp->WorldCorners();
    const Vector2 size = (corners[2] - corners[0]).Xy();
    // BestCentre divides by both lengths, so a pop-up without area stays where it was.
    if (size.x == 0 || size.y == 0)
        return D::warn("Component 'Autoposition' Need Recttranform Size not zero:" + Name());

    const Rect screen = ScreenInWorld(*camera, targetRectTransform->Position());
    Vector3 centre = BestCentre(targetRectTransform->WorldCorners(), screen, size);
    // Half a pop-up inside each edge: with x from 0 to 1920 and a width of 400, the centre stays
    // between 200 and 1720.
    const Vector2 lowest = screen.Min() + size / 2, highest = screen.Max() - size / 2;
    centre.x = Math::Clamp(centre.x, lowest.x, highest.x);
    centre.y = Math::Clamp(centre.y, lowest.y, highest.y);
    popUp->SetPosition(centre);
}

Vector3 AutoPosition::BestCentre(const std::array<Vector3, 4>& target, const Rect& screen, Vector2 size) const {
    struct Side {
        bool ruledOut;
        /// In pop-ups.
        float room;
        Vector3 centre;
    };

    const auto [bottomLeft, topLeft, topRight, bottomRight] = target;
    const Vector3 across(size.x, 0, 0), up(0, size.y, 0);
    // Counting room in pop-ups makes width and height comparable: 300 units beside one 200 wide
    // are 1.5, but 300 above one 100 high are 3. Each centre lies half a pop-up off the target's
    // edge: with a left edge at 500 and a width of 200, it is at 400.
    const Side sides[] = {
        {NotShowOnLeft, (bottomLeft.x - screen.x) / size.x, (bottomLeft + topLeft - across) / 2},
        {NotShowOnRight, (screen.Max().x - topRight.x) / size.x, (bottomRight + topRight + across) / 2},
        {NotShowOnBottom, (bottomLeft.y - screen.y) / size.y, (bottomLeft + bottomRight - up) / 2},
        {NotShowOnTop, (screen.Max().y - topRight.y) / size.y, (topLeft + topRight + up) / 2},
    };
    // The first of equal sides wins, so with all four ruled out it is the left. A side with
    // negative room loses even to one that is ruled out.
    return std::ranges::max_element(sides, {}, [](const Side& side) { return side.ruledOut ? 0 : side.room; })->centre;
}

}  // namespace velk::ZoGUI
