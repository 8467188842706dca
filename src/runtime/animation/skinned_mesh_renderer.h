#pragma once

#include <memory>
#include <vector>

#include "runtime/graphics/components/renderer.h"

namespace velk {

/// Draws `mesh` deformed by its blend shapes and then by bones: transforms anywhere, one for each of the mesh's
/// bind poses. The bone matrices go to the device with the draw, which moves the vertices. Its bounds follow the
/// bones; without bones, or without a skinned mesh, they are `localBounds`, or when those are empty the mesh's as its
/// blend shapes make it. Main thread only.
class SkinnedMeshRenderer final : public MeshRenderer {
public:
    SkinnedMeshRenderer();
    ~SkinnedMeshRenderer() override;

    /// The same as `mesh`. Its blend-shape weights start at 0 when it is set.
    void SetSharedMesh(Ref<Mesh> shared);
    const Ref<Mesh>& SharedMesh() const { return mesh; }

    int BlendShapeCount() const;
    /// 0 to 100. Throws `ArgumentOutOfRangeException` for an index without a shape.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

    /// Writes the mesh as it is posed now into `target`, in this renderer's space, without bones or blend shapes.
    void BakeMesh(const Ref<Mesh>& target) const;

    void CollectDraws(const Camera* camera, std::vector<DrawItem>& items) override;
    void CollectShadowCasters(const Camera& camera, std::vector<DrawItem>& items) override;
    static void Describe(TypeBuilder<SkinnedMeshRenderer>& type);

    /// One for each bind pose of the mesh; an empty one stays at rest.
    std::vector<Ref<Transform>> bones;
    /// The bone that the bounds were authored against; informational when the bones are set.
    Ref<Transform> rootBone;
    /// In this renderer's space: the bounds when there are no bones to follow.
    Bounds localBounds;

private:
    struct Pose;

    Bounds LocalBounds() const override;
    void AttachBones(std::vector<DrawItem>& items, std::size_t first);
    void MeasureBones(const Mesh& shared) const;
    /// Makes the bone matrices and bounds again when the bones, the renderer or the mesh have changed: those of the
    /// bones that moved alone while the renderer stands.
    void Repose() const;
    /// The mesh with the blend shapes applied at their weights, made again when they changed; the shared mesh while
    /// every weight is 0.
    const Ref<Mesh>& Shaped() const;
    Ref<Mesh> MeshFor(const Camera& camera) override;

    std::vector<float> m_weights;
    std::unique_ptr<Pose> m_pose;
};

}  // namespace velk
