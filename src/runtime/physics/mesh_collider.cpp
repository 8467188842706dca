/*
 * Holds the mesh given to a collider and reports the change through ShapeChanged, for a null mesh
 * as well.
 */
#include "runtime/physics/mesh_collider.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/resources/mesh.h"

namespace velk {

VELK_REGISTER_TYPE(MeshCollider, "MeshCollider");

void MeshCollider::Describe(TypeBuilder<MeshCollider>& type) {
    type.Base<Collider>().Field("sharedMesh", &MeshCollider::m_mesh);
}

void MeshCollider::SetSharedMesh(const Ref<Mesh>& mesh) {
    m_mesh = mesh;
    ShapeChanged();
}

}  // namespace velk
