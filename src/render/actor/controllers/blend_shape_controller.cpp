/*
 * Swaps a skinned renderer between its original mesh and an optimized copy without blend shapes,
 * and guards access to the shape weights. Init must record the original mesh before
 * SetOptimizeMesh replaces it, because ResetMesh restores what Init stored. Writing a weight drops
 * the optimized mesh first.
 */
#include "render/actor/controllers/blend_shape_controller.h"

#include <algorithm>

#include "base/reflection/describe.h"

namespace velk::ZoEngine {

VELK_REGISTER_TYPE(BlendShapeController, "ZoEngine.BlendShapeController");

void BlendShapeController::Describe(TypeBuilder<BlendShapeController>& type) {
    type.Base<Component>().Field("m_SMR", &BlendShapeController::m_SMR);
}

void BlendShapeController::Init(std::span<const Value> /*param*/) {
    // While optimized, the renderer holds the replacement, which must not be recorded as the
    // original.
    if (!Ready() || Optimized())
        return;
    m_OriginalMesh = m_SMR->SharedMesh();
    m_BlendShapeTotalCount = m_SMR->BlendShapeCount();
}

void BlendShapeController::SetOptimizeMesh(const Ref<Mesh>& mesh) {
    // The controller destroys the mesh it was given once another replaces it; the comparison
    // spares a mesh that is set twice.
    if (m_OptimizedMesh && m_OptimizedMesh != mesh)
        Destroy(m_OptimizedMesh);
    m_OptimizedMesh = mesh;
    if (m_SMR)
        m_SMR->SetSharedMesh(mesh);
}

void BlendShapeController::ResetMesh() {
    if (!Optimized())
        return;
    Destroy(std::exchange(m_OptimizedMesh, nullptr));
    if (m_SMR)
        m_SMR->SetSharedMesh(m_OriginalMesh);
}

void BlendShapeController::SetBlendShapeWeight(int index, float weight) {
    if (!Ready())
        return;
    // The original has to be back before the write, and this happens even when the index turns out
    // to be invalid.
    if (Optimized())
        ResetMesh();
    if (index >= 0 && index < m_BlendShapeTotalCount && index < m_SMR->BlendShapeCount())
        m_SMR->SetBlendShapeWeight(index, std::clamp(weight, 0.0f, 100.0f));
}

float BlendShapeController::GetBlendShapeWeight(int index) const {
    // -1 means no answer and can't be mistaken for a weight set here, as those are clamped to
    // 0..100.
    if (!Ready() || Optimized() || index < 0 || index >= m_BlendShapeTotalCount || index >= m_SMR->BlendShapeCount())
        return -1;
    return m_SMR->GetBlendShapeWeight(index);
}

Ref<Mesh> BlendShapeController::ClearBlendShapeData(const SkinnedMeshRenderer& renderer) {
    // The copy keeps the mesh's bones, which pose it as they posed the mesh: only the shapes at their present
    // weights go into its vertices, or the bones would move them twice.
    MeshData data = Require(renderer.SharedMesh(), "The renderer's mesh").Data();
    std::vector<float> weights(data.skin.blendShapes.size());
    for (std::size_t i = 0; i < weights.size(); ++i)
        weights[i] = renderer.GetBlendShapeWeight(static_cast<int>(i));
    // Must run before the shapes are cleared, as it needs their data; weights[i] belongs to shape
    // i.
    data.ApplyBlendShapes(weights);
    data.skin.blendShapes.clear();
    const Ref<Mesh> copy = MakeRef<Mesh>();
    copy->SetName(renderer.Name() + "_nb");
    copy->SetData(data);
    return copy;
}

}  // namespace velk::ZoEngine
