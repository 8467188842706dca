/*
 * Registers the terrain types for reflection and hands a terrain's data to the shader. SetGlobal
 * writes the layer arrays as global values, ApplyParams writes one terrain's textures and sizes to
 * a material or to the terrain's own property block, and ApplyInstParams writes the place of one
 * patch. The Safe getters put a built-in texture in place of a missing one. The two static buffers
 * are created on first use and shared by all TerrainOpt objects, so these calls must not overlap
 * on several threads.
 */
#include "render/environment/terrain/terrain_opt.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/graphics/terrain/terrain.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

Ref<Texture> OrDefault(const Ref<Texture>& texture, Ref<Texture2D> (*fallback)()) {
    return texture ? texture : Ref<Texture>(fallback());
}

}  // namespace

VELK_REGISTER_ENUM(TerrainOptFlag, "TerrainOptFlag",
                   {{"None", TerrainOptFlag::None},
                    {"FixedLayer", TerrainOptFlag::FixedLayer},
                    {"SameSplatST", TerrainOptFlag::SameSplatST}});
// terrainLayer has no entry: it is a borrowed pointer, so a Layer built from these fields alone
// has none, and Update leaves it as it is.
VELK_REGISTER_TYPE(Layer, "TerrainOpt.Layer")
    .Field("m_Size", &Layer::m_Size)
    .Field("m_BaseColor", &Layer::m_BaseColor)
    .Field("m_BaseMap", &Layer::m_BaseMap)
    .Field("m_NormalSmoothMap", &Layer::m_NormalSmoothMap)
    .Field("m_BumpScale", &Layer::m_BumpScale)
    .Field("m_Smoothness", &Layer::m_Smoothness)
    .Field("m_OcclusionStrength", &Layer::m_OcclusionStrength)
    .Field("m_EmissionMap", &Layer::m_EmissionMap)
    .Field("m_EmissionColor", &Layer::m_EmissionColor)
    .Field("m_WeatherStrengthAdjust", &Layer::m_WeatherStrengthAdjust);
VELK_REGISTER_TYPE(ImprovedTerrainData, "ImprovedTerrainData")
    .Field("m_NormalHeightMap", &ImprovedTerrainData::m_NormalHeightMap)
    .Field("m_Control", &ImprovedTerrainData::m_Control)
    .Field("m_SplatIndex", &ImprovedTerrainData::m_SplatIndex)
    .Field("m_BaseMap", &ImprovedTerrainData::m_BaseMap)
    .Field("m_NormalHeightMap_Name", &ImprovedTerrainData::m_NormalHeightMap_Name)
    .Field("m_Control_Name", &ImprovedTerrainData::m_Control_Name)
    .Field("m_SplatIndex_Name", &ImprovedTerrainData::m_SplatIndex_Name)
    .Field("height", &ImprovedTerrainData::height)
    .Field("baseMapMat", &ImprovedTerrainData::baseMapMat);
VELK_REGISTER_TYPE(ImprovedTerrainyLayerData, "ImprovedTerrainyLayerData")
    .Field("m_Flags", &ImprovedTerrainyLayerData::m_Flags)
    .Field("terrainLayerNames", &ImprovedTerrainyLayerData::terrainLayerNames)
    .Field("m_BaseMaps", &ImprovedTerrainyLayerData::m_BaseMaps)
    .Field("m_BaseMaps_str", &ImprovedTerrainyLayerData::m_BaseMaps_str)
    .Field("m_NormalMaps", &ImprovedTerrainyLayerData::m_NormalMaps)
    .Field("m_NormalMaps_str", &ImprovedTerrainyLayerData::m_NormalMaps_str)
    .Field("m_EmissionMaps", &ImprovedTerrainyLayerData::m_EmissionMaps)
    .Field("m_EmissionMaps_str", &ImprovedTerrainyLayerData::m_EmissionMaps_str)
    .Field("m_SplatInfosArray", &ImprovedTerrainyLayerData::m_SplatInfosArray)
    .Field("m_BaseColors", &ImprovedTerrainyLayerData::m_BaseColors)
    .Field("m_BumpSmoothScales", &ImprovedTerrainyLayerData::m_BumpSmoothScales)
    .Field("m_EmissionColors", &ImprovedTerrainyLayerData::m_EmissionColors);
VELK_REGISTER_TYPE(TerrainOpt, "TerrainOpt")
    .Base<Asset>()
    .Field("startPosi", &TerrainOpt::startPosi)
    .Field("m_TerrainUnit", &TerrainOpt::m_TerrainUnit)
    .Field("m_TerrainUnitSize", &TerrainOpt::m_TerrainUnitSize)
    .Field("m_TerrainHeight", &TerrainOpt::m_TerrainHeight)
    .Field("m_Layers", &TerrainOpt::m_Layers)
    .Field("m_ImprovedTerrainData", &TerrainOpt::m_ImprovedTerrainData)
    .Field("improvedTerrainLayerData", &TerrainOpt::improvedTerrainLayerData);

// Defaults go first because Update sets five fields, and none for a null layer; the colours, the
// emission map, the occlusion and the weather value keep their defaults.
Layer::Layer(const TerrainLayer* layer) {
    ResetToDefault();
    terrainLayer = layer;
    Update();
}

// terrainLayer stays, so a later Update can take its values again.
void Layer::ResetToDefault() {
    m_Size = 8;
    m_BaseColor = Color::White();
    m_BaseMap = {};
    m_NormalSmoothMap = {};
    m_BumpScale = 1;
    m_Smoothness = 1;
    m_OcclusionStrength = 1;
    m_EmissionMap = {};
    m_EmissionColor = Color::Black();
    m_WeatherStrengthAdjust = 0;
}

void Layer::Update() {
    if (!terrainLayer)
        return;
    m_BaseMap = terrainLayer->diffuseTexture;
    m_NormalSmoothMap = terrainLayer->normalMapTexture;
    m_BumpScale = terrainLayer->normalScale;
    // Set to 1 and not read from the layer, so an Update discards a smoothness changed by hand.
    m_Smoothness = 1;
    m_Size = terrainLayer->tileSize.x;
}

Ref<Texture> Layer::SafeBaseMap() const {
    return OrDefault(m_BaseMap, &Texture2D::Grey);
}

Ref<Texture> Layer::SafeNormalSmoothMap() const {
    return OrDefault(m_NormalSmoothMap, &Texture2D::FlatNormal);
}

Ref<Texture> Layer::SafeEmissionMap() const {
    return OrDefault(m_EmissionMap, &Texture2D::Black);
}

Ref<Texture> ImprovedTerrainData::SafeBaseMap() const {
    return OrDefault(m_BaseMap, &Texture2D::Grey);
}

Ref<Texture> ImprovedTerrainData::SafeNormalHeightMap() const {
    return OrDefault(m_NormalHeightMap, &Texture2D::LinearGrey);
}

// Red has 1 in its first channel and 0 in green and blue, and the black default of SafeSplatIndex
// reads as index 0.
Ref<Texture> ImprovedTerrainData::SafeControl() const {
    return OrDefault(m_Control, &Texture2D::Red);
}

Ref<Texture> ImprovedTerrainData::SafeSplatIndex() const {
    return OrDefault(m_SplatIndex, &Texture2D::Black);
}

void TerrainOpt::SetGlobal() {
    PropertyBlock& globals = Shader::Globals();
    const ImprovedTerrainyLayerData& layers = improvedTerrainLayerData;
    globals.SetTexture(Param_SplatsArray, layers.m_BaseMaps);
    globals.SetTexture(Param_NormalsArray, layers.m_NormalMaps);
    // These zeros must go out before the real arrays. If 5 layers came first, the arrays would
    // keep 5 entries and a later terrain with 12 would not fit. The buffer is static, so this
    // happens once for all terrains.
    if (!s_EmptyBuffer) {
        // The first write fixes each array at 32 entries.
        s_EmptyBuffer = std::make_unique<std::vector<Vector4>>(m_IdxMapMaxSplatsCount);
        for (const char* name :
             {Param_SplatInfosArray, Param_BaseColorsArray, Param_BumpSmoothScalesArray, Param_EmissionColorsArray})
            globals.SetVectorArray(name, *s_EmptyBuffer);
    }
    globals.SetVectorArray(Param_SplatInfosArray, layers.m_SplatInfosArray);
    globals.SetVectorArray(Param_BaseColorsArray, layers.m_BaseColors);
    globals.SetVectorArray(Param_BumpSmoothScalesArray, layers.m_BumpSmoothScales);
    if (layers.m_EmissionMaps) {
        globals.SetTexture(Param_EmissionsArray, layers.m_EmissionMaps);
        globals.SetVectorArray(Param_EmissionColorsArray, layers.m_EmissionColors);
    }
    setGlobalVariable = false;
}

void TerrainOpt::ApplyParams(const ImprovedTerrainData& itd, Material& mtr, Terrain* terrain, bool setBasemap) {
    // The keyword goes on the material in both cases; the terrain's block receives just textures
    // and vectors.
    const bool fixed = improvedTerrainLayerData.IsFixedLayer();
    mtr.SetKeyword(Keyword_TERRAIN_FIXED_LAYER, fixed);
    // A unit size of 512, a height of 100 and a unit of 1 give (512, 200, 512, 4).
    const Vector4 size{static_cast<float>(m_TerrainUnitSize), 2 * m_TerrainHeight,
                       m_TerrainUnit.x * static_cast<float>(m_TerrainUnitSize), 4};
    int w = 16, h = 16;
    if (itd.m_Control) {
        w = itd.m_Control->Width();
        h = itd.m_Control->Height();
    }
    // A map that isn't square is reported and still used, with its width standing for both
    // directions.
    if (w != h)
        Log::Error("Control texture not square!");
    const float n = static_cast<float>(m_TerrainUnitSize / 8);
    // A control map of no texels and a terrain of no blocks give 0 in place of an infinite step.
    const float f = w > 0 ? (fixed ? 1.0f : 2.0f) / static_cast<float>(w) : 0;
    // As scale and offset, z and w keep 0 to 1 away from the map's edges. With 512 units, a map of
    // 256 texels and no fixed layers, f is 2 / 256 and coord is (64, 1/64, 0.9921875, 0.00390625),
    // so 0 to 1 becomes 0.00390625 to 0.99609375, one texel in. Fixed layers go in by half a
    // texel.
    const Vector4 coord{n, n > 0 ? 1 / n : 0, 1 - f, f / 2};
    const auto write = [&](PropertyBlock& block) {
        block.SetTexture(Param_TerrainNormalHeightTexture, itd.SafeNormalHeightMap());
        block.SetTexture(Param_ControlOpt, itd.SafeControl());
        block.SetTexture(Param_SplatIndex, itd.SafeSplatIndex());
        block.SetVector(Param_TerrainSizeParams, size);
        block.SetVector(Param_ControlCoordParams, coord);
    };
    if (!terrain) {
        write(mtr);
        return;
    }
    if (!s_MtrBlockBuffer)
        s_MtrBlockBuffer = std::make_unique<PropertyBlock>();
    else
        s_MtrBlockBuffer->Clear();
    // The terrain's present values are read first, so those not written below survive when the
    // block goes back.
    terrain->GetSplatMaterialPropertyBlock(*s_MtrBlockBuffer);
    if (setBasemap)
        s_MtrBlockBuffer->SetTexture(Param_TerrainBaseMap, itd.SafeBaseMap());
    write(*s_MtrBlockBuffer);
    terrain->SetSplatMaterialPropertyBlock(*s_MtrBlockBuffer);
    // The block is static; clearing it keeps this terrain's values from staying in it until the
    // next call.
    s_MtrBlockBuffer->Clear();
}

void TerrainOpt::ApplyInstParams(Material& mtr, int count, int bx, int bz) const {
    // A terrain of no blocks is one patch.
    count = std::max(count, 1);
    // std::clamp needs an upper bound not below the lower one, which a count of at least 1
    // ensures. With count 64, bx 3 and bz 70, bz becomes 63 and the vector is (0.046875, 0.984375,
    // 0.015625, 0).
    bx = std::clamp(bx, 0, count - 1);
    bz = std::clamp(bz, 0, count - 1);
    const float a = 1.0f / static_cast<float>(count);
    mtr.SetVector(Param_TerrainPatchInstanceData, {a * static_cast<float>(bx), a * static_cast<float>(bz), a, 0});
}

}  // namespace velk
