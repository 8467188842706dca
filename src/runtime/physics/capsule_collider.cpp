/*
 * Describes the capsule and its axis enum for reflection; its setters store a value in range, then
 * ask for a new shape.
 */
#include "runtime/physics/capsule_collider.h"

#include <algorithm>

#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_TYPE(CapsuleCollider::Axis, "CapsuleCollider.Axis")
    .Enumerators({{"X", CapsuleCollider::Axis::X}, {"Y", CapsuleCollider::Axis::Y}, {"Z", CapsuleCollider::Axis::Z}});
VELK_REGISTER_TYPE(CapsuleCollider, "CapsuleCollider");

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
    type.Base<Collider>()
        .Field("radius", &CapsuleCollider::m_radius)
        .Field("height", &CapsuleCollider::m_height)
        .Field("direction", &CapsuleCollider::m_direction);
}

void CapsuleCollider::SetRadius(float radius) {
    // The height is left as it is, so radius and height can be set in either order: radius 2 with
    // height 3 keeps both numbers.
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
