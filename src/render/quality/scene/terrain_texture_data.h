#pragma once

#include <string>
#include <vector>

#include "runtime/assets/asset.h"

namespace velk {
struct ImprovedTerrainyLayerData;

/// A channel of a control (splat) texture.
enum class ColorChannel { R = 0, G = 1, B = 2, A = 3 };

/// One layer's weight in a block: which layer, in which channel of the control texture, how much.
struct ControlTexPixelInfo {
    int layerIdx = 0;
    ColorChannel channel = ColorChannel::R;
    float value = 0;

    /// Such as "3 G  0.5".
    std::string ToString() const;
};

/// The layer weights of one block of a terrain.
struct ControlTexBlockInfo {
    std::vector<ControlTexPixelInfo> weights;
};

/// The layer weights of every block of a terrain, for the terrain optimiser.
class TerrainBlockInfo final : public Asset {
public:
    std::vector<ControlTexBlockInfo> controlTexBlockInfoList;
};

/// The texture-array layer data of the optimised terrains; made empty.
class TerrainTextureArrayCollection final : public Asset {
public:
    TerrainTextureArrayCollection();
    ~TerrainTextureArrayCollection() override;

    std::vector<ImprovedTerrainyLayerData> terrainLayerData;
};

class TextureHandleUtility {
public:
    TextureHandleUtility() = default;
};

}  // namespace velk
