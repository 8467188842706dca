/*
 * Draws painted grass directly from stored positions, choosing the instances on the CPU each time
 * DrawInstance runs. Culling areas and painted cells are paired by index, and each detail type of
 * a cell passes through its LODs, where positions inside the distance band and the frustum get
 * their matrices staged in Matrices0 and sent in batches. The staging array and the block pool are
 * shared by all cells, so cells are drawn strictly one after another.
 */
#include "render/environment/grass/draw_instancer.h"

#include <cmath>

#include "base/reflection/describe.h"
#include "render/environment/grass/grass_data.h"
#include "render/environment/grass/grass_root.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/culling.h"
#include "runtime/graphics/lighting.h"
#include "runtime/graphics/rendering.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/scene/transform.h"

namespace velk {

// The block pool, its index and Matrices0 are left out because they are working state that drawing
// overwrites.
VELK_REGISTER_TYPE(DrawInstancer, "DrawInstancer")
    .Base<Component>()
    .Field("layerMask", &DrawInstancer::layerMask)
    .Field("mainCamera", &DrawInstancer::mainCamera)
    .Field("root", &DrawInstancer::root)
    .Field("terrainCullingData", &DrawInstancer::terrainCullingData)
    .Field("terrainCellDatas", &DrawInstancer::terrainCellDatas);

// The one-bit mask becomes a layer index through its base-2 logarithm: mask 8 gives 3 and mask 1
// gives 0. A zero mask is handled apart, since its logarithm is not finite.
void DrawInstancer::DrawInstance() {
    const Ref<Camera> camera = mainCamera ? mainCamera : Camera::Main();
    if (!camera)
        return;
    // No layer and the last layer alone are layers too.
    const int layer = layerMask == ~0u || layerMask == 0
                          ? 0
                          : static_cast<int>(std::lround(std::log2(static_cast<double>(layerMask))));
    // Rewinding lets this pass reuse the blocks of the last one; without it the pool would grow on
    // every call.
    blockIndex = 0;
    if (!terrainCullingData || terrainCellDatas.empty())
        return;
    const auto& cells = terrainCullingData->cellInfos;
    for (std::size_t i = 0; i < cells.size() && i < terrainCellDatas.size(); ++i)
        if (terrainCellDatas[i])
            DrawCellInstance(cells[i], *camera, *terrainCellDatas[i], layer, terrainCullingData->bounds);
}

void DrawInstancer::DrawCellInstance(const CellCullingInfo& cell, const Camera& camera, const TerrainCellData& cellData,
                                     int layer, const Bounds& mapBounds) {
    if (!cellData.colorAndMaskTexture || !cellData.grassAndHeightTexture)
        return;
    const Vector4 uv = ApplyUVPadding(cell.bounds, cellData.colorAndMaskTexture->Width(), cellData.padding);
    const Vector4 lightmap = World2Lightmap(mapBounds, cellData.lightmapTillingOffset);
    const Vector4 heights{cell.bounds.Min().y, cell.bounds.Max().y, 0, 0};
    const Frustum frustum = camera.GetFrustum();
    const Vector3 eye = camera.GetTransform()->Position();
    const bool lightMapped = !Lighting::lightMaps.empty();
    for (const DetailData& d : cellData.details) {
        if (d.positions.empty() || !d.lodData || d.lodData->lods.empty())
            continue;
        PropertyBlock& block = GetBlockFromPool();
        block.SetVector("_GrassWorld2UV", uv);
        block.SetVector("_GrassHeightBounds", heights);
        block.SetVector("_GrassWorld2LightMap", lightmap);
        block.SetTexture("_ColorAndMaskTexture", cellData.colorAndMaskTexture);
        block.SetTexture("_GrassAndHeightTexture", cellData.grassAndHeightTexture);
        // The block arrives cleared, so a cell without a lightmap does not inherit one from the
        // block's former use.
        if (cellData.lightmap)
            block.SetTexture("_Lightmap", cellData.lightmap);
        const auto& lods = d.lodData->lods;
        for (std::size_t i = 0; i < lods.size(); ++i) {
            const DetailLodSettings& lod = lods[i];
            // A band starts where the previous LOD ends, so the LODs must run from near to far.
            // With ends at 20 and 50, a distance of exactly 20 belongs to LOD 0 and 20.1 to LOD 1.
            const float nearEnd = i == 0 ? 0 : lods[i - 1].distance, farEnd = lod.distance;
            if (lod.material)
                lod.material->SetKeyword("LIGHTMAP_ON", lightMapped);
            int staged = 0;
            for (std::size_t j = 0; j < d.positions.size(); ++j) {
                const Vector3 p = d.positions[j];
                const float distance = Vector3::Distance(p, eye);
                if (!(nearEnd < distance && distance <= farEnd) ||
                    !Frustum::TestPlanes(frustum.planes, Bounds{p, {0.5f, 0.5f, 0.5f}}))
                    continue;
                // A position without a matrix stands upright at its place.
                Matrices0[static_cast<std::size_t>(staged++)] =
                    j < d.matrices.size() ? d.matrices[j] : Matrix4::TRS(p, {}, {1, 1, 1});
                // Sending at the limit lets the staging array start again from its front: 300
                // visible instances go out as 128, 128 and, after the loop, 44.
                if (staged == BATCH_NUM) {
                    DrawMeshInstanced(Matrices0, staged, lod.mesh, lod.material, block, layer);
                    staged = 0;
                }
            }
            DrawMeshInstanced(Matrices0, staged, lod.mesh, lod.material, block, layer);
        }
    }
}

void DrawInstancer::DrawMeshInstanced(std::span<const Matrix4> matrices, int offset, const Ref<Mesh>& mesh,
                                      const Ref<Material>& material, const PropertyBlock& block, int layer) const {
    // `offset` is the number of staged matrices. Zero is ordinary: nothing passed the tests, or
    // the last batch was exactly full.
    if (offset <= 0 || !mesh || !material)
        return;
    Rendering::DrawMeshInstanced(mesh, material, matrices.first(static_cast<std::size_t>(offset)), block, layer, false,
                                 true);
}

// The pool holds pointers, so a returned reference stays valid when the vector grows.
PropertyBlock& DrawInstancer::GetBlockFromPool() {
    if (static_cast<std::size_t>(blockIndex) == blockPools.size())
        blockPools.push_back(std::make_unique<PropertyBlock>());
    PropertyBlock& block = *blockPools[static_cast<std::size_t>(blockIndex++)];
    block.Clear();
    return block;
}

namespace {

// Keeps only the x and z scales and offsets, giving u = x * X + Z and v = z * Y + W. That is
// enough because the matrices passed in have no rotation.
Vector4 Pick(const Matrix4& m) {
    return {m(0, 0), m(2, 2), m(0, 3), m(2, 3)};
}

}  // namespace

// Maps the box onto the texture without its padded border. With size 256 and padding 4, the scale
// is 248/256 and the shift 4/248, so the box's edges land on 4/256 and 252/256. The shift is
// divided by the inner size because the scale is applied after it; `size` must exceed twice the
// padding.
Vector4 DrawInstancer::ApplyUVPadding(const Bounds& box, int size, int padding) {
    const float inner = static_cast<float>(size - 2 * padding);
    const float c = inner / static_cast<float>(size), t = static_cast<float>(padding) / inner;
    return Pick(Matrix4::TRS({}, {}, {c, 1, c}) * Matrix4::TRS({t, 0, t}, {}, {1, 1, 1}) *
                RenderTextureUtils::WorldToBoundsMatrix(box));
}

// The caller passes the whole map's bounds, not the cell's, so cells differ here only by their
// `st`.
Vector4 DrawInstancer::World2Lightmap(const Bounds& box, Vector4 st) {
    return Pick(Matrix4::TRS({}, {}, {st.x, 1, st.y}) * Matrix4::TRS({st.z, 0, st.w}, {}, {1, 1, 1}) *
                RenderTextureUtils::WorldToBoundsMatrix(box));
}

}  // namespace velk
