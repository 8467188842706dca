#include "runtime/physics/mesh_collider.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/resources/mesh.h"

namespace velk {

VELK_REGISTER_TYPE(MeshCollider, "MeshCollider")
    .Base<Collider>()
    .Property("sharedMesh", &MeshCollider::SharedMesh, &MeshCollider::SetSharedMesh);

void MeshCollider::SetSharedMesh(const Ref<Mesh>& mesh) {
    m_mesh = mesh;
    ShapeChanged();
}

}  // namespace velk
