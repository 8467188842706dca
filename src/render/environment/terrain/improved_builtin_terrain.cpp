/*
 * Copies the settings of a TerrainOpt and the stored light map values to a terrain. OnEnable runs
 * AssignValue and then turns the far base map on; fields changed afterwards reach the terrain only
 * when AssignValue is called again.
 */
#include "render/environment/terrain/improved_builtin_terrain.h"

#include "base/reflection/describe.h"
#include "render/environment/terrain/terrain_opt.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/graphics/terrain/terrain.h"

namespace velk {

VELK_REGISTER_TYPE(ImprovedBuiltinTerrain, "ImprovedBuiltinTerrain")
    .Base<Component>()
    .Field("terrainOpt", &ImprovedBuiltinTerrain::terrainOpt)
    .Field("terrain", &ImprovedBuiltinTerrain::terrain)
    .Field("material", &ImprovedBuiltinTerrain::material)
    .Field("lightmapIndex", &ImprovedBuiltinTerrain::lightmapIndex)
    .Field("lightmapScaleOffset", &ImprovedBuiltinTerrain::lightmapScaleOffset);

void ImprovedBuiltinTerrain::AssignValue() {
    if (!terrain || !terrainOpt)
        return;
    terrainOpt->SetGlobal();
    if (terrainOpt->m_ImprovedTerrainData) {
        // ApplyParams takes the material by reference, so one must exist by then. A template
        // already set on the terrain is kept.
        if (!terrain->materialTemplate)
            terrain->materialTemplate = MakeRef<Material>(Shader::Find("Terrain/Splat"));
        terrainOpt->ApplyParams(*terrainOpt->m_ImprovedTerrainData, *terrain->materialTemplate, terrain.Get(), true);
    }
    // Applied even when there is no improved terrain data.
    terrain->lightmapIndex = lightmapIndex;
    terrain->lightmapScaleOffset = lightmapScaleOffset;
}

void ImprovedBuiltinTerrain::OnWeatherMaskUpdate(bool enable) {
    if (terrain)
        terrain->basemapDistance = enable ? 5000.0f : 200.0f;
}

}  // namespace velk
