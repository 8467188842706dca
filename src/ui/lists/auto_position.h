#pragma once

#include "runtime/ui/layout/layout.h"

namespace velk::ZoGUI {

/// Puts a pop-up, whose pivot is its centre, on that side of a target where there is most room, and keeps it on the
/// screen. It acts whenever the pop-up is laid out.
class AutoPosition final : public LayoutController {
public:
    /// Empty clears it.
    void SetTarget(const Ref<SceneObject>& target);
    /// Without a target or a camera, the pop-up goes to its parent's origin.
    void AutoPos();
    void ApplyLayout(int /*axis*/) override { AutoPos(); }

    bool IsOpenAuto = false;
    // A side that is ruled out counts as having no room.
    bool NotShowOnLeft = false;
    bool NotShowOnRight = false;
    bool NotShowOnTop = false;
    bool NotShowOnBottom = false;

private:
    /// All in the world's x and y.
    Vector3 BestCentre(const std::array<Vector3, 4>& target, const Rect& screen, Vector2 size) const;

    Ref<UiRect> targetRectTransform;
};

}  // namespace velk::ZoGUI
