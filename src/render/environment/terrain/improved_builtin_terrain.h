#pragma once

#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk {

class Material;
class Terrain;
class TerrainOpt;

/// Applies a `TerrainOpt` to a terrain when enabled: the layer arrays as global values, the packed textures and sizes
/// in the terrain's splat block, and the terrain's light map and far base-map distance.
class ImprovedBuiltinTerrain final : public Component {
public:
    void AssignValue();
    /// The far base map reaches 5000 m while the weather mask is on, 200 m otherwise.
    void OnWeatherMaskUpdate(bool enable);

    Ref<TerrainOpt> terrainOpt;
    Ref<Terrain> terrain;
    /// Not read.
    Ref<Material> material;
    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset{1, 1, 0, 0};

protected:
    void OnEnable() override {
        AssignValue();
        OnWeatherMaskUpdate(true);
    }
};

}  // namespace velk
