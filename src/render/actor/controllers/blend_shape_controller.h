#pragma once

#include "render/actor/render_effects/i_zoe_controller.h"
#include "runtime/animation/skinned_mesh_renderer.h"

namespace velk::ZoEngine {

/// Holds the blend-shape weights of one skinned mesh, and can put a copy without blend shapes in its place; a
/// weight set while the copy is in use brings the full mesh back first. The actor sets it up when its model has
/// loaded and when skins are bound again. Main thread only.
class BlendShapeController final : public Component, public IZoEController {
public:
    Ref<SkinnedMeshRenderer> m_SMR;

    /// Remembers the full mesh and its blend-shape count; the argument is not read.
    void Init(std::span<const Value> param) override;
    void Release() override {}

    /// Shows `mesh` in place of the full one; a previous, different copy is destroyed.
    void SetOptimizeMesh(const Ref<Mesh>& mesh);
    /// Destroys the copy and shows the full mesh again.
    void ResetMesh();
    /// Clamped to [0, 100]; indices without a shape are ignored.
    void SetBlendShapeWeight(int index, float weight);
    /// -1 while not ready, while the copy is shown, or for an index without a shape.
    float GetBlendShapeWeight(int index) const;

    /// A copy of the renderer's mesh, named after the renderer with "_nb", without blend shapes: their present
    /// weights are baked into its vertices, and its bones are kept to pose it.
    static Ref<Mesh> ClearBlendShapeData(const SkinnedMeshRenderer& renderer);

    static void Describe(TypeBuilder<BlendShapeController>& type);

private:
    bool Ready() const { return m_SMR && m_SMR->SharedMesh(); }
    bool Optimized() const { return bool(m_OptimizedMesh); }

    Ref<Mesh> m_OriginalMesh;
    Ref<Mesh> m_OptimizedMesh;
    int m_BlendShapeTotalCount = -1;
};

}  // namespace velk::ZoEngine
