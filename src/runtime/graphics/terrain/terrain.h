#pragma once

#include <span>

#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/terrain/terrain_data.h"

namespace velk {

/// Draws its data's heights as a lit mesh, painted with up to four layers by their splat weights through
/// `materialTemplate` (by default the built-in "Terrain/Splat" shader). Beyond `basemapDistance` the layers blend
/// into their average colour. Main thread only.
class Terrain final : public Renderer {
public:
    /// The first active terrain; empty when there is none.
    static Ref<Terrain> Active();
    /// All active and enabled terrains, in the order they were enabled.
    static std::span<Terrain* const> ActiveTerrains();

    /// The ground's world height below (or above) a world point; 0 without data.
    float SampleHeight(Vector3 worldPosition) const;

    /// What the splat material reads: "_Control" (weights of layers 0 to 3), "_Splat0" to "_Splat3", "_Normal0" to
    /// "_Normal3", their tilings "_Splat0_ST"..., "_NormalScale0"... and "_BasemapDistance". Extra values that a
    /// caller sets win over these.
    void GetSplatMaterialPropertyBlock(PropertyBlock& block) const { block = properties; }
    void SetSplatMaterialPropertyBlock(const PropertyBlock& block) { properties = block; }

    Ref<TerrainData> terrainData;
    /// Empty for the built-in splat material.
    Ref<Material> materialTemplate;
    float basemapDistance = 1000;
    /// Whether it may be drawn as instanced patches; it looks the same either way.
    bool drawInstanced = false;
    /// Every how many heights a vertex is placed: 1 uses them all.
    int meshStep = 1;

    /// Gives a `HeightFieldCollider` on its object the data's heights, in world units from its corner. It happens by
    /// itself when the terrain is enabled and each frame after its data changed.
    void SyncCollider();

private:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    Bounds LocalBounds() const override;
    Ref<Mesh> MeshFor(const Camera& camera) override;
    void CollectDraws(const Camera* camera, std::vector<DrawItem>& items) override;
    void CollectShadowCasters(const Camera& camera, std::vector<DrawItem>& items) override;

    void Rebuild();

    Ref<Mesh> m_mesh;
    Ref<Material> m_material;
    Ref<Texture2D> m_control;
    Ref<TerrainData> m_builtFrom;
    std::uint64_t m_builtVersion = 0;
    std::uint64_t m_colliderVersion = 0;
};

}  // namespace velk
