#include "runtime/physics/capsule_collider.h"

#include <algorithm>

#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_TYPE(CapsuleCollider, "CapsuleCollider")
    .Base<Collider>()
    .Property("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius)
    .Property("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight)
    .Property(
        "direction", [](const CapsuleCollider& capsule) { return static_cast<int>(capsule.Direction()); },
        [](CapsuleCollider& capsule, int axis) {
            capsule.SetDirection(static_cast<CapsuleCollider::Axis>(std::clamp(axis, 0, 2)));
        });

void CapsuleCollider::SetRadius(float radius) {
    m_radius = std::max(radius, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    m_height = std::max(height, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis direction) {
    m_direction = direction;
    ShapeChanged();
}

}  // namespace velk
