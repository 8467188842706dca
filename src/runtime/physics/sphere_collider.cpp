/*
 * Keeps a sphere's radius at 0 or above and announces each setting of it through `ShapeChanged`.
 */
#include "runtime/physics/sphere_collider.h"

#include <algorithm>

#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_TYPE(SphereCollider, "SphereCollider");

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
    type.Base<Collider>().Field("radius", &SphereCollider::m_radius);
}

void SphereCollider::SetRadius(float radius) {
    // A radius of -2 is stored as 0.
    m_radius = std::max(radius, 0.0f);
    ShapeChanged();
}

}  // namespace velk
