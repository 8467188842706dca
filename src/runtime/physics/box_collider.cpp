#include "runtime/physics/box_collider.h"

#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_TYPE(BoxCollider, "BoxCollider")
    .Base<Collider>()
    .Property("size", &BoxCollider::Size, &BoxCollider::SetSize);

void BoxCollider::SetSize(Vector3 size) {
    m_size = Vector3::Max(size, Vector3::Zero());
    ShapeChanged();
}

}  // namespace velk
