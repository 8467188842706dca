#pragma once

#include "runtime/ui/canvas/masks.h"

namespace velk {

class PolygonCollider2D;

namespace ZoGUI {

/// Lets pointers hit only inside the polygon collider that its object has in its first frame. Without one, or on a
/// canvas without a camera, nothing is hit.
class PolygonUICollider final : public Component, public IRaycastFilter {
public:
    bool AcceptsHit(Vector2 screenPoint, const Ref<Camera>& camera) override;

private:
    void OnStart() override;

    Ref<PolygonCollider2D> polygonCollider;
};

}  // namespace ZoGUI
}  // namespace velk
