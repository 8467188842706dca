/*
 * Registers the terrain weight and layer types with reflection under the names given here, and
 * prints one weight as text. A terrain's block list holds blocks and each block holds its weights,
 * while the two assets also register Asset as their base.
 */
#include "render/quality/scene/terrain_texture_data.h"

#include "base/reflection/describe.h"
#include "base/text/format.h"
#include "render/environment/terrain/terrain_opt.h"

namespace velk {

VELK_REGISTER_ENUM(ColorChannel, "ColorChannel",
                   {{"R", ColorChannel::R}, {"G", ColorChannel::G}, {"B", ColorChannel::B}, {"A", ColorChannel::A}});
VELK_REGISTER_TYPE(ControlTexPixelInfo, "ControlTexPixelInfo")
    .Field("layerIdx", &ControlTexPixelInfo::layerIdx)
    .Field("channel", &ControlTexPixelInfo::channel)
    .Field("value", &ControlTexPixelInfo::value);
VELK_REGISTER_TYPE(ControlTexBlockInfo, "ControlTexBlockInfo").Field("weights", &ControlTexBlockInfo::weights);
VELK_REGISTER_TYPE(TerrainBlockInfo, "TerrainBlockInfo")
    .Base<Asset>()
    .Field("controlTexBlockInfoList", &TerrainBlockInfo::controlTexBlockInfoList);
VELK_REGISTER_TYPE(TerrainTextureArrayCollection, "TerrainTextureArrayCollection")
    .Base<Asset>()
    .Field("terrainLayerData", &TerrainTextureArrayCollection::terrainLayerData);

std::string ControlTexPixelInfo::ToString() const {
    constexpr const char* NAMES[] = {"R", "G", "B", "A"};
    const int index = static_cast<int>(channel);
    // A channel outside 0 to 3 is written as its number instead of indexing past the table: layer
    // 2, channel 7 and value 0.5 give "2 7  0.5".
    const std::string name = index >= 0 && index < 4 ? NAMES[index] : std::to_string(index);
    return Format("{0} {1}  {2}", layerIdx, name, value);
}

// Defined here because the header only declares the layer type, and the vector needs it complete
// to destroy its elements.
TerrainTextureArrayCollection::TerrainTextureArrayCollection() = default;
TerrainTextureArrayCollection::~TerrainTextureArrayCollection() = default;

}  // namespace velk
