/*
 * Registers the painting types for reflection and works out where a painted map lies in the world.
 * Size and centre feed the bounds, and the bounds feed the drawable area; the first three are
 * virtual, so a map fitted to a terrain replaces them and DrawArea follows without change. The
 * matrix helper at the end turns a world box into normalised coordinates, on which the drawer
 * builds its texture mappings.
 */
#include "render/environment/grass/grass_root.h"

#include <algorithm>

#include "base/reflection/describe.h"
#include "render/environment/grass/grass_data.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/graphics/terrain/terrain.h"
#include "runtime/scene/transform.h"

namespace velk {

VELK_REGISTER_ENUM(BrushType, "BrushType",
                   {{"None", BrushType::None}, {"Density", BrushType::Density}, {"Height", BrushType::Height}});
VELK_REGISTER_ENUM(GrassPaintData::LodType, "GrassPaintData.LodType",
                   {{"Lod01", GrassPaintData::LodType::Lod01}, {"Lod2", GrassPaintData::LodType::Lod2}});
VELK_REGISTER_TYPE(DetailSetting, "DetailSetting")
    .Field("version", &DetailSetting::version)
    .Field("detailDensity", &DetailSetting::detailDensity)
    .Field("origin", &DetailSetting::origin)
    .Field("random", &DetailSetting::random)
    .Field("targetSize", &DetailSetting::targetSize)
    .Field("size", &DetailSetting::size)
    .Field("modelScale", &DetailSetting::modelScale)
    .Field("seed", &DetailSetting::seed)
    .Field("scaleMin", &DetailSetting::scaleMin)
    .Field("scaleMax", &DetailSetting::scaleMax)
    .Field("posOffset", &DetailSetting::posOffset)
    .Field("lodData", &DetailSetting::lodData)
    .Field("m_LodDataGUID", &DetailSetting::m_LodDataGUID);
VELK_REGISTER_TYPE(DetailMap, "DetailMap")
    .Base<Asset>()
    .Field("size", &DetailMap::size)
    .Field("Texture", &DetailMap::Texture);
VELK_REGISTER_TYPE(GrassMapData, "GrassMapData")
    .Base<Asset>()
    .Field("detailIndexs", &GrassMapData::detailIndexs)
    .Field("detailRenderTextures", &GrassMapData::detailRenderTextures)
    .Field("detailTextures", &GrassMapData::detailTextures)
    .Field("detailMaps", &GrassMapData::detailMaps);
VELK_REGISTER_TYPE(GrassPaintData, "GrassPaintData").Base<Asset>().Field("lodType", &GrassPaintData::lodType);
// The three change flags and the `detailRenderTextures` map are not registered, so reflection does
// not see them.
VELK_REGISTER_TYPE(GrassRoot, "GrassRoot")
    .Base<Component>()
    .Field("grassMapDataGUID", &GrassRoot::grassMapDataGUID)
    .Field("layerMask", &GrassRoot::layerMask)
    .Field("brushSize", &GrassRoot::brushSize)
    .Field("opacity", &GrassRoot::opacity)
    .Field("height", &GrassRoot::height)
    .Field("mapSize", &GrassRoot::mapSize)
    .Field("mapHeight", &GrassRoot::mapHeight)
    .Field("targetCellSize", &GrassRoot::targetCellSize)
    .Field("cellSize", &GrassRoot::cellSize)
    .Field("area", &GrassRoot::area)
    .Field("detailSettings", &GrassRoot::detailSettings)
    .Field("DrawPreviewCube", &GrassRoot::DrawPreviewCube)
    .Field("DrawGizmos", &GrassRoot::DrawGizmos)
    .Field("CubeAlpha", &GrassRoot::CubeAlpha)
    .Field("drawIndex", &GrassRoot::drawIndex)
    .Field("brushType", &GrassRoot::brushType);
VELK_REGISTER_TYPE(TerrainGrassRoot, "TerrainGrassRoot")
    .Base<GrassRoot>()
    .Field("terrain", &TerrainGrassRoot::terrain)
    .Field("terrainBounds", &TerrainGrassRoot::terrainBounds);

// The map is square on the ground: `mapSize` serves both x and z, and `mapHeight` is the y extent.
Vector3 GrassRoot::Size() const {
    return {static_cast<float>(mapSize), static_cast<float>(mapHeight), static_cast<float>(mapSize)};
}

// The transform marks the map's minimum corner, not its middle. With the default 512 by 64 map at
// the origin, the centre is (256, 32, 256).
Vector3 GrassRoot::center() const {
    return GetTransform()->Position() + Size() / 2;
}

// Bounds takes a centre and half the size, hence the division.
Bounds GrassRoot::bounds() const {
    return {center(), Size() / 2};
}

// Clips `area` to the map before moving it. For a 512 map whose corner is at x 100, z 200, an area
// at (-10, 20) sized 100 by 50 is cut to x 0 to 90 and becomes (100, 220) sized 90 by 50.
Rect GrassRoot::DrawArea() const {
    const Bounds box = bounds();
    const float left = std::max(area.x, 0.0f), right = std::min(area.x + area.width, box.Size().x);
    const float bottom = std::max(area.y, 0.0f), top = std::min(area.y + area.height, box.Size().z);
    return {left + box.Min().x, bottom + box.Min().z, right - left, top - bottom};
}

// The rightmost matrix acts first: the box's minimum moves to the origin, then each axis is
// divided by its size. With minimum (100, 0, 200) and size (512, 64, 512), the point (356, 32,
// 456) becomes (0.5, 0.5, 0.5). The box needs a non-zero size on all three axes, y included.
Matrix4 RenderTextureUtils::WorldToBoundsMatrix(const Bounds& box) {
    const Vector3 size = box.Size();
    const Matrix4 scale = Matrix4::TRS({}, {}, {1 / size.x, 1 / size.y, 1 / size.z});
    return scale * Matrix4::TRS(box.Min() * -1.0f, {}, {1, 1, 1});
}

}  // namespace velk
