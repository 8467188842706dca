#pragma once

#include "runtime/physics/collider.h"

namespace velk {

class Mesh;

/// The triangles of a mesh, as they were when it was set. It stands still even beside a rigid body, which then
/// ignores it. Rays meet triangles from either side.
class MeshCollider final : public Collider {
public:
    const Ref<Mesh>& SharedMesh() const { return m_mesh; }
    /// Takes a copy of the triangles; call it again after changing the mesh.
    void SetSharedMesh(const Ref<Mesh>& mesh);

    static void Describe(TypeBuilder<MeshCollider>& type);

private:
    Ref<Mesh> m_mesh;
};

}  // namespace velk
