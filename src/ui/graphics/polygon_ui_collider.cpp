/*
 * Tests pointer hits against a polygon collider in world space. OnStart looks the collider up
 * once, and AcceptsHit refuses everything until then.
 */
#include "ui/graphics/polygon_ui_collider.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/physics/polygon_collider_2d.h"

namespace velk::ZoGUI {

VELK_REGISTER_TYPE(PolygonUICollider, "ZoGUI.PolygonUICollider").Base<Component>();

void PolygonUICollider::OnStart() {
    polygonCollider = GetSceneObject()->GetComponent<PolygonCollider2D>();
}

bool PolygonUICollider::AcceptsHit(Vector2 screenPoint, const Ref<Camera>& camera) {
    // The null checks come first, since the calls go through both references.
    return polygonCollider && camera &&
           polygonCollider->OverlapPoint(camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}).Xy());
}

}  // namespace velk::ZoGUI
