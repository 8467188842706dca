#pragma once

#include <array>
#include <memory>
#include <vector>

#include "base/math/matrix4.h"
#include "base/math/shapes.h"
#include "runtime/graphics/resources/property_block.h"
#include "runtime/scene/component.h"

namespace velk {

class Camera;
class GrassRoot;
class Material;
class Mesh;
class TerrainCellData;
class TerrainCullingData;
struct CellCullingInfo;

/// Draws painted cells directly, testing every instance against the view and its LOD's distance band, in instanced
/// draws of up to 128 matrices.
class DrawInstancer final : public Component {
public:
    static constexpr int BATCH_NUM = 128;

    void DrawInstance();
    void DrawCellInstance(const CellCullingInfo& cell, const Camera& camera, const TerrainCellData& cellData, int layer,
                          const Bounds& mapBounds);
    void DrawMeshInstanced(std::span<const Matrix4> matrices, int offset, const Ref<Mesh>& mesh,
                           const Ref<Material>& material, const PropertyBlock& block, int layer) const;
    PropertyBlock& GetBlockFromPool();
    static Vector4 ApplyUVPadding(const Bounds& box, int size, int padding);
    static Vector4 World2Lightmap(const Bounds& box, Vector4 lightmapTillingOffset);

    /// The render layer as a mask of one layer; every layer (all bits) means layer 0.
    std::uint32_t layerMask = 1;
    /// The main camera when empty.
    Ref<Camera> mainCamera;
    /// Not read when drawing.
    Ref<GrassRoot> root;
    int blockIndex = 0;
    std::vector<std::unique_ptr<PropertyBlock>> blockPools;
    std::vector<Matrix4> Matrices0 = std::vector<Matrix4>(65535);
    Ref<TerrainCullingData> terrainCullingData;
    /// In the order of the culling data's cells; an empty entry draws nothing.
    std::vector<Ref<TerrainCellData>> terrainCellDatas;

protected:
    void OnLateUpdate() override { DrawInstance(); }
};

}  // namespace velk
