#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/math/color.h"
#include "base/math/vector.h"
#include "runtime/assets/asset.h"
#include "runtime/graphics/resources/property_block.h"

namespace velk {

class Material;
class Terrain;
class Texture;
class Texture2DArray;
struct TerrainLayer;

enum class TerrainOptFlag : std::uint32_t { None = 0, FixedLayer = 1, SameSplatST = 2 };

/// One layer of a terrain as the terrain shader reads it.
struct Layer {
    Layer() { ResetToDefault(); }
    explicit Layer(const TerrainLayer* layer);

    void ResetToDefault();
    /// Takes the textures, normal scale and tile size of the terrain layer, when there is one.
    void Update();

    Ref<Texture> SafeBaseMap() const;
    Ref<Texture> SafeNormalSmoothMap() const;
    Ref<Texture> SafeEmissionMap() const;

    float m_Size = 8;
    Color m_BaseColor = Color::White();
    Ref<Texture> m_BaseMap;
    Ref<Texture> m_NormalSmoothMap;
    float m_BumpScale = 1;
    float m_Smoothness = 1;
    float m_OcclusionStrength = 1;
    Ref<Texture> m_EmissionMap;
    Color m_EmissionColor = Color::Black();
    float m_WeatherStrengthAdjust = 0;
    /// The engine's layer it was made from; not owned, and may be none.
    const TerrainLayer* terrainLayer = nullptr;
};

/// The packed textures of one terrain.
struct ImprovedTerrainData {
    Ref<Texture> SafeBaseMap() const;
    Ref<Texture> SafeNormalHeightMap() const;
    Ref<Texture> SafeControl() const;
    Ref<Texture> SafeSplatIndex() const;

    Ref<Texture> m_NormalHeightMap;
    Ref<Texture> m_Control;
    Ref<Texture> m_SplatIndex;
    Ref<Texture> m_BaseMap;
    std::string m_NormalHeightMap_Name;
    std::string m_Control_Name;
    std::string m_SplatIndex_Name;
    std::vector<Vector2> height;
    std::vector<bool> hole;
    Ref<Material> baseMapMat;
};

/// The layer texture arrays and per-layer values, at most 32 layers.
struct ImprovedTerrainyLayerData {
    bool IsFixedLayer() const { return (static_cast<std::uint32_t>(m_Flags) & 1) != 0; }
    bool IsSameSplatST() const { return (static_cast<std::uint32_t>(m_Flags) & 2) != 0; }

    TerrainOptFlag m_Flags = TerrainOptFlag::None;
    std::vector<std::string> terrainLayerNames;
    Ref<Texture2DArray> m_BaseMaps;
    std::string m_BaseMaps_str;
    Ref<Texture2DArray> m_NormalMaps;
    std::string m_NormalMaps_str;
    Ref<Texture2DArray> m_EmissionMaps;
    std::string m_EmissionMaps_str;
    std::vector<Vector4> m_SplatInfosArray;
    std::vector<Vector4> m_BaseColors;
    std::vector<Vector4> m_BumpSmoothScales;
    std::vector<Vector4> m_EmissionColors;
};

/// Describes one terrain for the terrain shader: its size, its layers and its packed textures.
class TerrainOpt final : public Asset {
public:
    static constexpr int m_minBlockSize = 8;
    static constexpr int m_SingleTerrainSize = 512;
    static constexpr int m_MaxLayerCountPerBlock = 4;
    static constexpr int m_IdxMapMaxSplatsCount = 32;
    static constexpr const char* Keyword_TERRAIN_FIXED_LAYER = "TERRAIN_FIXED_LAYER";

    static constexpr const char* Param_ShadowMask = "_Improved_Terrain_ShadowMask";
    static constexpr const char* Param_Lightmap = "_Improved_Terrain_Lightmap";
    static constexpr const char* Param_TerrainNormalHeightTexture = "_TerrainNormalHeightTexture";
    static constexpr const char* Param_TerrainBaseMap = "_FarBaseMap";
    static constexpr const char* Param_TerrainPatchInstanceData = "_TerrainPatchInstanceData";
    static constexpr const char* Param_TerrainSizeParams = "_TerrainSizeParams";
    static constexpr const char* Param_ControlOpt = "_ControlOpt";
    static constexpr const char* Param_SplatIndex = "_SplatIndex";
    static constexpr const char* Param_ControlCoordParams = "_ControlCoordParams";
    static constexpr const char* Param_SplatsArray = "_SplatsArray";
    static constexpr const char* Param_NormalsArray = "_NormalsArray";
    static constexpr const char* Param_EmissionsArray = "_EmissionsArray";
    static constexpr const char* Param_SplatInfosArray = "_SplatInfosArray";
    static constexpr const char* Param_DetailsArray = "_DetailsArray";
    static constexpr const char* Param_BaseColorsArray = "_BaseColorsArray";
    static constexpr const char* Param_BumpSmoothScalesArray = "_BumpSmoothScalesArray";
    static constexpr const char* Param_EmissionColorsArray = "_EmissionColorsArray";

    /// Shared by every terrain: the block that carries the splat values, and 32 zero vectors.
    static inline std::unique_ptr<PropertyBlock> s_MtrBlockBuffer;
    static inline std::unique_ptr<std::vector<Vector4>> s_EmptyBuffer;
    static inline bool setGlobalVariable = true;

    Vector2 m_TerrainSize() const { return m_TerrainUnit * static_cast<float>(m_TerrainUnitSize); }
    int m_TerrainHeightResSize() const { return m_TerrainUnitSize + 1; }
    int m_BlockCount() const { return m_TerrainUnitSize / 8; }

    /// The layer arrays become global shader values.
    void SetGlobal();
    /// The per-terrain textures and sizes, on the material without a terrain, else in the terrain's splat block.
    void ApplyParams(const ImprovedTerrainData& itd, Material& mtr, Terrain* terrain, bool setBasemap);
    /// The patch's corner and size in units of the whole terrain; block indices are clamped.
    void ApplyInstParams(Material& mtr, int m_BlockCountCurrent, int m_BlockX, int m_BlockZ) const;

    Vector3Int startPosi;
    Vector2 m_TerrainUnit{1, 1};
    int m_TerrainUnitSize = 0;
    float m_TerrainHeight = 100;
    std::vector<Layer> m_Layers;
    std::shared_ptr<ImprovedTerrainData> m_ImprovedTerrainData;
    ImprovedTerrainyLayerData improvedTerrainLayerData;
};

}  // namespace velk
