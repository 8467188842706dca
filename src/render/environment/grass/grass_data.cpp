/*
 * Registers the grass assets for reflection, pairing a string name with a member pointer for each
 * field, and tells whether a painted cell holds any matrices. The data forms two trees: a culling
 * asset lists the areas of the domain, while a cell asset lists its details, each of which refers
 * to a shared LOD asset. The trees are joined only by position, as the drawer matches the n-th
 * area with the n-th cell.
 */
#include "render/environment/grass/grass_data.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/graphics/resources/texture.h"

namespace velk {

VELK_REGISTER_TYPE(CellCullingInfo, "CellCullingInfo")
    .Field("x", &CellCullingInfo::x)
    .Field("y", &CellCullingInfo::y)
    .Field("bounds", &CellCullingInfo::bounds)
    .Field("cellInnerBounds", &CellCullingInfo::cellInnerBounds);
// The order of `cellInfos` matters: sorting or removing entries here without doing the same to the
// drawer's cell list would pair areas with the wrong grass.
VELK_REGISTER_TYPE(TerrainCullingData, "TerrainCullingData")
    .Base<Asset>()
    .Field("bounds", &TerrainCullingData::bounds)
    .Field("cellSize", &TerrainCullingData::cellSize)
    .Field("row", &TerrainCullingData::row)
    .Field("col", &TerrainCullingData::col)
    .Field("cellInfos", &TerrainCullingData::cellInfos);
VELK_REGISTER_TYPE(DetailLodSettings, "DetailLodSettings")
    .Field("distance", &DetailLodSettings::distance)
    .Field("mesh", &DetailLodSettings::mesh)
    .Field("material", &DetailLodSettings::material)
    .Field("collection", &DetailLodSettings::collection);
// `lods` must be sorted by rising distance, because the drawers take the previous entry's distance
// as the near end or stop at the first entry that is far enough. `grassDistance` may be shorter
// than the range of quality levels; a level past its end gets a default distance.
VELK_REGISTER_TYPE(DetailLodData, "DetailLodData")
    .Base<Asset>()
    .Field("grass", &DetailLodData::grass)
    .Field("grassAlterNativeMeshes", &DetailLodData::grassAlterNativeMeshes)
    .Field("grassDistance", &DetailLodData::grassDistance)
    .Field("lods", &DetailLodData::lods);
// `positions` and `matrices` share their index. The positions decide how many instances
// DrawInstancer considers, so a matrix beyond the last position is not used there.
VELK_REGISTER_TYPE(DetailData, "DetailData")
    .Field("id", &DetailData::id)
    .Field("positions", &DetailData::positions)
    .Field("matrices", &DetailData::matrices)
    .Field("lodData", &DetailData::lodData);
// DrawInstancer skips the cell unless both the colour and the height texture are set, while the
// lightmap is optional. `padding` must stay below half the colour texture's width, or no inner
// area is left to map.
VELK_REGISTER_TYPE(TerrainCellData, "TerrainCellData")
    .Base<Asset>()
    .Field("random", &TerrainCellData::random)
    .Field("x", &TerrainCellData::x)
    .Field("y", &TerrainCellData::y)
    .Field("padding", &TerrainCellData::padding)
    .Field("colorAndMaskTexture", &TerrainCellData::colorAndMaskTexture)
    .Field("grassAndHeightTexture", &TerrainCellData::grassAndHeightTexture)
    .Field("lightmap", &TerrainCellData::lightmap)
    .Field("lightmapTillingOffset", &TerrainCellData::lightmapTillingOffset)
    .Field("terrainLightmapTillingOffset", &TerrainCellData::terrainLightmapTillingOffset)
    .Field("details", &TerrainCellData::details);
VELK_REGISTER_TYPE(GlobalGrassSettingScriptable, "GlobalGrassSettingScriptable")
    .Base<Asset>()
    .Field("noiseColor", &GlobalGrassSettingScriptable::noiseColor)
    .Field("noiseColor2", &GlobalGrassSettingScriptable::noiseColor2)
    .Field("changeValue", &GlobalGrassSettingScriptable::changeValue)
    .Field("noiseTex", &GlobalGrassSettingScriptable::noiseTex)
    .Field("noiseTex_ST", &GlobalGrassSettingScriptable::noiseTex_ST)
    .Field("grassDensityStrengthAndHeight", &GlobalGrassSettingScriptable::grassDensityStrengthAndHeight)
    .Field("_Global_Lightmap_Multiplier", &GlobalGrassSettingScriptable::_Global_Lightmap_Multiplier)
    .Field("Global_Grass_Transmission", &GlobalGrassSettingScriptable::Global_Grass_Transmission)
    .Field("Global_Grass_Shadow_Fade", &GlobalGrassSettingScriptable::Global_Grass_Shadow_Fade)
    .Field("Global_Grass_Color", &GlobalGrassSettingScriptable::Global_Grass_Color)
    .Field("grassMesh", &GlobalGrassSettingScriptable::grassMesh);
// Lists only the gust fields; the shared look is described once, by the base type.
VELK_REGISTER_TYPE(GlobalGrassSettingGustOnScriptable, "GlobalGrassSettingGustOnScriptable")
    .Base<GlobalGrassSettingScriptable>()
    .Field("windTex", &GlobalGrassSettingGustOnScriptable::windTex)
    .Field("_Global_Gust_Freq", &GlobalGrassSettingGustOnScriptable::_Global_Gust_Freq)
    .Field("_Global_Gust_Speed", &GlobalGrassSettingGustOnScriptable::_Global_Gust_Speed)
    .Field("_Global_Gust_Strength", &GlobalGrassSettingGustOnScriptable::_Global_Gust_Strength)
    .Field("_Global_Gust_Highlight_Strength", &GlobalGrassSettingGustOnScriptable::_Global_Gust_Highlight_Strength);

// Stops at the first detail that has matrices. Positions are not looked at, so a cell with
// positions alone gives false, as does one without details.
bool TerrainCellData::IsValid() const {
    for (const DetailData& detail : details)
        if (!detail.matrices.empty())
            return true;
    return false;
}

}  // namespace velk
