#pragma once

#include <string>
#include <vector>

#include "base/math/color.h"
#include "base/math/matrix4.h"
#include "base/math/shapes.h"
#include "runtime/assets/asset.h"

namespace velk {

class Material;
class Mesh;
class Texture;

/// One 256 m area of a scene's grass domain.
struct CellCullingInfo {
    /// Counted in 256 m steps from the domain's minimum x and z.
    int x = 0;
    int y = 0;
    /// The area's grass extent, which the area test uses.
    Bounds bounds;
    /// Not read by the game.
    Bounds cellInnerBounds;
};

/// The grass domain of a scene and its areas.
class TerrainCullingData final : public Asset {
public:
    Bounds bounds;
    int cellSize = 0;
    int row = 0;
    int col = 0;
    std::vector<CellCullingInfo> cellInfos;
};

/// One LOD of a detail: it ends at `distance` metres.
struct DetailLodSettings {
    float distance = 0;
    Ref<Mesh> mesh;
    Ref<Material> material;
    /// Not read.
    std::string collection;
};

/// How a detail type is drawn at each distance.
class DetailLodData final : public Asset {
public:
    /// LOD 0 takes its mesh from `grassAlterNativeMeshes` by grass quality.
    bool grass = true;
    std::vector<Ref<Mesh>> grassAlterNativeMeshes;
    /// Show distance in metres per grass quality level.
    std::vector<int> grassDistance;
    std::vector<DetailLodSettings> lods;
};

/// The instances of one detail type in an area.
struct DetailData {
    int id = 0;
    std::vector<Vector3> positions;
    /// The full transform of every instance, for the painting tool's drawer.
    std::vector<Matrix4> matrices;
    Ref<DetailLodData> lodData;
};

/// The grass of one area: "{0}_TerrainCellData{1}_{2}.asset" with the scene's name, x and y.
class TerrainCellData final : public Asset {
public:
    /// Whether some detail holds matrices.
    bool IsValid() const;

    bool random = false;
    int x = 0;
    int y = 0;
    /// Texels of padding on each side of the cell textures.
    int padding = 0;
    Ref<Texture> colorAndMaskTexture;
    Ref<Texture> grassAndHeightTexture;
    Ref<Texture> lightmap;
    Vector4 lightmapTillingOffset;
    Vector4 terrainLightmapTillingOffset;
    std::vector<DetailData> details;
};

/// The global look of the grass.
class GlobalGrassSettingScriptable : public Asset {
public:
    Color noiseColor{0, 0, 0, 0};
    Color noiseColor2{0, 0, 0, 0};
    float changeValue = 0;
    Ref<Texture> noiseTex;
    Vector4 noiseTex_ST{0, 0, 1, 1};
    Vector2 grassDensityStrengthAndHeight{1, 1};
    float _Global_Lightmap_Multiplier = 1;
    Vector2 Global_Grass_Transmission{0, 0};
    float Global_Grass_Shadow_Fade = 0;
    Color Global_Grass_Color = Color::White();
    /// Not read.
    std::vector<Ref<Mesh>> grassMesh;
};

/// The global look of the grass with wind gusts.
class GlobalGrassSettingGustOnScriptable final : public GlobalGrassSettingScriptable {
public:
    Ref<Texture> windTex;
    float _Global_Gust_Freq = 1;
    float _Global_Gust_Speed = 100;
    float _Global_Gust_Strength = 1.35f;
    float _Global_Gust_Highlight_Strength = 2;
};

}  // namespace velk
