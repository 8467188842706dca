#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/math/matrix4.h"
#include "base/math/shapes.h"
#include "runtime/assets/asset.h"
#include "runtime/scene/component.h"

namespace velk {

class DetailLodData;
class RenderTexture;
class Terrain;
class TerrainCellData;
class TerrainCullingData;
class Texture;

enum class BrushType { None = 0, Density = 1, Height = 2 };

/// How the painting tool spreads one detail type.
struct DetailSetting {
    int version = 0;
    float detailDensity = 50;
    Vector2 origin;
    bool random = false;
    int targetSize = 1;
    float size = 1;
    float modelScale = 1;
    int seed = 2231;
    Vector3 scaleMin{1, 1, 1};
    Vector3 scaleMax{1, 1, 1};
    Vector3 posOffset;
    Ref<DetailLodData> lodData;
    std::string m_LodDataGUID;
};

/// The density painted for one detail type.
class DetailMap final : public Asset {
public:
    int size = 0;
    std::vector<Vector2> Texture;
};

/// The paint of a map.
class GrassMapData final : public Asset {
public:
    std::vector<int> detailIndexs;
    std::vector<Ref<RenderTexture>> detailRenderTextures;
    std::vector<Ref<::velk::Texture>> detailTextures;
    std::vector<Ref<DetailMap>> detailMaps;
};

class GrassPaintData final : public Asset {
public:
    enum class LodType { Lod01 = 0, Lod2 = 1 };

    LodType lodType = LodType::Lod01;
};

/// A painted map of details: what the painting tool works on.
class GrassRoot : public Component {
public:
    virtual Vector3 center() const;
    virtual Vector3 Size() const;
    virtual Bounds bounds() const;
    /// `area` within the map, moved to the map's corner.
    Rect DrawArea() const;
    /// The tool's own; none in the game.
    Ref<TerrainCullingData> terrainCullingData() const { return {}; }
    std::vector<Ref<TerrainCellData>> terrainCellDatas() const { return {}; }

    std::string grassMapDataGUID;
    /// One bit a layer.
    std::uint32_t layerMask = 1;
    float brushSize = 10;
    float opacity = 1;
    float height = 0.5f;
    int mapSize = 512;
    int mapHeight = 64;
    int targetCellSize = 256;
    int cellSize = 256;
    /// From the map's corner.
    Rect area;
    std::vector<DetailSetting> detailSettings;
    bool DrawPreviewCube = false;
    bool DrawGizmos = false;
    float CubeAlpha = 0.8f;
    int drawIndex = -1;
    BrushType brushType = BrushType::None;
    bool needRecreatSpData = false;
    bool needUpdateCells = false;
    bool grassMapDataChanged = false;
    std::map<int, Ref<RenderTexture>> detailRenderTextures;
};

/// A painted map that covers a terrain.
class TerrainGrassRoot final : public GrassRoot {
public:
    Vector3 center() const override { return terrainBounds.center; }
    Vector3 Size() const override { return terrainBounds.Size(); }
    Bounds bounds() const override { return terrainBounds; }

    Ref<Terrain> terrain;
    Bounds terrainBounds;
};

struct RenderTextureUtils {
    /// Maps the box onto the unit cube.
    static Matrix4 WorldToBoundsMatrix(const Bounds& box);
};

}  // namespace velk
