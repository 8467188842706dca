/*
 * Keeps a box's size and asks for a new physics shape when it is set.
 */
#include "runtime/physics/box_collider.h"

#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_TYPE(BoxCollider, "BoxCollider");

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    type.Base<Collider>().Field("size", &BoxCollider::m_size);
}

void BoxCollider::SetSize(Vector3 size) {
    // Each side is clamped alone: (2, -1, 3) becomes (2, 0, 3).
    m_size = Vector3::Max(size, Vector3::Zero());
    ShapeChanged();
}

}  // namespace velk
