#pragma once

#include "runtime/physics/polygon_collider_2d.h"

namespace velk::ZoGUI {

/// Passes the contacts of its object's collider on to whichever slots are set.
class Collider2DHelper final : public Component, public IContactListener2D {
public:
    void OnContact(const Contact2D& contact) override;

    Action<const Contact2D&> onCollisionEnter2D;
    Action<const Contact2D&> onCollisionStay2D;
    Action<const Contact2D&> onCollisionExit2D;
    // With the other collider.
    Action<const Ref<PolygonCollider2D>&> onTriggerEnter2D;
    Action<const Ref<PolygonCollider2D>&> onTriggerStay2D;
    Action<const Ref<PolygonCollider2D>&> onTriggerExit2D;
};

}  // namespace velk::ZoGUI
